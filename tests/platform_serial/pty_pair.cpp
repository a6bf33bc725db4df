/*
 * Plays the device end of a pseudo-terminal. The constructor opens the master and puts a watch on
 * the slave; sending and receiving then go through the master descriptor. A separate helper
 * reports how an open of a path fails without root rights.
 */
#include "pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace tovrin::test {

PtyPair::PtyPair() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
    throw std::runtime_error("cannot open a pseudo-terminal");
  char name[128];
  if (::ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("ptsname failed");
  slavePath_ = name;
  watch_ = std::make_unique<LineWatch>(slavePath_);
}

PtyPair::~PtyPair() {
  // Ends the watch while the master is still open; member destruction would come after the close.
  watch_.reset();
  ::close(master_);
}

void PtyPair::Send(const std::string& bytes) {
  if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("write to the master failed");
}

// The deadline is fixed once, so each pass waits less. Reads take up to 256 bytes, so the result
// can exceed count.
std::string PtyPair::Receive(size_t count, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string received;
  while (received.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd fd = {master_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[256];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
  }
  return received;
}

int OpenErrorForOtherProgram(const std::string& path) {
  const auto tryOpen = [&] {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    const int err = fd < 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    return err;
  };
  if (::geteuid() != 0) return tryOpen();

  constexpr uid_t kNobody = 65534;
  // Ownership lets the child past the permission check, which could otherwise answer EACCES.
  if (::chown(path.c_str(), kNobody, kNobody) != 0) throw std::runtime_error("chown failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Group first, since setuid gives up the right to change it. Exit status 255 marks a failed
    // drop; other values are the errno.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
    ::_exit(tryOpen());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
    throw std::runtime_error("the unprivileged child failed");
  return WEXITSTATUS(status);
}

}  // namespace tovrin::test
