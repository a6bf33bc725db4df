#include "rx_state_machine.h"

#include "checksum.h"

namespace tovrin::protocol {

namespace {
// SOH, LEN, then at least the four checksum characters before the ETX: anything shorter
// cannot carry a checksum and would make the check read before the frame.
constexpr uint16_t kMinEtxPosition = 6;
}  // namespace

bool RxStateMachine::Complete(uint16_t length) {
  assembly_.length = length;
  state_ = State::Idle;
  completed_ = true;
  return true;
}

bool RxStateMachine::Feed(uint8_t byte) {
  if (completed_) {  // the previous message was handed over: start from a clean record
    assembly_ = RxFrame{};
    completed_ = false;
  }
  switch (state_) {
    case State::Idle:
      assembly_.bytes[0] = byte;
      index_ = 1;
      sum_ = 0;
      summing_ = true;
      if (byte == kSoh)
        state_ = State::Length;
      else if (byte == kNak || byte == kSyn)
        return Complete(1);
      else if (byte == kReportStart)
        state_ = State::ReportText;
      return false;

    case State::Length:
      Store(byte);
      sum_ += byte;
      state_ = State::Body;
      return false;

    case State::Body:
      Store(byte);
      if (index_ >= kRxFrameSize) {
        Drop();
        return false;
      }
      if (summing_) {
        sum_ += byte;
        if (byte == kChecksumMark) summing_ = false;
      }
      if (byte != kEtx) return false;
      if (index_ - 1 >= kMinEtxPosition && VerifyChecksum(sum_, assembly_.bytes.data(), index_ - 1))
        return Complete(index_);
      Drop();
      return false;

    case State::ReportText:
      Store(byte);
      // The limit is tested before the line end so that the 0x0A still fits.
      if (index_ >= kRxFrameSize)
        Drop();
      else if (byte == 0x0D)
        state_ = State::ReportEnd;
      return false;

    case State::ReportEnd:
      if (byte != 0x0A) {
        Drop();  // the byte is lost with the line
        return false;
      }
      assembly_.bytes[index_] = byte;
      return Complete(static_cast<uint16_t>(index_ + 1));
  }
  return false;
}

}  // namespace tovrin::protocol
