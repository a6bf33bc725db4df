#include "port_map.h"

#include <cctype>
#include <fstream>
#include <optional>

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

std::optional<std::string> LookUpMap(std::string_view name, const std::string& mapPath) {
  std::ifstream map(mapPath);
  std::string line;
  while (std::getline(map, line)) {
    const std::string_view entry = Trim(line);
    if (entry.empty() || entry.front() == '#') continue;
    const size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    if (EqualsIgnoreCase(Trim(entry.substr(0, eq)), name))
      return std::string(Trim(entry.substr(eq + 1)));
  }
  return std::nullopt;
}
}  // namespace

std::string PortMapPath() { return UnderUserDir(UserConfigDir(), "/tovrin/ports.conf"); }

ResolvedPort ResolvePortName(std::string_view name, const std::string& mapPath) {
  if (name.substr(0, kDevicePrefix.size()) == kDevicePrefix) name.remove_prefix(kDevicePrefix.size());
  if (!name.empty() && name.front() == '/') return {std::string(name)};
  const std::optional<unsigned> com = ComNumber(name);
  if (!com) return {std::string(name), WIN_ERROR_FILE_NOT_FOUND};
  if (auto mapped = LookUpMap(name, mapPath)) return {*mapped};
  return {"/dev/ttyS" + std::to_string(*com - 1)};
}

}  // namespace tovrin::platform
