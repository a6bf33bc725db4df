/*
 * Opens files without waiting on a FIFO or device, refuses what is not a regular file, and moves
 * bytes in loops that carry on after signals. The path readers build on OpenRegularFile and cap
 * how much they take, while ReadAt and WriteAll work on a descriptor the caller already holds. A
 * failed open answers -1 with the reason in errno.
 */
#include "regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tovrin {

int OpenWithoutBlocking(const char* path, int flags, mode_t mode, struct stat& info) {
  // O_NONBLOCK serves only the open itself, which could otherwise wait for a FIFO's other end; it
  // is cleared below so later reads and writes block as usual.
  const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0 || ::fstat(fd, &info) != 0) {
    // close() may change errno, so the first error is kept across it.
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
  // The type comes from the open descriptor, not the path, so it describes the very file that will
  // be read.
  if (fd < 0 || S_ISREG(info.st_mode)) return fd;
  ::close(fd);
  errno = kNotRegularFileErrno;
  return -1;
}

ssize_t ReadSome(int descriptor, char* into, size_t wanted) {
  ssize_t got;
  do got = ::read(descriptor, into, wanted);
  while (got < 0 && errno == EINTR);
  return got;
}

bool WriteAll(int descriptor, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(descriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    // Zero bytes written counts as failure; going round again could loop forever.
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Content beyond `limit` is cut off without a sign. No value means that opening or reading failed;
// an empty file gives an empty text.
std::optional<std::string> ReadRegularFile(const char* path, size_t limit) {
  const OwnedDescriptor file(OpenRegularFile(path, O_RDONLY));
  if (!file) return std::nullopt;
  std::string content;
  char block[4096];
  while (content.size() < limit) {
    const ssize_t got = ReadSome(file.get(), block, std::min(sizeof block, limit - content.size()));
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    content.append(block, static_cast<size_t>(got));
  }
  return content;
}

// pread() leaves the descriptor's own position alone. The result is shorter than `count` only when
// the file ends first.
std::optional<std::string> ReadAt(int descriptor, uint64_t offset, size_t count) {
  std::string bytes(count, '\0');
  size_t have = 0;
  while (have < count) {
    const ssize_t got =
        ::pread(descriptor, bytes.data() + have, count - have, static_cast<off_t>(offset + have));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  bytes.resize(have);
  return bytes;
}

LinesRead ReadLinesOfRegularFile(const char* path, uint64_t maxBytes,
                                 const std::function<bool(std::string_view line)>& take) {
  const OwnedDescriptor file(OpenRegularFile(path, O_RDONLY));
  if (!file) return LinesRead::NotOpened;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return LinesRead::Failed;
  // Refuses a large file before any line is handed out. The running count below is still needed,
  // since the file may grow while it is read.
  if (static_cast<uint64_t>(info.st_size) > maxBytes) return LinesRead::TooLarge;
  std::string line;
  uint64_t seen = 0;
  char block[4096];
  for (;;) {
    const ssize_t got = ReadSome(file.get(), block, sizeof block);
    if (got < 0) return LinesRead::Failed;
    if (got == 0) break;
    seen += static_cast<uint64_t>(got);
    if (seen > maxBytes) return LinesRead::TooLarge;
    // A line may span blocks, so `line` keeps an unfinished tail: "ab\ncd" followed by "e\n" gives
    // "ab" and "cde".
    for (std::string_view rest(block, static_cast<size_t>(got)); !rest.empty();) {
      const size_t end = rest.find('\n');
      line.append(rest.substr(0, end));
      if (end == std::string_view::npos) break;
      if (!take(line)) return LinesRead::Done;
      line.clear();
      rest.remove_prefix(end + 1);
    }
  }
  // The last line may lack its newline and is still handed over.
  if (!line.empty()) take(line);
  return LinesRead::Done;
}

}  // namespace tovrin
