#include "port_map.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "common/regular_file.h"
#include "common/user_dirs.h"

namespace tovrin::platform {

namespace {
constexpr std::string_view kDevicePrefix = "\\\\.\\";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// n of "COMn" (any case, n >= 1), if `name` is one.
std::optional<unsigned> ComNumber(std::string_view name) {
  if (name.size() < 4 || name.size() > 7 || !EqualsIgnoreCase(name.substr(0, 3), "COM"))
    return std::nullopt;
  unsigned n = 0;
  for (char c : name.substr(3)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  if (n == 0) return std::nullopt;
  return n;
}

// The first non-empty path mapped to `name`; a line whose first non-blank character is
// "#" is a comment. Only a regular file of at most kLargestPortMapBytes is read: a FIFO
// would hold Connect, a device would feed it without end, and a huge file would hold it
// (and every client of the server behind it) while it is read.
std::optional<std::string> LookUpMap(std::string_view name, const std::string& mapPath) {
  std::optional<std::string> found;
  const LinesRead read =
      ReadLinesOfRegularFile(mapPath.c_str(), kLargestPortMapBytes, [&](std::string_view line) {
        const std::string_view entry = Trim(line);
        if (entry.empty() || entry.front() == '#') return true;
        const size_t eq = entry.find('=');
        if (eq == std::string_view::npos) return true;
        const std::string_view path = Trim(entry.substr(eq + 1));
        if (!path.empty() && EqualsIgnoreCase(Trim(entry.substr(0, eq)), name))
          found = std::string(path);
        return !found;
      });
  if (read == LinesRead::NotOpened && errno == kNotRegularFileErrno)
    std::fprintf(stderr, "Tovrinlink: port map %s is not a regular file; ignored\n",
                 mapPath.c_str());
  if (read == LinesRead::TooLarge)
    std::fprintf(stderr, "Tovrinlink: port map %s is larger than %llu bytes; ignored\n",
                 mapPath.c_str(), static_cast<unsigned long long>(kLargestPortMapBytes));
  return read == LinesRead::Done ? found : std::nullopt;
}
}  // namespace

std::string PortMapPath() { return UnderUserDir(UserConfigDir(), "/tovrin/ports.conf"); }

ResolvedPort ResolvePortName(std::string_view name, const std::string& mapPath) {
  if (name.substr(0, kDevicePrefix.size()) == kDevicePrefix)
    name.remove_prefix(kDevicePrefix.size());
  if (!name.empty() && name.front() == '/') return {std::string(name)};
  const std::optional<unsigned> com = ComNumber(name);
  if (!com) return {std::string(name), WIN_ERROR_FILE_NOT_FOUND};
  if (auto mapped = LookUpMap(name, mapPath)) return {*mapped};
  return {"/dev/ttyS" + std::to_string(*com - 1)};
}

}  // namespace tovrin::platform
