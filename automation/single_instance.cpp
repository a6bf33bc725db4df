#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tovrin::host {

std::optional<std::string> RuntimeFolder(std::string& failure) {
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir != nullptr && dir[0] == '/') {
    return std::string(dir);
  }
  // /tmp is shared: the fallback folder must be a real folder of our own, not someone's trap.
  std::string folder = "/tmp/tovrin-" + std::to_string(getuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    failure = folder + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 0077) != 0) {
    failure = folder + ": not a private folder of this user";
    return std::nullopt;
  }
  return folder;
}

SingleInstanceMark::Outcome SingleInstanceMark::Acquire(const std::string& name,
                                                        std::optional<SingleInstanceMark>& mark,
                                                        std::string& failure) {
  const std::optional<std::string> folder = RuntimeFolder(failure);
  if (!folder) return Outcome::Failed;
  const std::string path = *folder + "/" + name + ".lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    failure = path + ": " + std::strerror(errno);
    return Outcome::Failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return Outcome::AlreadyRunning;
    failure = path + ": " + std::strerror(error);
    return Outcome::Failed;
  }
  mark.emplace(SingleInstanceMark(fd));
  return Outcome::Acquired;
}

SingleInstanceMark::SingleInstanceMark(SingleInstanceMark&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

SingleInstanceMark::~SingleInstanceMark() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace tovrin::host
