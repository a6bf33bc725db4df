/*
 * Plays a card terminal towards a cash register. One session thread reads the line, assembles
 * frames, writes the immediate answers and holds at most one final answer until the customer's
 * time is over. The public methods run on the caller's threads and share settings, records and
 * counters with the session under one mutex: setters change them and wake the line, while the
 * waiting methods sleep on a condition variable that the session notifies.
 */
#include "card_terminal_emulator.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "emulator_line.h"
#include "terminal_faults.h"
#include "terminal_framing.h"

namespace tovrin::emu {

namespace {
using Clock = std::chrono::steady_clock;

// Longer than any frame the cash register takes: it must drop it.
constexpr size_t kOverlongTextSize = 1100;
}  // namespace

// The terminal's session: a thread that reads the line, answers at once what needs an
// answer at once, and sends the final answer of a payment when the customer is done.
struct CardTerminalEmulator::Impl {
  explicit Impl(std::unique_ptr<EmulatorLine> emulatorLine) : line(std::move(emulatorLine)) {
    // Started in the body, not in the initializer list, because Run uses members declared after
    // the thread, which must be built first.
    thread = std::thread([this] { Run(); });
  }

  ~Impl() {
    // The flag is set before the wake, so the woken session sees it; the join keeps the members
    // alive until Run has returned.
    stop = true;
    line->Wake();
    thread.join();
  }

  // Changes settings under the state lock, then lets the session look at them.
  template <class Change>
  void Update(Change change) {
    {
      std::lock_guard lock(mutex);
      change();
    }
    line->Wake();
  }

  void Run() {
    // Kept across passes, so a frame split over several reads is still put together.
    TerminalFrameReader reader;
    while (!stop) {
      std::optional<std::string> due;  // the customer is done: the final answer goes now
      int timeoutMs = -1;
      {
        std::lock_guard lock(mutex);
        if (finalAnswer && Clock::now() >= finalAnswerAt) {
          due = std::move(finalAnswer);
          // Moving out of an optional leaves it engaged; without the reset the next pass would
          // find an answer due again.
          finalAnswer.reset();
        } else if (finalAnswer) {
          const auto left =
              std::chrono::duration_cast<std::chrono::milliseconds>(finalAnswerAt - Clock::now());
          // The cast drops fractions: 2.7 ms left gives 2, and 0.4 ms gives 0, which is raised to
          // 1 so the loop does not spin until the time comes.
          timeoutMs = static_cast<int>(std::max<int64_t>(1, left.count()));
        }
      }
      // Written after the state lock is released, so a slow line does not block setters and
      // queries.
      if (due) line->Write(*due);
      for (char byte : line->Wait(due ? 0 : timeoutMs)) {
        if (auto message = reader.Take(static_cast<uint8_t>(byte))) OnMessage(*message);
      }
    }
  }

  void OnMessage(const LineMessage& message) {
    switch (message.kind) {
      case LineMessage::Kind::Ack: {
        std::lock_guard lock(mutex);
        ++acks;
        changed.notify_all();
        return;
      }
      case LineMessage::Kind::Nak: return;  // the terminal resends nothing
      // A frame with a bad check is only counted: it enters neither the records nor the handled
      // count.
      case LineMessage::Kind::BadCheck: {
        {
          std::lock_guard lock(mutex);
          ++bad;
          changed.notify_all();
        }
        line->Write(TerminalNak());
        return;
      }
      case LineMessage::Kind::Frame: OnFrame(message); return;
    }
  }

  // The frame is recorded before its reply is written and counted as handled afterwards, so a
  // caller can wait for either moment. A frame left without a reply counts as handled too.
  void OnFrame(const LineMessage& frame) {
    const std::string reply = RecordAndDecide(frame);
    if (!reply.empty()) line->Write(reply);
    std::lock_guard lock(mutex);
    ++handled;
    changed.notify_all();
  }

  // Records the frame and answers what goes on the line at once; a final answer is
  // scheduled for when the customer is done.
  std::string RecordAndDecide(const LineMessage& frame) {
    std::lock_guard lock(mutex);
    records.push_back({frame.text, frame.raw});
    changed.notify_all();
    // These early returns come after recording and before the switch: an ignored or refused frame
    // shows up in the records but leaves a scheduled final answer as it was.
    if (faults.silent || TerminalFaults::Take(faults.silentFrames)) return {};
    if (TerminalFaults::Take(faults.nakFrames)) return TerminalNak();
    std::string reply = TerminalAck();
    switch (RequestOf(frame.text)) {
      case RegisterRequest::StartPayment:
        // Otherwise the answer to an earlier amount could arrive in the middle of this payment.
        finalAnswer.reset();  // a new payment starts
        // Takes precedence over silentAfterPoll, and sends the approval even when a decline code
        // is set.
        if (faults.approvalOnPoll) {
          reply += AnswerFrame(ApprovalText(approval, faults.approvalLength));
        } else if (!faults.silentAfterPoll) {
          reply += AnswerFrame(ReadyForAmountText());
        }
        break;
      case RegisterRequest::Amount:
        // The frame is built now, with the settings and faults of this moment; changes made during
        // the customer's time do not reach it. A second amount replaces the pending answer and
        // restarts the time.
        finalAnswer =
            AnswerFrame(declineCode.empty() ? ApprovalText(approval, faults.approvalLength)
                                            : DeclineText(declineCode));
        finalAnswerAt = Clock::now() + customerTime;
        break;
      case RegisterRequest::Other: break;
    }
    return reply;
  }

  // A frame the terminal sends, with the faults that are due. Called under the state lock.
  std::string AnswerFrame(const std::string& text) {
    std::string out;
    if (TerminalFaults::Take(faults.overlongBefore))
      out = TerminalFrame(std::string(kOverlongTextSize, '1'));
    std::string frame = TerminalFrame(text);
    // Changed after framing, since a frame built from altered text would get a matching check.
    if (TerminalFaults::Take(faults.badCheckAnswers))
      frame.back() = static_cast<char>(frame.back() ^ 0x01);
    return out + frame;
  }

  // The predicate runs with the mutex held, so it must not lock it again. It is tested before
  // sleeping too: a condition already met returns true at once.
  template <class Predicate>
  bool WaitFor(std::chrono::milliseconds timeout, Predicate done) const {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, timeout, done);
  }

  const std::unique_ptr<EmulatorLine> line;
  // Atomic because the session loop reads it without the mutex.
  std::atomic<bool> stop{false};
  std::thread thread;

  // Guards the settings, the pending answer, the records and the counters below.
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  ApprovalData approval;
  std::string declineCode;  // empty: approve
  std::chrono::milliseconds customerTime{0};
  TerminalFaults faults;
  std::optional<std::string> finalAnswer;
  Clock::time_point finalAnswerAt;
  std::vector<ReceivedFrame> records;
  size_t handled = 0;
  int acks = 0;
  int bad = 0;
};

CardTerminalEmulator::CardTerminalEmulator(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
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

void CardTerminalEmulator::ApproveWith(ApprovalData data) {
  impl_->Update([&] {
    impl_->approval = std::move(data);
    // A code left from DeclineWith would still win over the new approval data.
    impl_->declineCode.clear();
  });
}

// An empty code brings approvals back.
void CardTerminalEmulator::DeclineWith(std::string code) {
  impl_->Update([&] { impl_->declineCode = std::move(code); });
}

void CardTerminalEmulator::setCustomerTime(std::chrono::milliseconds time) {
  impl_->Update([&] { impl_->customerTime = time; });
}

void CardTerminalEmulator::setApprovalTextLength(size_t length) {
  impl_->Update([&] { impl_->faults.approvalLength = length; });
}

void CardTerminalEmulator::NakNext(int n) {
  impl_->Update([&] { impl_->faults.nakFrames = n; });
}

void CardTerminalEmulator::SilentNext(int n) {
  impl_->Update([&] { impl_->faults.silentFrames = n; });
}

void CardTerminalEmulator::setSilent(bool on) {
  impl_->Update([&] { impl_->faults.silent = on; });
}

void CardTerminalEmulator::setSilentAfterPoll(bool on) {
  impl_->Update([&] { impl_->faults.silentAfterPoll = on; });
}

void CardTerminalEmulator::setApprovalOnPoll(bool on) {
  impl_->Update([&] { impl_->faults.approvalOnPoll = on; });
}

void CardTerminalEmulator::BadCheckNext(int n) {
  impl_->Update([&] { impl_->faults.badCheckAnswers = n; });
}

void CardTerminalEmulator::OverlongBeforeNext(int n) {
  impl_->Update([&] { impl_->faults.overlongBefore = n; });
}

// Goes out from the caller's thread as given, with no framing or faults, and is not ordered
// against the session's own writes.
void CardTerminalEmulator::SendRaw(const std::string& bytes) { impl_->line->Write(bytes); }

std::vector<ReceivedFrame> CardTerminalEmulator::frames() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->records;
}

// Clears only the records; the handled count goes on. After three handled frames, a clear and one
// more, WaitForFrames needs 1 but WaitForHandledFrames needs 4.
void CardTerminalEmulator::ClearFrames() {
  std::lock_guard lock(impl_->mutex);
  impl_->records.clear();
}

bool CardTerminalEmulator::WaitForFrames(size_t count, std::chrono::milliseconds timeout) const {
  return impl_->WaitFor(timeout, [&] { return impl_->records.size() >= count; });
}

bool CardTerminalEmulator::WaitForHandledFrames(size_t count,
                                                std::chrono::milliseconds timeout) const {
  return impl_->WaitFor(timeout, [&] { return impl_->handled >= count; });
}

int CardTerminalEmulator::acknowledgements() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->acks;
}

bool CardTerminalEmulator::WaitForAcknowledgements(int count,
                                                   std::chrono::milliseconds timeout) const {
  return impl_->WaitFor(timeout, [&] { return impl_->acks >= count; });
}

int CardTerminalEmulator::badFrames() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->bad;
}

}  // namespace tovrin::emu
