#pragma once
// The payment dialogue's texts as the terminal knows them: which request the cash register
// sent, and the terminal's answers (ready for the amount, approval, decline).
#include <cstddef>
#include <string>
#include <string_view>

namespace tovrin::emu {

// The fields an approval carries; each is cut or padded to its place in the frame.
struct ApprovalData {
  std::string cardNumber = "4000001234567899";  // up to 23 characters, padded with zero bytes
  std::string terminalId = "T00001";            // 6
  std::string referenceFirst = "0001";          // 4
  std::string referenceSecond = "00000042";     // 8
};

enum class RegisterRequest { StartPayment, Amount, Other };
RegisterRequest RequestOf(std::string_view text);

std::string ReadyForAmountText();
// The approval, cut to `length` characters when that is not 0 and shorter than it.
std::string ApprovalText(const ApprovalData& data, size_t length = 0);
// A decline: its two code characters follow the head at positions 8 and 9.
std::string DeclineText(std::string_view code);

}  // namespace tovrin::emu
