// bench_link [N]: N DisplayClear exchanges through the library against the printer
// emulator on a pseudo-terminal, then N bare request/answer round trips with the same
// emulator and no library; prints both medians and their ratio.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "devicelink/tovrinlink.h"
#include "tools/printer-emulator/printer_emulator.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes its own copy because nth_element reorders it. Needs at least one sample; of 2000 it picks
// index 1000, the upper of the two middle ones.
double MedianMicros(std::vector<double> samples) {
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

template <class Exchange>
std::vector<double> Time(int n, Exchange exchange) {
  std::vector<double> samples;
  samples.reserve(n);
  for (int i = 0; i < n; ++i) {
    const auto start = Clock::now();
    if (!exchange()) {
      std::fprintf(stderr, "exchange %d failed\n", i);
      // One failure ends the whole run, so a median never comes from a partial series.
      std::exit(1);
    }
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return samples;
}

// Writes the DisplayClear request and reads up to the answer's ETX.
bool BareRoundTrip(int fd) {
  static const char request[] = "\x01\x24\x21\x21\x05\x30\x30\x36\x3B\x03";
  // The literal's closing null is left out: 10 bytes are sent.
  if (::write(fd, request, sizeof request - 1) != static_cast<ssize_t>(sizeof request - 1))
    return false;
  char buffer[256];
  for (;;) {
    pollfd p = {fd, POLLIN, 0};
    // The two seconds start anew for each piece of the answer.
    if (::poll(&p, 1, 2000) <= 0) return false;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    // The answer may come in several pieces, so reading goes on until one holds the ETX.
    if (std::find(buffer, buffer + n, '\x03') != buffer + n) return true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number gives 0 from atoi and so one exchange.
  const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  auto emulator = tovrin::emu::PrinterEmulator::OnPty();
  const std::string pty = emulator->slavePath();

  if (Connect(pty.c_str(), 115200, 8, 0, 0) != 0) {
    std::fprintf(stderr, "Connect failed\n");
    return 1;
  }
  Time(50, [] { return DisplayClear() == 0; });  // warm-up
  const double library = MedianMicros(Time(n, [] { return DisplayClear() == 0; }));
  // The library lets go of the line before the bare part opens it; two readers would take bytes
  // from each other's answers.
  Disconnect();

  const int fd = ::open(pty.c_str(), O_RDWR | O_NOCTTY);
  // Raw mode is needed because a terminal in its usual mode holds input back until a newline and
  // treats 0x03 as the interrupt key, not as data.
  termios tio{};
  ::tcgetattr(fd, &tio);
  ::cfmakeraw(&tio);
  ::tcsetattr(fd, TCSANOW, &tio);
  Time(50, [fd] { return BareRoundTrip(fd); });
  const double bare = MedianMicros(Time(n, [fd] { return BareRoundTrip(fd); }));
  ::close(fd);

  std::printf("exchanges: %d each\n", n);
  std::printf("library DisplayClear median: %.1f us\n", library);
  std::printf("bare round trip median:      %.1f us\n", bare);
  std::printf("ratio library / bare:        %.2f\n", library / bare);
  return 0;
}
