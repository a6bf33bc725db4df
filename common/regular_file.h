#pragma once
// Opening files whose names come from callers or users without letting a FIFO or a
// device hold the process: the open never waits for a peer, and only a regular file is
// kept. A FIFO without a writer (or reader) would otherwise block the open, and one that
// is never drained would block every write after it.
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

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

// Up to `limit` bytes from the start of a regular file; nothing when it cannot be opened
// (errno set as above) or read.
std::optional<std::string> ReadRegularFile(const char* path,
                                           size_t limit = std::numeric_limits<size_t>::max());

}  // namespace tovrin
