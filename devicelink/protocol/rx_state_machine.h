#pragma once
// Turns the received byte stream into whole messages: answer frames (0x01 .. 0x03) whose
// checksum is right, single NAK and SYN bytes, and report lines (0x1A text 0D 0A).
// Pure: no port, no queue; the reader feeds it byte by byte and queues what it yields.
#include <cstdint>

#include "common/rx_frame.h"

namespace tovrin::protocol {

class RxStateMachine {
 public:
  enum class State { Idle, Length, Body, ReportText, ReportEnd };

  // Feeds one byte; true when it completed a message, which message() then holds until
  // the next Feed().
  bool Feed(uint8_t byte);
  const RxFrame& message() const { return assembly_; }

  State state() const { return state_; }
  // The receive position: 0 until the first byte, never 0 afterwards.
  uint16_t index() const { return index_; }

 private:
  bool Complete(uint16_t length);
  void Drop() { state_ = State::Idle; }
  void Store(uint8_t byte) { assembly_.bytes[index_++] = byte; }

  RxFrame assembly_{};
  State state_ = State::Idle;
  uint16_t index_ = 0;
  uint32_t sum_ = 0;
  bool summing_ = false;
  bool completed_ = false;
};

}  // namespace tovrin::protocol
