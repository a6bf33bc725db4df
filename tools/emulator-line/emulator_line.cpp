#include "emulator_line.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "owned_link.h"

namespace tovrin::emu {

namespace {
using Clock = std::chrono::steady_clock;

// How long a write may wait for a line that nobody reads before the bytes are dropped.
constexpr auto kWriteWait = std::chrono::milliseconds(1000);

void MakeRaw(int fd) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return;
  cfmakeraw(&tio);
  tio.c_cflag |= CREAD | CLOCAL;
  tcsetattr(fd, TCSANOW, &tio);
}

int OpenDevice(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) MakeRaw(fd);  // a terminal: raw, keeping its speed
  return fd;
}

void MakeNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Writes all bytes to a non-blocking descriptor, waiting until `deadline` for room.
void WriteUntil(int fd, const char* data, size_t size, Clock::time_point deadline) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd pfd = {fd, POLLOUT, 0};
    if (left.count() <= 0 || ::poll(&pfd, 1, static_cast<int>(left.count())) <= 0) return;
  }
}
}  // namespace

EmulatorLine::EmulatorLine(int line, int slave, std::string slavePath)
    : line_(line),
      slave_(slave),
      slavePath_(std::move(slavePath)),
      wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (wake_ < 0) throw std::runtime_error("eventfd failed");
  MakeNonBlocking(line_);
}

EmulatorLine::~EmulatorLine() {
  Close();
  ::close(wake_);
}

std::unique_ptr<EmulatorLine> EmulatorLine::OnPty() {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
    throw std::runtime_error("cannot open a pseudo-terminal");
  char name[128];
  if (::ptsname_r(master, name, sizeof name) != 0) throw std::runtime_error("ptsname failed");
  const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) throw std::runtime_error("cannot open the pseudo-terminal's slave");
  // Raw from the start: no echo of what the emulator writes before a client sets the line.
  MakeRaw(slave);
  return std::unique_ptr<EmulatorLine>(new EmulatorLine(master, slave, name));
}

std::unique_ptr<EmulatorLine> EmulatorLine::OnDevice(int fd) {
  return std::unique_ptr<EmulatorLine>(new EmulatorLine(fd, -1, std::string()));
}

std::string EmulatorLine::Wait(int timeoutMs) {
  int line;
  {
    std::lock_guard lock(writeMutex_);
    line = line_;
  }
  pollfd fds[2] = {{wake_, POLLIN, 0}, {line, POLLIN, 0}};
  const int count = line >= 0 ? 2 : 1;
  if (::poll(fds, count, timeoutMs) <= 0) return {};
  if (fds[0].revents & POLLIN) {
    uint64_t drained;
    [[maybe_unused]] const ssize_t n = ::read(wake_, &drained, sizeof drained);
  }
  if (count < 2 || !(fds[1].revents & (POLLIN | POLLHUP | POLLERR))) return {};
  char buffer[4096];
  const ssize_t n = ::read(line, buffer, sizeof buffer);
  if (n > 0) return std::string(buffer, static_cast<size_t>(n));
  // A device whose other end is gone: wait a little instead of spinning.
  pollfd w = {wake_, POLLIN, 0};
  ::poll(&w, 1, 100);
  return {};
}

void EmulatorLine::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
}

void EmulatorLine::Write(const std::string& bytes, std::chrono::nanoseconds perByte) {
  std::lock_guard lock(writeMutex_);
  if (line_ < 0) return;
  if (perByte.count() <= 0) {
    WriteUntil(line_, bytes.data(), bytes.size(), Clock::now() + kWriteWait);
    return;
  }
  auto next = Clock::now();
  for (char c : bytes) {
    std::this_thread::sleep_until(next);
    WriteUntil(line_, &c, 1, Clock::now() + kWriteWait);
    next += perByte;
  }
}

void EmulatorLine::Close() {
  std::lock_guard lock(writeMutex_);
  if (line_ >= 0) ::close(line_);
  if (slave_ >= 0) ::close(slave_);
  line_ = slave_ = -1;
}

bool EmulatorLine::closed() const {
  std::lock_guard lock(writeMutex_);
  return line_ < 0;
}

namespace {
// The switches every emulator program takes, after its own in --help.
const EmulatorSwitch kCommonSwitches[] = {
    {"--device PATH", "play on PATH, a serial line, instead of a new pseudo-terminal"},
    {"--link PATH", "make PATH a link to the pseudo-terminal, if nothing else is there"},
};
const EmulatorSwitch kHelpSwitch = {"--help", "show this and end"};

// The switches the program runs with, in the order of its usage line.
std::vector<EmulatorSwitch> RunSwitches(const EmulatorProgram& program) {
  std::vector<EmulatorSwitch> all(std::begin(kCommonSwitches), std::end(kCommonSwitches));
  all.insert(all.end(), program.switches.begin(), program.switches.end());
  return all;
}

// "--link" of "--link PATH".
std::string_view SwitchName(const EmulatorSwitch& s) {
  const std::string_view form = s.form;
  return form.substr(0, form.find(' '));
}

// "PATH" of "--link PATH"; empty for a switch without a value.
std::string_view ValueName(const EmulatorSwitch& s) {
  const std::string_view form = s.form;
  const size_t space = form.find(' ');
  return space == std::string_view::npos ? std::string_view() : form.substr(space + 1);
}

std::string UsageLine(const EmulatorProgram& program) {
  std::string line = std::string("usage: ") + program.name;
  for (const EmulatorSwitch& s : RunSwitches(program)) line += std::string(" [") + s.form + "]";
  return line + "\n";
}

std::string HelpText(const EmulatorProgram& program) {
  std::vector<EmulatorSwitch> all = RunSwitches(program);
  all.push_back(kHelpSwitch);
  size_t width = 0;
  for (const EmulatorSwitch& s : all) width = std::max(width, std::strlen(s.form));
  std::string text = UsageLine(program) + program.purpose + "\n";
  for (const EmulatorSwitch& s : all)
    text += "  " + std::string(s.form) + std::string(width + 2 - std::strlen(s.form), ' ') +
            s.explanation + "\n";
  return text;
}

// The signals that end the program: SIGTERM, and Ctrl-C's and a closed terminal's unless
// the program was started with them ignored, as a script's programs in the background are
// for Ctrl-C (the script then ends it in its own order) and nohup's are for a closed terminal.
sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  for (const int signal : {SIGINT, SIGHUP}) {
    struct sigaction action {};
    if (::sigaction(signal, nullptr, &action) != 0 || action.sa_handler != SIG_IGN)
      sigaddset(&signals, signal);
  }
  return signals;
}
}  // namespace

int RunEmulatorProgram(int argc, char** argv, const EmulatorProgram& program) {
  // Every message names the program, as the shell's own messages do.
  const auto fail = [&](const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program.name, message.c_str());
  };
  // A mistake on the command line: what was wrong, then the usage line.
  const auto refuse = [&](const std::string& message) {
    fail(message);
    std::fputs(UsageLine(program).c_str(), stderr);
    return 2;
  };
  const std::vector<EmulatorSwitch> known = RunSwitches(program);
  std::string device, link;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == kHelpSwitch.form) {
      std::fputs(HelpText(program).c_str(), stdout);
      return 0;
    }
    const auto which = std::find_if(known.begin(), known.end(),
                                    [&](const EmulatorSwitch& s) { return SwitchName(s) == arg; });
    if (which == known.end())
      return refuse((arg.starts_with('-') ? "unknown switch " : "unexpected argument ") + arg);
    const std::string valueName(ValueName(*which));
    if (valueName.empty()) {
      if (!program.flags || !program.flags(arg)) return refuse("unknown switch " + arg);
      continue;
    }
    if (i + 1 >= argc) return refuse(arg + " needs a value (" + valueName + ")");
    const std::string value = argv[++i];
    bool taken = false;
    if (arg == "--device" || arg == "--link") {
      taken = !value.empty();
      (arg == "--device" ? device : link) = value;
    } else {
      taken = program.options && program.options(arg, value);
    }
    if (!taken) return refuse("wrong value for " + arg + ": \"" + value + "\"");
  }
  if (program.check) {
    if (const std::string fault = program.check(); !fault.empty()) return refuse(fault);
  }

  // Block the stop signals before any thread starts, then wait for one of them.
  const sigset_t stopSignals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  int exitCode = 0;
  try {
    int fd = -1;
    if (!device.empty() && (fd = OpenDevice(device)) < 0) {
      const int error = errno;
      fail("cannot open " + device + ": " + std::strerror(error));
      return 1;
    }
    std::string path = program.start(fd);
    if (path.empty()) path = device;
    OwnedLink owned;  // removed, if it is still the link made, before the emulator ends
    if (const std::string fault = link.empty() ? "" : owned.Make(link, path); !fault.empty()) {
      fail("cannot link " + link + ": " + fault);
      exitCode = 1;
    } else {
      if (!link.empty() && !owned.unnoted().empty())
        fail("the link " + link + " is not noted as this run's (" + owned.unnoted() +
             "): should this run be killed, it stays in the way of the next");
      std::printf("%s\n", path.c_str());
      std::fflush(stdout);
      int signal = 0;
      sigwait(&stopSignals, &signal);
    }
  } catch (const std::exception& e) {
    fail(e.what());
    exitCode = 1;
  }
  if (program.stop) program.stop();
  return exitCode;
}

}  // namespace tovrin::emu
