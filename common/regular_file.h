#pragma once
// Opening files whose names come from callers or users without letting a FIFO or a
// device hold the process: the open never waits for a peer, and only a regular file is
// kept. A FIFO without a writer (or reader) would otherwise block the open, and one that
// is never drained would block every write after it.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

// errno after a refusal because the path names something other than a regular file.
inline constexpr int kNotRegularFileErrno = EINVAL;

// open(2) with O_NONBLOCK, O_NOCTTY and O_CLOEXEC added; O_NONBLOCK is cleared again once
// open, so reads and writes wait as usual. `info` receives the file's fstat. The
// descriptor, or -1 with errno set.
int OpenWithoutBlocking(const char* path, int flags, mode_t mode, struct stat& info);

// As OpenWithoutBlocking, but anything other than a regular file (FIFO, device, folder,
// socket) is closed again and refused with kNotRegularFileErrno. O_CREAT still creates a
// missing file.
int OpenRegularFile(const char* path, int flags, mode_t mode = 0);

// A descriptor closed when it goes out of scope; -1 (a failed open) is kept and never
// closed, so errno stays as the open left it.
class OwnedDescriptor {
 public:
  explicit OwnedDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~OwnedDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OwnedDescriptor(const OwnedDescriptor&) = delete;
  OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
  // Moving hands the descriptor on; the one moved from owns nothing.
  OwnedDescriptor(OwnedDescriptor&& other) noexcept : descriptor_(other.descriptor_) {
    other.descriptor_ = -1;
  }
  OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept {
    if (this != &other) {
      if (descriptor_ >= 0) ::close(descriptor_);
      descriptor_ = other.descriptor_;
      other.descriptor_ = -1;
    }
    return *this;
  }
  int get() const { return descriptor_; }
  explicit operator bool() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

// read(2), tried again after an interruption: the bytes read, 0 at the end, or -1 with
// errno set.
ssize_t ReadSome(int descriptor, char* into, size_t wanted);

// write(2) until every byte is written, tried again after an interruption; false when a
// write fails.
bool WriteAll(int descriptor, const void* data, size_t size);

// Up to `count` bytes of an open file from `offset` on (fewer at its end); nothing when
// reading fails.
std::optional<std::string> ReadAt(int descriptor, uint64_t offset, size_t count);

// How reading a file line by line ended.
enum class LinesRead {
  Done,       // every line was taken, or the taker stopped
  NotOpened,  // errno as OpenRegularFile left it
  TooLarge,   // more than the bound: refused before its first line, or once it grew past it
  Failed,     // a read failed
};

// Hands each line of a regular file (without its "\n") to `take` until `take` answers
// false, holding one block and one line at a time.
LinesRead ReadLinesOfRegularFile(const char* path, uint64_t maxBytes,
                                 const std::function<bool(std::string_view line)>& take);

// Up to `limit` bytes from the start of a regular file; nothing when it cannot be opened
// (errno set as above) or read.
std::optional<std::string> ReadRegularFile(const char* path,
                                           size_t limit = std::numeric_limits<size_t>::max());

}  // namespace tovrin
