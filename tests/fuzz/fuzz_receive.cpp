// Any byte stream through the receive state machine; every message it yields goes through
// the answer parsers as an exact-size heap copy, so a read past the received bytes is
// caught. The raw input goes through the parsers too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "devicelink/protocol/answer_parse.h"
#include "devicelink/protocol/checksum.h"
#include "devicelink/protocol/device_code_page.h"
#include "devicelink/protocol/rx_state_machine.h"

namespace {

using namespace tovrin::protocol;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void ParseAnswer(const std::vector<uint8_t>& frame) {
  const auto status = ParseStatusBytes(frame);
  const std::string data = ExtractDataBytes(frame);
  Check(data.size() <= frame.size());
  Check(ConvertFromDevice(data).size() == data.size());
  if (status) Check(FindStatusSeparator(frame).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RxStateMachine machine;
  for (size_t i = 0; i < size; ++i) {
    const bool complete = machine.Feed(data[i]);
    Check(machine.index() != 0 && machine.index() <= tovrin::kRxFrameSize);
    if (!complete) continue;
    const tovrin::RxFrame& message = machine.message();
    Check(message.length >= 1 && message.length <= tovrin::kRxFrameSize);
    const std::vector<uint8_t> exact(message.bytes.begin(), message.bytes.begin() + message.length);
    switch (exact.front()) {
      case kSoh: Check(exact.back() == kEtx && exact.size() >= 7); break;
      case kNak:
      case kSyn: Check(exact.size() == 1); break;
      case kReportStart:
        Check(exact.size() >= 3 && exact[exact.size() - 2] == 0x0D && exact.back() == 0x0A);
        break;
      default: Check(false);
    }
    ParseAnswer(exact);
  }
  ParseAnswer(std::vector<uint8_t>(data, data + size));
  return 0;
}
