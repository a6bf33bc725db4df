#include "serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "win_error.h"

namespace tovrin::platform {

namespace {
constexpr auto kWritePerByte = std::chrono::milliseconds(2);
constexpr auto kWriteConstant = std::chrono::milliseconds(1000);

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}
}  // namespace

ResultCode SerialPort::Open(const std::string& devicePath, const LineSettings& settings,
                            std::unique_ptr<SerialPort>& out) {
  const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return WinErrorFromErrno(errno);
  int err = ::isatty(fd) ? 0 : ENOTTY;
  // A port is one program's at a time: a second opener is refused as busy, like a port in
  // use elsewhere. The lock goes with the descriptor, also when the process dies.
  if (err == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) err = errno == EWOULDBLOCK ? EBUSY : errno;
  // The lock binds only programs that ask for it; the terminal's exclusive mode refuses
  // every further open (EBUSY) until the port is closed.
  const bool exclusive = err == 0 && ::ioctl(fd, TIOCEXCL) == 0;
  if (err == 0 && !exclusive) err = errno;
  if (err == 0) err = ApplyLineSettings(fd, settings);
  int wakeFd = -1;
  if (err == 0) {
    wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0) err = errno;
  }
  if (err != 0) {
    if (exclusive) ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    return WinErrorFromErrno(err);
  }
  out = std::make_unique<SerialPort>(Key(), fd, wakeFd);
  out->Purge();
  return kSuccess;
}

SerialPort::~SerialPort() {
  Close();
  ::close(wakeFd_);
}

ResultCode SerialPort::Close() {
  if (fd_ < 0) return kSuccess;
  // A pseudo-terminal keeps its exclusive mode while its other side stays open.
  ::ioctl(fd_, TIOCNXCL);
  const int rc = ::close(fd_);
  fd_ = -1;
  return rc == 0 ? kSuccess : WinErrorFromErrno(errno);
}

SerialPort::ReadStatus SerialPort::Read(uint8_t* buffer, size_t capacity, size_t& received) {
  received = 0;
  for (;;) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return ReadStatus::Failed;
    }
    if (fds[1].revents & POLLIN) {
      DrainWake();
      return ReadStatus::Woken;
    }
    if (fds[0].revents & POLLIN) {
      const ssize_t n = ::read(fd_, buffer, capacity);
      if (n > 0) {
        received = static_cast<size_t>(n);
        return ReadStatus::Data;
      }
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      return ReadStatus::Failed;
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return ReadStatus::Failed;
  }
}

bool SerialPort::WaitForWake(std::chrono::milliseconds timeout) {
  pollfd fd = {wakeFd_, POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(timeout.count())) > 0 && (fd.revents & POLLIN)) {
    DrainWake();
    return true;
  }
  return false;
}

void SerialPort::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void SerialPort::DrainWake() {
  uint64_t count = 0;
  [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &count, sizeof count);
}

bool SerialPort::Write(const uint8_t* data, size_t size) {
  const auto deadline = std::chrono::steady_clock::now() + kWriteConstant +
                        kWritePerByte * static_cast<int64_t>(size);
  size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd_, data + written, size - written);
    if (n > 0) {
      written += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    pollfd fd = {fd_, POLLOUT, 0};
    const int left = RemainingMs(deadline);
    if (left == 0 || ::poll(&fd, 1, left) <= 0) return false;
    if (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) return false;
  }
  return true;
}

void SerialPort::SetDtr(bool raised) {
  int bits = TIOCM_DTR;
  // Pseudo-terminals have no modem lines; the call may fail and that is fine.
  [[maybe_unused]] const int rc = ::ioctl(fd_, raised ? TIOCMBIS : TIOCMBIC, &bits);
}

void SerialPort::Purge() { ::tcflush(fd_, TCIOFLUSH); }

}  // namespace tovrin::platform
