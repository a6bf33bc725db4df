#include "owned_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tovrin::emu {

namespace {
// What stands at a path, in a user's words.
std::string Kind(const std::string& path, const struct stat& info) {
  if (S_ISREG(info.st_mode)) return "a file";
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISLNK(info.st_mode)) return "a link to " + LinkTarget(path);
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISFIFO(info.st_mode)) return "a pipe";
  return "a socket";
}

// A link whose target is missing: what a run that crashed or was killed may leave behind.
bool PointsNowhere(const std::string& path) {
  struct stat pointed {};
  return ::stat(path.c_str(), &pointed) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Why what stands at `path` stays; empty for a link that may be replaced: one that an ended
// run left behind, or one to nothing.
std::string InTheWay(const std::string& path, const struct stat& info,
                     const std::optional<LinkRecords>& records) {
  const std::optional<LinkIdentity> link = LinkIdentity::At(path);
  const LinkRecords::Found found = link && records ? records->MakerOf(*link) : LinkRecords::Found{};
  if (found.maker == LinkRecords::Maker::RunningRun)
    return "the emulator with PID " + found.pid + " still plays through it (left as it is)";
  if (found.maker == LinkRecords::Maker::EndedRun || (link && PointsNowhere(path))) return {};
  return Kind(path, info) + " is in the way (left as it is)";
}

// The records name a link by a path that holds wherever the run was started.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}
}  // namespace

std::string OwnedLink::Make(const std::string& path, const std::string& target) {
  const std::optional<LinkRecords> records = LinkRecords::Open(unnoted_);
  if (records) records->Prune();
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    if (const std::string refusal = InTheWay(path, info, records); !refusal.empty()) return refusal;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return std::strerror(errno);
  } else if (errno != ENOENT) {
    return std::strerror(errno);
  }
  // Fails, rather than replaces, when something was put at the path meanwhile.
  if (::symlink(target.c_str(), path.c_str()) != 0) {
    if (errno == EEXIST) return "something was put there meanwhile (left as it is)";
    return std::strerror(errno);
  }
  made_ = LinkIdentity::At(path);
  if (!made_) return {};
  path_ = path;
  if (records) {
    if (std::optional<LinkRecords::Held> held = records->Note(Absolute(path), *made_, unnoted_))
      record_.emplace(std::move(*held));
  }
  return {};
}

OwnedLink::~OwnedLink() {
  if (made_ && LinkIdentity::At(path_) == made_) ::unlink(path_.c_str());
}

}  // namespace tovrin::emu
