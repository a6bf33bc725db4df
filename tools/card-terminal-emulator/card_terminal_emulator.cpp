#include "card_terminal_emulator.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "console/pos/pos_frame_parser.h"
#include "console/pos/pos_messages.h"
#include "emulator_line.h"

namespace tovrin::emu {

namespace {
using Clock = std::chrono::steady_clock;
using namespace tovrin::pos;

// Longer than any record: the console must drop it.
constexpr size_t kOverlongTextSize = 1100;

constexpr std::string_view kReadyText = "3010000";
constexpr std::string_view kApprovalHead = "5010000";
constexpr std::string_view kDeclineHead = "2010000";

bool Take(int& counter) {
  if (counter <= 0) return false;
  --counter;
  return true;
}

// `text` cut or padded with `pad` to `size` characters.
std::string Fixed(std::string text, size_t size, char pad) {
  text.resize(size, pad);
  return text;
}

std::string ApprovalText(const ApprovalData& data, size_t length) {
  std::string text = std::string(kApprovalHead) + Fixed(data.cardNumber, 23, '\0') +
                     Fixed(data.terminalId, 6, ' ') + Fixed(data.referenceFirst, 4, ' ') +
                     Fixed(data.referenceSecond, 8, ' ');
  if (length > 0 && length < text.size()) text.resize(length);
  return text;
}

std::string AsString(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}
}  // namespace

struct CardTerminalEmulator::Impl {
  explicit Impl(std::unique_ptr<EmulatorLine> emulatorLine) : line(std::move(emulatorLine)) {
    thread = std::thread([this] { Run(); });
  }

  ~Impl() {
    stop = true;
    line->Wake();
    thread.join();
  }

  // Changes one setting under the state lock.
  template <class T>
  void Set(T Impl::*member, T value) {
    {
      std::lock_guard lock(mutex);
      this->*member = std::move(value);
    }
    line->Wake();
  }

  void Run() {
    PosFrameParser parser;
    while (!stop) {
      std::optional<std::string> due;  // the customer is done: the final answer goes now
      int timeoutMs = -1;
      {
        std::lock_guard lock(mutex);
        if (finalAnswer && Clock::now() >= finalAnswerAt) {
          due = std::move(finalAnswer);
          finalAnswer.reset();
        } else if (finalAnswer) {
          const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
              finalAnswerAt - Clock::now());
          timeoutMs = static_cast<int>(std::max<int64_t>(1, left.count()));
        }
      }
      if (due) line->Write(*due);
      for (char byte : line->Wait(due ? 0 : timeoutMs)) OnByte(parser, static_cast<uint8_t>(byte));
    }
  }

  void OnByte(PosFrameParser& parser, uint8_t byte) {
    const bool checking = parser.state() == PosFrameParser::State::Check;
    if (!parser.Feed(byte)) {
      if (checking) OnBadFrame();
      return;
    }
    const RxFrame& record = parser.message();
    if (record.word == 0) {
      std::lock_guard lock(mutex);
      if (record.bytes[0] == kAck) ++acks;
      cv.notify_all();
      return;
    }
    OnFrame(record);
  }

  void OnBadFrame() {
    {
      std::lock_guard lock(mutex);
      ++bad;
      cv.notify_all();
    }
    line->Write(std::string(1, static_cast<char>(kNak)));
  }

  void OnFrame(const RxFrame& record) {
    const std::string text(PosFrameText(record));
    std::string out;
    {
      std::lock_guard lock(mutex);
      records.push_back({text, std::string(record.bytes.begin(), record.bytes.begin() + record.length)});
      cv.notify_all();
      if (silent || Take(silentCount)) return;
      if (Take(nakCount)) {
        out = std::string(1, static_cast<char>(kNak));
      } else {
        out = std::string(1, static_cast<char>(kAck));
        if (text.rfind(kPollText, 0) == 0) {
          finalAnswer.reset();  // a new payment starts
          if (approvalOnPoll) {
            out += AnswerFrame(ApprovalText(approval, approvalLength));
          } else if (!silentAfterPoll) {
            out += AnswerFrame(std::string(kReadyText));
          }
        } else if (!text.empty() && text.front() == '4') {
          finalAnswer = AnswerFrame(declineCode.empty()
                                        ? ApprovalText(approval, approvalLength)
                                        : std::string(kDeclineHead) + declineCode);
          finalAnswerAt = Clock::now() + customerTime;
        }
      }
    }
    line->Write(out);
  }

  // A frame the terminal sends, with the faults that are due. Called under the state lock.
  std::string AnswerFrame(const std::string& text) {
    std::string out;
    if (Take(overlongCount)) out = AsString(PosFrame(std::string(kOverlongTextSize, '1')));
    std::string frame = AsString(PosFrame(text));
    if (Take(badCheckCount)) frame.back() = static_cast<char>(frame.back() ^ 0x01);
    return out + frame;
  }

  const std::unique_ptr<EmulatorLine> line;
  std::atomic<bool> stop{false};
  std::thread thread;

  mutable std::mutex mutex;
  mutable std::condition_variable cv;
  ApprovalData approval;
  std::string declineCode;  // empty: approve
  std::chrono::milliseconds customerTime{0};
  size_t approvalLength = 0;
  int nakCount = 0, silentCount = 0, badCheckCount = 0, overlongCount = 0;
  bool silent = false, silentAfterPoll = false, approvalOnPoll = false;
  std::optional<std::string> finalAnswer;
  Clock::time_point finalAnswerAt;
  std::vector<ReceivedFrame> records;
  int acks = 0;
  int bad = 0;
};

CardTerminalEmulator::CardTerminalEmulator(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
CardTerminalEmulator::~CardTerminalEmulator() = default;

std::unique_ptr<CardTerminalEmulator> CardTerminalEmulator::OnPty() {
  return std::unique_ptr<CardTerminalEmulator>(
      new CardTerminalEmulator(std::make_unique<Impl>(EmulatorLine::OnPty())));
}

std::unique_ptr<CardTerminalEmulator> CardTerminalEmulator::OnDevice(int fd) {
  return std::unique_ptr<CardTerminalEmulator>(
      new CardTerminalEmulator(std::make_unique<Impl>(EmulatorLine::OnDevice(fd))));
}

std::string CardTerminalEmulator::slavePath() const { return impl_->line->slavePath(); }

void CardTerminalEmulator::approveWith(ApprovalData data) {
  std::lock_guard lock(impl_->mutex);
  impl_->approval = std::move(data);
  impl_->declineCode.clear();
}

void CardTerminalEmulator::declineWith(std::string code) { impl_->Set(&Impl::declineCode, code); }

void CardTerminalEmulator::setCustomerTime(std::chrono::milliseconds time) {
  impl_->Set(&Impl::customerTime, time);
}

void CardTerminalEmulator::setApprovalTextLength(size_t length) {
  impl_->Set(&Impl::approvalLength, length);
}

void CardTerminalEmulator::nakNext(int n) { impl_->Set(&Impl::nakCount, n); }

void CardTerminalEmulator::silentNext(int n) { impl_->Set(&Impl::silentCount, n); }

void CardTerminalEmulator::setSilent(bool on) { impl_->Set(&Impl::silent, on); }

void CardTerminalEmulator::setSilentAfterPoll(bool on) { impl_->Set(&Impl::silentAfterPoll, on); }

void CardTerminalEmulator::setApprovalOnPoll(bool on) { impl_->Set(&Impl::approvalOnPoll, on); }

void CardTerminalEmulator::badCheckNext(int n) { impl_->Set(&Impl::badCheckCount, n); }

void CardTerminalEmulator::overlongBeforeNext(int n) { impl_->Set(&Impl::overlongCount, n); }

void CardTerminalEmulator::sendRaw(const std::string& bytes) { impl_->line->Write(bytes); }

std::vector<ReceivedFrame> CardTerminalEmulator::frames() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->records;
}

void CardTerminalEmulator::clearFrames() {
  std::lock_guard lock(impl_->mutex);
  impl_->records.clear();
}

bool CardTerminalEmulator::waitForFrames(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->cv.wait_for(lock, timeout, [&] { return impl_->records.size() >= count; });
}

int CardTerminalEmulator::acknowledgements() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->acks;
}

int CardTerminalEmulator::badFrames() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->bad;
}

}  // namespace tovrin::emu
