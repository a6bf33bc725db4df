#include "printer_emulator.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "answer_frame.h"
#include "devicelink/protocol/checksum.h"
#include "request_parser.h"

namespace tovrin::emu {

namespace {
using Clock = std::chrono::steady_clock;

constexpr StatusBytes kIdleStatus = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
// How long a write may wait for a line that nobody reads before the bytes are dropped.
constexpr auto kWriteWait = std::chrono::milliseconds(1000);

void MakeRaw(int fd) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return;
  cfmakeraw(&tio);
  tcsetattr(fd, TCSANOW, &tio);
}

// Takes `n` from a "next n requests" counter; true when it applied.
bool Take(int& counter) {
  if (counter <= 0) return false;
  --counter;
  return true;
}

uint8_t NextSeq(uint8_t seq) { return seq >= 0x7F ? 0x20 : static_cast<uint8_t>(seq + 1); }
}  // namespace

struct PrinterEmulator::Impl {
  Impl(int lineFd, int heldSlave, std::string path)
      : line(lineFd), slave(heldSlave), slavePath(std::move(path)),
        wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wake < 0) throw std::runtime_error("eventfd failed");
    thread = std::thread([this] { Run(); });
  }

  ~Impl() {
    stop = true;
    Wake();
    thread.join();
    CloseFds();
    ::close(wake);
  }

  // Changes one setting under the state lock.
  template <class T>
  void Set(T Impl::*member, T value) {
    std::lock_guard lock(mutex);
    this->*member = std::move(value);
  }

  void Wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake, &one, sizeof one);
  }

  void CloseFds() {
    std::lock_guard writeLock(writeMutex);
    if (line >= 0) ::close(line);
    if (slave >= 0) ::close(slave);
    line = slave = -1;
  }

  // Writes with the simulated line speed; bytes that the line does not take in time are
  // dropped (no reader on the other side).
  void WriteOut(const std::string& bytes) {
    std::lock_guard writeLock(writeMutex);
    if (line < 0) return;
    const int baud = pacingBaud;
    if (baud <= 0) {
      WriteAll(bytes.data(), bytes.size());
      return;
    }
    // Ten bit times per character: start, eight data bits, stop.
    const auto slot = std::chrono::nanoseconds(10'000'000'000LL / baud);
    auto next = Clock::now();
    for (char c : bytes) {
      std::this_thread::sleep_until(next);
      WriteAll(&c, 1);
      next += slot;
    }
  }

  void WriteAll(const char* data, size_t size) {
    const auto deadline = Clock::now() + kWriteWait;
    while (size > 0) {
      const ssize_t n = ::write(line, data, size);
      if (n > 0) {
        data += n;
        size -= static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      pollfd fd = {line, POLLOUT, 0};
      if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return;
    }
  }

  void Run() {
    RequestParser parser;
    char buffer[4096];
    while (!stop) {
      int timeoutMs = -1;
      std::optional<ParsedRequest> released;  // the SYNs stopped: answer it now
      {
        std::lock_guard lock(mutex);
        if (closeRequested && line >= 0) {
          closeRequested = false;
          held.reset();
          lineClosed = true;
          cv.notify_all();
          std::lock_guard writeLock(writeMutex);
          ::close(line);
          if (slave >= 0) ::close(slave);
          line = slave = -1;
        }
        if (held && synPeriod.count() == 0) {
          released = std::move(held);
          held.reset();
        } else if (held) {
          const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextSyn - Clock::now());
          timeoutMs = static_cast<int>(std::max<int64_t>(0, left.count()));
        }
      }
      if (released) Answer(*released);
      SendDueSyn();

      pollfd fds[2] = {{wake, POLLIN, 0}, {line, POLLIN, 0}};
      const int count = line >= 0 ? 2 : 1;
      if (::poll(fds, count, timeoutMs) < 0 && errno != EINTR) break;
      if (fds[0].revents & POLLIN) {
        uint64_t drained;
        [[maybe_unused]] const ssize_t n = ::read(wake, &drained, sizeof drained);
      }
      if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::read(line, buffer, sizeof buffer);
        if (n <= 0) {
          // A device whose other end is gone: wait a little instead of spinning.
          pollfd w = {wake, POLLIN, 0};
          ::poll(&w, 1, 100);
          continue;
        }
        for (ssize_t i = 0; i < n; ++i) OnByte(parser, static_cast<uint8_t>(buffer[i]));
      }
    }
  }

  void OnByte(RequestParser& parser, uint8_t byte) {
    switch (parser.Feed(byte)) {
      case RequestParser::Event::Acknowledgement: {
        std::lock_guard lock(mutex);
        ++acks;
        cv.notify_all();
        return;
      }
      case RequestParser::Event::Request:
        OnRequest(parser.request());
        return;
      default:
        return;
    }
  }

  void OnRequest(const ParsedRequest& request) {
    enum class Action { None, Nak, Answer } action = Action::Answer;
    {
      std::lock_guard lock(mutex);
      records.push_back({request.seq, request.command, request.data, request.raw});
      cv.notify_all();
      if (silent || Take(silentCount)) {
        action = Action::None;
      } else if (Take(nakCount)) {
        action = Action::Nak;
      } else if (synPeriod.count() > 0) {
        held = request;  // answered once the SYNs stop
        nextSyn = Clock::now();
        action = Action::None;
      }
    }
    if (action == Action::Nak) WriteOut(std::string(1, static_cast<char>(protocol::NAK)));
    if (action == Action::Answer) Answer(request);
  }

  void SendDueSyn() {
    {
      std::lock_guard lock(mutex);
      if (!held || synPeriod.count() == 0 || Clock::now() < nextSyn) return;
      nextSyn += synPeriod;
    }
    WriteOut(std::string(1, static_cast<char>(protocol::SYN)));
  }

  void Answer(const ParsedRequest& request) {
    CommandHandler answerWith;
    StatusBytes answerStatus;
    std::vector<std::string> lines;
    bool wrongSeq, wrongCmd, badChecksum;
    {
      std::lock_guard lock(mutex);
      answerWith = handler;
      answerStatus = status;
      lines.swap(injectedLines);
      wrongSeq = Take(wrongSeqCount);
      wrongCmd = Take(wrongCmdCount);
      badChecksum = Take(badChecksumCount);
    }
    Reply reply;
    if (answerWith) reply = answerWith(request.command, request.data, answerStatus);
    lines.insert(lines.end(), reply.reportLines.begin(), reply.reportLines.end());
    std::string out;
    for (const std::string& text : lines) out += BuildReportLine(text);
    if (!reply.silent) {
      std::string frame = BuildAnswerFrame(wrongSeq ? NextSeq(request.seq) : request.seq,
                                           static_cast<uint8_t>(request.command + (wrongCmd ? 1 : 0)),
                                           reply.data, answerStatus);
      if (badChecksum) frame[frame.size() - 2] ^= 0x01;  // low nibble of the last character
      out += frame;
    }
    WriteOut(out);
  }

  int line;
  int slave;  // held open so that the pty stays up between connections
  const std::string slavePath;
  const int wake;
  std::atomic<bool> stop{false};
  std::thread thread;
  std::mutex writeMutex;

  mutable std::mutex mutex;
  mutable std::condition_variable cv;
  CommandHandler handler;
  StatusBytes status = kIdleStatus;
  int nakCount = 0, wrongSeqCount = 0, wrongCmdCount = 0, badChecksumCount = 0, silentCount = 0;
  bool silent = false;
  std::chrono::milliseconds synPeriod{0};
  Clock::time_point nextSyn;
  std::optional<ParsedRequest> held;           // waiting while SYNs go out
  std::vector<std::string> injectedLines;
  std::atomic<int> pacingBaud{0};  // read while writing, without the state lock
  bool closeRequested = false;
  bool lineClosed = false;
  std::vector<RecordedRequest> records;
  int acks = 0;
};

PrinterEmulator::PrinterEmulator(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PrinterEmulator::~PrinterEmulator() = default;

std::unique_ptr<PrinterEmulator> PrinterEmulator::OnPty() {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
    throw std::runtime_error("cannot open a pseudo-terminal");
  char name[128];
  if (::ptsname_r(master, name, sizeof name) != 0) throw std::runtime_error("ptsname failed");
  const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) throw std::runtime_error("cannot open the pseudo-terminal's slave");
  // Raw from the start: no echo of what the emulator writes before a client sets the line.
  MakeRaw(slave);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  return std::unique_ptr<PrinterEmulator>(
      new PrinterEmulator(std::make_unique<Impl>(master, slave, name)));
}

std::unique_ptr<PrinterEmulator> PrinterEmulator::OnDevice(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return std::unique_ptr<PrinterEmulator>(
      new PrinterEmulator(std::make_unique<Impl>(fd, -1, std::string())));
}

std::string PrinterEmulator::slavePath() const { return impl_->slavePath; }

void PrinterEmulator::setHandler(CommandHandler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->handler = std::move(handler);
}

void PrinterEmulator::setStatus(const StatusBytes& status) { impl_->Set(&Impl::status, status); }

void PrinterEmulator::nakNext(int n) { impl_->Set(&Impl::nakCount, n); }

void PrinterEmulator::wrongSeqNext(int n) { impl_->Set(&Impl::wrongSeqCount, n); }

void PrinterEmulator::wrongCmdNext(int n) { impl_->Set(&Impl::wrongCmdCount, n); }

void PrinterEmulator::badChecksumNext(int n) { impl_->Set(&Impl::badChecksumCount, n); }

void PrinterEmulator::silentNext(int n) { impl_->Set(&Impl::silentCount, n); }

void PrinterEmulator::setSilent(bool on) { impl_->Set(&Impl::silent, on); }

void PrinterEmulator::synEvery(std::chrono::milliseconds period) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->synPeriod = period;
  }
  impl_->Wake();
}

void PrinterEmulator::reportLinesBeforeNextAnswer(std::vector<std::string> lines) {
  std::lock_guard lock(impl_->mutex);
  impl_->injectedLines = std::move(lines);
}

void PrinterEmulator::sendRaw(const std::string& bytes) { impl_->WriteOut(bytes); }

void PrinterEmulator::setPacingBaud(int baud) { impl_->pacingBaud = baud; }

void PrinterEmulator::closeLine() {
  std::unique_lock lock(impl_->mutex);
  if (impl_->lineClosed) return;
  impl_->closeRequested = true;
  impl_->Wake();
  impl_->cv.wait(lock, [this] { return impl_->lineClosed; });
}

std::vector<RecordedRequest> PrinterEmulator::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->records;
}

void PrinterEmulator::clearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->records.clear();
}

bool PrinterEmulator::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->cv.wait_for(lock, timeout, [&] { return impl_->records.size() >= count; });
}

int PrinterEmulator::acknowledgements() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->acks;
}

}  // namespace tovrin::emu
