#include "owned_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tovrin::emu {

namespace {
// What a link points at, as it is written in it.
std::string LinkTarget(const std::string& path) {
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
  return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

// What stands at a path, in a user's words.
std::string Kind(const std::string& path, const struct stat& info) {
  if (S_ISREG(info.st_mode)) return "a file";
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISLNK(info.st_mode)) return "a link to " + LinkTarget(path);
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISFIFO(info.st_mode)) return "a pipe";
  return "a socket";
}

// A link whose target is missing: what a run that crashed or was killed leaves behind.
bool PointsNowhere(const std::string& path) {
  struct stat pointed {};
  return ::stat(path.c_str(), &pointed) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}
}  // namespace

std::string OwnedLink::Make(const std::string& path, const std::string& target) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    if (!S_ISLNK(info.st_mode) || !PointsNowhere(path))
      return Kind(path, info) + " is in the way (left as it is)";
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return std::strerror(errno);
  } else if (errno != ENOENT) {
    return std::strerror(errno);
  }
  // Fails, rather than replaces, when something was put at the path meanwhile.
  if (::symlink(target.c_str(), path.c_str()) != 0) {
    if (errno == EEXIST) return "something was put there meanwhile (left as it is)";
    return std::strerror(errno);
  }
  if (::lstat(path.c_str(), &info) == 0) {
    path_ = path;
    target_ = target;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    changed_ = info.st_ctim;
  }
  return {};
}

OwnedLink::~OwnedLink() {
  if (path_.empty()) return;
  struct stat info {};
  if (::lstat(path_.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return;
  if (info.st_dev == device_ && info.st_ino == inode_ && SameTime(info.st_ctim, changed_) &&
      LinkTarget(path_) == target_)
    ::unlink(path_.c_str());
}

}  // namespace tovrin::emu
