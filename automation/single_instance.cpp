/*
 * Claims a named lock file without waiting and ties the lock to the mark's lifetime. The mark must
 * outlive the work it guards, since closing its descriptor releases the lock; the file itself
 * stays.
 */
#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/runtime_folder.h"

namespace tovrin::host {

SingleInstanceMark::Outcome SingleInstanceMark::Acquire(const std::string& name,
                                                        std::optional<SingleInstanceMark>& mark,
                                                        std::string& failure) {
  const std::optional<std::string> folder = RuntimeFolder(failure);
  if (!folder) return Outcome::Failed;
  const std::string path = *folder + "/" + name + ".lock";
  // O_CLOEXEC keeps a program started later from inheriting the descriptor and holding the lock
  // on.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    failure = path + ": " + std::strerror(errno);
    return Outcome::Failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may change errno.
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return Outcome::AlreadyRunning;
    failure = path + ": " + std::strerror(error);
    return Outcome::Failed;
  }
  mark.emplace(SingleInstanceMark(fd));
  return Outcome::Acquired;
}

// The source keeps -1, so destroying the temporary in Acquire does not release the lock.
SingleInstanceMark::SingleInstanceMark(SingleInstanceMark&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

SingleInstanceMark::~SingleInstanceMark() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace tovrin::host
