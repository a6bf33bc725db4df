/*
 * Picks a per-user runtime folder: an absolute XDG_RUNTIME_DIR is returned as it stands, and the
 * /tmp fallback is created and checked.
 */
#include "runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tovrin {

std::optional<std::string> RuntimeFolder(std::string& failure) {
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir != nullptr && dir[0] == '/')
    return std::string(dir);
  return PrivateFolder("/tmp/tovrin-" + std::to_string(::getuid()), failure);
}

std::optional<std::string> PrivateFolder(const std::string& folder, std::string& failure) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    failure = folder + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  // lstat does not follow a symbolic link, so a link at this path fails the directory test; the
  // mask refuses group or other permissions, such as mode 0750.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 0077) != 0) {
    failure = folder + ": not a private folder of this user";
    return std::nullopt;
  }
  return folder;
}

}  // namespace tovrin
