/*
 * Plays the printer's end of a line: it takes requests apart, asks a handler for the answer and
 * can disturb the exchange on demand. One worker thread runs the loop that waits for bytes, parses
 * them, and sends answers and SYNs. The public methods run on the caller's threads and mostly
 * change settings under a shared mutex, which the worker reads when the next request arrives. The
 * lock is released before writing or calling the handler. A condition variable reports new
 * requests, acknowledgements and the closed line back to waiting callers.
 */
#include "printer_emulator.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "answer_frame.h"
#include "devicelink/protocol/checksum.h"
#include "emulator_line.h"
#include "request_parser.h"

namespace tovrin::emu {

namespace {
using Clock = std::chrono::steady_clock;

constexpr StatusBytes kIdleStatus = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
// Takes `n` from a "next n requests" counter; true when it applied.
bool Take(int& counter) {
  if (counter <= 0) return false;
  --counter;
  return true;
}

// Wraps from 0x7F to 0x20, so the deliberately wrong number still lies in the range of sequence
// bytes.
uint8_t NextSeq(uint8_t seq) { return seq >= 0x7F ? 0x20 : static_cast<uint8_t>(seq + 1); }
}  // namespace

struct PrinterEmulator::Impl {
  explicit Impl(std::unique_ptr<EmulatorLine> emulatorLine) : line(std::move(emulatorLine)) {
    // Started in the body, not in the initializer list: thread is declared before the mutex and
    // the settings, and Run must not see them unconstructed.
    thread = std::thread([this] { Run(); });
  }

  ~Impl() {
    // The flag must be set before Wake, or the worker could wake, find stop still false and wait
    // again. The join keeps the members alive until Run has returned.
    stop = true;
    line->Wake();
    thread.join();
  }

  // Changes one setting under the state lock.
  template <class T>
  void Set(T Impl::*member, T value) {
    std::lock_guard lock(mutex);
    this->*member = std::move(value);
  }

  // Writes with the simulated line speed: ten bit times per character (start, eight data
  // bits, stop).
  void WriteOut(const std::string& bytes) {
    // Read once, so the zero test and the division see the same value even if another thread
    // changes it. At 9600 baud a character takes 1041666 ns; zero or less turns pacing off.
    const int baud = pacingBaud;
    line->Write(bytes, std::chrono::nanoseconds(baud > 0 ? 10'000'000'000LL / baud : 0));
  }

  void Run() {
    RequestParser parser;
    while (!stop) {
      int timeoutMs = -1;
      std::optional<ParsedRequest> released;  // the SYNs stopped: answer it now
      {
        std::lock_guard lock(mutex);
        // Closing is done here, on the thread that reads the line. CloseLine is notified before
        // Close, but cannot continue until this block releases the mutex, when the line is already
        // closed. A held request is dropped unanswered.
        if (closeRequested && !line->closed()) {
          closeRequested = false;
          held.reset();
          lineClosed = true;
          cv.notify_all();
          line->Close();
        }
        if (held && synPeriod.count() == 0) {
          // Moved out so that Answer runs after the lock is released, as it locks the same mutex.
          // The reset is needed because a moved-from optional still holds a value.
          released = std::move(held);
          held.reset();
        } else if (held) {
          const auto left =
              std::chrono::duration_cast<std::chrono::milliseconds>(nextSyn - Clock::now());
          // An overdue SYN gives a timeout of 0, not a negative one, which would look like the -1
          // used when nothing is held.
          timeoutMs = static_cast<int>(std::max<int64_t>(0, left.count()));
        }
      }
      if (released) Answer(*released);
      SendDueSyn();

      for (char byte : line->Wait(timeoutMs)) OnByte(parser, static_cast<uint8_t>(byte));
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
      case RequestParser::Event::Request: OnRequest(parser.request()); return;
      default: return;
    }
  }

  void OnRequest(const ParsedRequest& request) {
    enum class Action { None, Nak, Answer } action = Action::Answer;
    {
      std::lock_guard lock(mutex);
      // Recorded before any disturbance is chosen, so requests that are ignored or get a NAK also
      // count in WaitForRequests.
      records.push_back({request.seq, request.command, request.data, request.raw});
      cv.notify_all();
      // The order decides which counter is used up: silence comes before NAK, and NAK before SYNs.
      // While silent is on, silentCount is not reduced.
      if (silent || Take(silentCount)) {
        action = Action::None;
      } else if (Take(nakCount)) {
        action = Action::Nak;
      } else if (synPeriod.count() > 0) {
        // A further request arriving during the SYNs replaces the held one, which then gets no
        // answer. Setting nextSyn to now sends the first SYN on the next pass of the loop.
        held = request;  // answered once the SYNs stop
        nextSyn = Clock::now();
        action = Action::None;
      }
    }
    if (action == Action::Nak) WriteOut(std::string(1, static_cast<char>(protocol::kNak)));
    if (action == Action::Answer) Answer(request);
  }

  void SendDueSyn() {
    {
      std::lock_guard lock(mutex);
      if (!held || synPeriod.count() == 0 || Clock::now() < nextSyn) return;
      // Advances from the planned time, not from now, so delays in the loop do not stretch the
      // rhythm.
      nextSyn += synPeriod;
    }
    WriteOut(std::string(1, static_cast<char>(protocol::kSyn)));
  }

  void Answer(const ParsedRequest& request) {
    CommandHandler answerWith;
    StatusBytes answerStatus;
    std::vector<std::string> lines;
    bool wrongSeq, wrongCmd, badChecksum;
    {
      std::lock_guard lock(mutex);
      // Everything shared is copied or taken under the lock, so the handler runs without it and
      // may call methods that lock, such as setStatus.
      answerWith = handler;
      answerStatus = status;
      // The swap leaves the shared list empty, so injected lines go out once.
      lines.swap(injectedLines);
      // These counters are used up per answer, so silent or NAKed requests leave them alone, and
      // one answer may carry several faults.
      wrongSeq = Take(wrongSeqCount);
      wrongCmd = Take(wrongCmdCount);
      badChecksum = Take(badChecksumCount);
    }
    Reply reply;
    if (answerWith) reply = answerWith(request.command, request.data, answerStatus);
    lines.insert(lines.end(), reply.reportLines.begin(), reply.reportLines.end());
    std::string out;
    for (const std::string& text : lines) out += BuildReportLine(text);
    // A silent reply suppresses just the answer frame; report lines are still sent.
    if (!reply.silent) {
      std::string frame = BuildAnswerFrame(
          wrongSeq ? NextSeq(request.seq) : request.seq,
          static_cast<uint8_t>(request.command + (wrongCmd ? 1 : 0)), reply.data, answerStatus);
      if (badChecksum) frame[frame.size() - 2] ^= 0x01;  // low nibble of the last character
      out += frame;
    }
    WriteOut(out);
  }

  const std::unique_ptr<EmulatorLine> line;
  std::atomic<bool> stop{false};
  std::thread thread;

  // Mutable because the const queries lock the mutex and wait on the condition.
  mutable std::mutex mutex;
  mutable std::condition_variable cv;
  CommandHandler handler;
  StatusBytes status = kIdleStatus;
  int nakCount = 0, wrongSeqCount = 0, wrongCmdCount = 0, badChecksumCount = 0, silentCount = 0;
  bool silent = false;
  std::chrono::milliseconds synPeriod{0};
  Clock::time_point nextSyn;
  std::optional<ParsedRequest> held;  // waiting while SYNs go out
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
  return std::unique_ptr<PrinterEmulator>(
      new PrinterEmulator(std::make_unique<Impl>(EmulatorLine::OnPty())));
}

std::unique_ptr<PrinterEmulator> PrinterEmulator::OnDevice(int fd) {
  return std::unique_ptr<PrinterEmulator>(
      new PrinterEmulator(std::make_unique<Impl>(EmulatorLine::OnDevice(fd))));
}

std::string PrinterEmulator::slavePath() const { return impl_->line->slavePath(); }

void PrinterEmulator::setHandler(CommandHandler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->handler = std::move(handler);
}

void PrinterEmulator::setStatus(const StatusBytes& status) { impl_->Set(&Impl::status, status); }

// Sets the remaining count, replacing what is left of an earlier call instead of adding to it. The
// other methods ending in Next with a count do the same.
void PrinterEmulator::NakNext(int n) { impl_->Set(&Impl::nakCount, n); }

void PrinterEmulator::WrongSeqNext(int n) { impl_->Set(&Impl::wrongSeqCount, n); }

void PrinterEmulator::WrongCmdNext(int n) { impl_->Set(&Impl::wrongCmdCount, n); }

void PrinterEmulator::BadChecksumNext(int n) { impl_->Set(&Impl::badChecksumCount, n); }

void PrinterEmulator::SilentNext(int n) { impl_->Set(&Impl::silentCount, n); }

void PrinterEmulator::setSilent(bool on) { impl_->Set(&Impl::silent, on); }

void PrinterEmulator::SynEvery(std::chrono::milliseconds period) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->synPeriod = period;
  }
  // The worker may be waiting with a timeout from the old period. Waking it lets a zero period
  // release the held request at once.
  impl_->line->Wake();
}

void PrinterEmulator::ReportLinesBeforeNextAnswer(std::vector<std::string> lines) {
  std::lock_guard lock(impl_->mutex);
  impl_->injectedLines = std::move(lines);
}

// Writes on the caller's thread, with the same pacing as answers but outside the request loop.
void PrinterEmulator::SendRaw(const std::string& bytes) { impl_->WriteOut(bytes); }

void PrinterEmulator::setPacingBaud(int baud) { impl_->pacingBaud = baud; }

// Must not be called from the handler: that runs on the worker thread, which would then wait for
// itself. Later calls return at once, since lineClosed stays true.
void PrinterEmulator::CloseLine() {
  std::unique_lock lock(impl_->mutex);
  if (impl_->lineClosed) return;
  impl_->closeRequested = true;
  impl_->line->Wake();
  impl_->cv.wait(lock, [this] { return impl_->lineClosed; });
}

// Returns a copy, so the caller can go through it while the worker adds more.
std::vector<RecordedRequest> PrinterEmulator::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->records;
}

void PrinterEmulator::ClearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->records.clear();
}

// The count is the total since the last ClearRequests, not the number of new arrivals. Returns
// false if the timeout passes first.
bool PrinterEmulator::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->cv.wait_for(lock, timeout, [&] { return impl_->records.size() >= count; });
}

// Counts from construction on; ClearRequests does not reset it.
int PrinterEmulator::acknowledgements() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->acks;
}

}  // namespace tovrin::emu
