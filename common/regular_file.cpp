#include "regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tovrin {

int OpenWithoutBlocking(const char* path, int flags, mode_t mode, struct stat& info) {
  const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0 || ::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

int OpenRegularFile(const char* path, int flags, mode_t mode) {
  struct stat info {};
  const int fd = OpenWithoutBlocking(path, flags, mode, info);
  if (fd < 0 || S_ISREG(info.st_mode)) return fd;
  ::close(fd);
  errno = kNotRegularFileErrno;
  return -1;
}

std::optional<std::string> ReadRegularFile(const char* path, size_t limit) {
  const int fd = OpenRegularFile(path, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string content;
  char block[4096];
  while (content.size() < limit) {
    const size_t wanted = std::min(sizeof block, limit - content.size());
    const ssize_t got = ::read(fd, block, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(block, static_cast<size_t>(got));
  }
  ::close(fd);
  return content;
}

}  // namespace tovrin
