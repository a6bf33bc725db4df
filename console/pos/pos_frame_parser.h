#pragma once
// Turns the bytes from the card terminal into records: frames (STX text ETX check byte,
// the check byte being the XOR of everything after the STX up to the ETX) whose check byte
// is right, and single ACK and NAK bytes. A frame's record word holds the position of its
// check byte; a single byte's word is 0. Frames with a wrong check byte, and frames that do
// not fit in a record, are dropped. Pure: no port, no queue.
#include <cstdint>

#include "common/rx_frame.h"
#include "platform/serial/frame_parser.h"
#include "console/pos/pos_bytes.h"

namespace tovrin::pos {

class PosFrameParser final : public platform::FrameParser {
 public:
  enum class State { Idle, Text, Check };

  // Feeds one byte; true when it completed a record, which message() then holds until the
  // next Feed().
  bool Feed(uint8_t byte) override;
  const RxFrame& message() const override { return record_; }
  State state() const { return state_; }

 private:
  bool Complete(uint16_t lastPosition);

  RxFrame record_{};
  State state_ = State::Idle;
  uint16_t position_ = 0;
  uint8_t check_ = 0;
};

}  // namespace tovrin::pos
