#pragma once
// A descriptor on a terminal's device end, opened before a link holds the port (which then
// refuses further opens): it tells when the link's reader has taken everything off the
// line, and asks the terminal about its mode.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace tovrin::test {

class LineWatch {
 public:
  explicit LineWatch(const std::string& devicePath)
      : fd_(::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("cannot open " + devicePath);
  }
  ~LineWatch() { ::close(fd_); }
  LineWatch(const LineWatch&) = delete;
  LineWatch& operator=(const LineWatch&) = delete;

  // Polling the terminal first moves what the other side wrote into its input, so an
  // empty input means the reader has read it. A reader handles what it read before it
  // reads again: write one more byte and wait again to know the first bytes were handled.
  bool WaitUntilRead(std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd fd = {fd_, POLLIN, 0};
      if (::poll(&fd, 1, 0) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  bool Exclusive() const {
    int on = 0;
    if (::ioctl(fd_, TIOCGEXCL, &on) != 0) throw std::runtime_error("TIOCGEXCL failed");
    return on != 0;
  }

 private:
  int fd_;
};

}  // namespace tovrin::test
