/*
 * Builds the frames sent to the card terminal and takes its answers apart. PosFrame() wraps a text
 * in STX and the trailer from PosAppendTrailer(); on the way in, PosFrameText() checks the
 * record's bounds, and the kind, decline code and approval fields are all read from the text it
 * gives. Positions count from the STX as 0, so position p is index p - 1 in the text.
 */
#include "console/pos/pos_messages.h"

#include <algorithm>
#include <cstdio>

#include "common/hex_digits.h"
#include "console/pos/pos_frame_parser.h"

namespace tovrin::pos {

namespace {
struct FieldSpan {
  size_t first;
  size_t last;  // inclusive
};
constexpr FieldSpan kCardNumber{8, 30};
constexpr FieldSpan kTerminalId{31, 36};
constexpr FieldSpan kReferenceFirst{37, 40};
constexpr FieldSpan kReferenceSecond{41, 48};
constexpr size_t kDeclineCodePosition = 8;

// A field at fixed positions, taken only as far as the frame's text reaches and cut at the
// first zero byte.
std::string Field(const RxFrame& frame, FieldSpan span) {
  const std::string_view text = PosFrameText(frame);  // starts at position 1
  const size_t begin = span.first - 1;
  if (begin >= text.size()) return {};
  // substr() stops at the end of the text: with a text of 20 characters the card number gets
  // indices 7 to 19, 13 characters, and the later fields are empty.
  std::string_view field = text.substr(begin, span.last - span.first + 1);
  field = field.substr(0, field.find('\0'));
  return std::string(field);
}

void Wipe(std::string& text) {
  // clear() alone need not overwrite the characters, so they are zeroed while the length still
  // covers them.
  std::fill(text.begin(), text.end(), '\0');
  text.clear();
}
}  // namespace

uint8_t PosCheckByte(const uint8_t* data, size_t size) {
  uint8_t check = 0;
  for (size_t i = 0; i < size; ++i) check ^= data[i];
  return check;
}

size_t PosAppendTrailer(uint8_t* buffer, size_t position) {
  buffer[position] = kEtx;
  // The ETX must be in place first, as the check byte covers it: for "1010000" `position` is 8,
  // and the XOR of bytes 1 to 8 is 0x33.
  buffer[position + 1] = PosCheckByte(buffer + 1, position);
  return position + 2;
}

std::vector<uint8_t> PosFrame(std::string_view text) {
  std::vector<uint8_t> frame(text.size() + 3);
  frame[0] = kStx;
  std::copy(text.begin(), text.end(), frame.begin() + 1);
  PosAppendTrailer(frame.data(), text.size() + 1);
  return frame;
}

// Six digits are a minimum width: 1250 gives "40100000012500001", and an amount above 999999 makes
// the text longer.
std::string PosAmountText(int32_t stotinki) {
  char amount[16];
  std::snprintf(amount, sizeof amount, "%06ld", static_cast<long>(stotinki));
  return "4010000" + std::string(amount) + "0001";
}

std::string_view PosFrameText(const RxFrame& frame) {
  // A frame's word is the position of its check byte, the ETX stands just before it.
  if (frame.bytes[0] != kStx || frame.word < 2 || frame.word >= kRxFrameSize) return {};
  // The view points into `frame`, which must outlive it; the lower bound of 2 above keeps the
  // subtraction from wrapping.
  return std::string_view(reinterpret_cast<const char*>(frame.bytes.data()) + 1, frame.word - 2u);
}

char PosAnswerKind(const RxFrame& frame) {
  const std::string_view text = PosFrameText(frame);
  return text.empty() ? '\0' : text.front();
}

std::optional<int> PosDeclineCode(const RxFrame& frame) {
  const std::string_view text = PosFrameText(frame);
  const size_t first = kDeclineCodePosition - 1;
  if (text.size() < first + 2) return std::nullopt;
  const auto high = HexDigitOf(text[first]);
  const auto low = HexDigitOf(text[first + 1]);
  if (!high || !low) return std::nullopt;
  // "17" gives 1 * 16 + 7 = 23, the code for "Stop customer".
  return *high * 16 + *low;
}

const char* PosResponseText(std::optional<int> code) {
  switch (code.value_or(-1)) {
    case 7: return "Technical problem";
    case 8: return "Rejection by BORICA";
    case 13: return "Double operation";
    case 15: return "Technical problem Host";
    case 16: return "Unrecoverable problem";
    case 23: return "Stop customer";
    case 24: return "Time-out customer";
    case 48: return "Not credit card";
    case 128: return "Protocol problem from ECR detected";
    default: return "Unknown message";
  }
}

void PosResult::clear() {
  Wipe(cardNumber);
  Wipe(terminalId);
  Wipe(referenceFirst);
  Wipe(referenceSecond);
}

// Does not look at the answer's kind; the caller must have found '5' first.
PosResult PosReadApproval(const RxFrame& frame) {
  return {Field(frame, kCardNumber), Field(frame, kTerminalId), Field(frame, kReferenceFirst),
          Field(frame, kReferenceSecond)};
}

std::string MaskCardNumber(std::string_view cardNumber) {
  constexpr size_t kShown = 4;
  std::string masked(cardNumber);
  // 16 characters become 12 stars and the last four; four or fewer are returned unchanged.
  if (masked.size() > kShown) std::fill(masked.begin(), masked.end() - kShown, '*');
  return masked;
}

}  // namespace tovrin::pos
