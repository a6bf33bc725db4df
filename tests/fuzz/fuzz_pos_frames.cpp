// Any byte stream through the card terminal's parser; every record it yields must be a
// single ACK or NAK, or a whole frame with its right check byte, and every reader of an
// answer must stay within the frame's text.
#include <cstddef>
#include <cstdint>

#include "console/pos/pos_frame_parser.h"
#include "console/pos/pos_messages.h"

namespace {

using namespace tovrin::pos;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckRecord(const tovrin::RxFrame& record) {
  Check(record.length >= 1 && record.length <= tovrin::kRxFrameSize);
  for (size_t i = record.length; i < tovrin::kRxFrameSize; ++i) Check(record.bytes[i] == 0);
  if (record.word == 0) {
    Check(record.length == 1 && (record.bytes[0] == kAck || record.bytes[0] == kNak));
    Check(PosFrameText(record).empty());
    return;
  }
  Check(record.length == record.word + 1u && record.bytes[0] == kStx);
  Check(record.bytes[record.word - 1] == kEtx);
  Check(PosCheckByte(record.bytes.data() + 1, record.word - 1u) == record.bytes[record.word]);

  const auto text = PosFrameText(record);
  Check(text.size() == record.word - 2u);
  if (const auto code = PosDeclineCode(record))
    Check(*code >= 0 && *code <= 0xFF && text.size() >= 9);
  Check(PosResponseText(PosDeclineCode(record)) != nullptr);
  PosResult result = PosReadApproval(record);
  const size_t fields = result.cardNumber.size() + result.terminalId.size() +
                        result.referenceFirst.size() + result.referenceSecond.size();
  Check(fields <= text.size() && result.cardNumber.size() <= 23 && result.terminalId.size() <= 6 &&
        result.referenceFirst.size() <= 4 && result.referenceSecond.size() <= 8);
  Check(MaskCardNumber(result.cardNumber).size() == result.cardNumber.size());
  result.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PosFrameParser parser;
  for (size_t i = 0; i < size; ++i)
    if (parser.Feed(data[i])) CheckRecord(parser.message());
  return 0;
}
