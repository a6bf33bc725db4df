#include "console/pos/pos_frame_parser.h"

namespace tovrin::pos {

namespace {
constexpr uint16_t kLastPosition = kRxFrameSize - 1;
}

bool PosFrameParser::Complete(uint16_t lastPosition) {
  record_.word = lastPosition;
  record_.length = static_cast<uint16_t>(lastPosition + 1);
  state_ = State::Idle;
  return true;
}

bool PosFrameParser::Feed(uint8_t byte) {
  switch (state_) {
    case State::Idle:
      // Every message starts from a cleared record, so nothing of an older one shows.
      record_ = RxFrame{};
      record_.bytes[0] = byte;
      position_ = 0;
      check_ = 0;
      if (byte == kStx) {
        state_ = State::Text;
        return false;
      }
      if (byte == kAck || byte == kNak) return Complete(0);
      return false;

    case State::Text:
      if (position_ == kLastPosition) {  // no room left for the ETX and the check byte
        state_ = State::Idle;
        return false;
      }
      record_.bytes[++position_] = byte;
      check_ ^= byte;
      if (byte == kEtx) state_ = State::Check;
      return false;

    case State::Check:
      state_ = State::Idle;
      if (position_ == kLastPosition) return false;  // the check byte would not fit
      record_.bytes[++position_] = byte;
      if (byte != check_) return false;
      return Complete(position_);
  }
  return false;
}

}  // namespace tovrin::pos
