#pragma once
// The card terminal's messages: building the console's two frames, reading the terminal's
// answers (kind, decline code, the fields of an approval) strictly within the frame's
// text, the decline texts, and the masked form of a card number for print.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/rx_frame.h"

namespace tovrin::pos {

// The XOR of `size` bytes.
uint8_t PosCheckByte(const uint8_t* data, size_t size);
// Writes the ETX at `position` and the check byte after it (the XOR of the bytes from
// position 1 up to the ETX); the caller has put STX at 0 and the text at 1 to position - 1.
// Returns position + 2, the frame's length.
size_t PosAppendTrailer(uint8_t* buffer, size_t position);
// STX, the text, ETX and the check byte.
std::vector<uint8_t> PosFrame(std::string_view text);

// Start of a payment.
inline constexpr std::string_view kPollText = "1010000";
// The amount to charge: "4010000", the amount as "%06ld", "0001".
std::string PosAmountText(int32_t stotinki);

// The text between STX and ETX of a received frame; empty for a single ACK or NAK.
std::string_view PosFrameText(const RxFrame& frame);
// The character at position 1 (the answer's kind: '2', '3', '5'); 0 when there is none.
char PosAnswerKind(const RxFrame& frame);

// The decline code at positions 8 and 9, two hexadecimal digits; none when the frame is
// shorter or a character is no hexadecimal digit.
std::optional<int> PosDeclineCode(const RxFrame& frame);
// The text of a decline code; "Unknown message" for any code not in the table.
const char* PosResponseText(std::optional<int> code);

// What an approved payment hands back.
struct PosResult {
  std::string cardNumber;       // positions 8 to 30, cut at the first zero byte
  std::string terminalId;       // positions 31 to 36
  std::string referenceFirst;   // positions 37 to 40
  std::string referenceSecond;  // positions 41 to 48
  // Overwrites the texts before it empties them, so no card number stays in memory.
  void clear();
};
// The fields of an approval; a field the frame's text does not reach is shorter or empty.
PosResult PosReadApproval(const RxFrame& frame);

// Every character but the last four replaced by "*".
std::string MaskCardNumber(std::string_view cardNumber);

}  // namespace tovrin::pos
