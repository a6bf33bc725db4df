/*
 * Sorts the register's texts by how they begin and composes the terminal's answers as a fixed head
 * followed by fields. An approval's fields have fixed widths, so each one stands at the same place
 * whatever its value.
 */
#include "terminal_messages.h"

namespace tovrin::emu {

namespace {
// Each message starts with its kind and six digits the terminal always sends as "010000".
constexpr std::string_view kStartPayment = "1010000";
constexpr char kAmountKind = '4';
constexpr std::string_view kReadyHead = "3010000";
constexpr std::string_view kApprovalHead = "5010000";
constexpr std::string_view kDeclineHead = "2010000";

// The widths of an approval's fields.
constexpr size_t kCardNumberWidth = 23;
constexpr size_t kTerminalIdWidth = 6;
constexpr size_t kReferenceFirstWidth = 4;
constexpr size_t kReferenceSecondWidth = 8;

std::string Fixed(std::string text, size_t width, char pad) {
  text.resize(width, pad);
  return text;
}
}  // namespace

RegisterRequest RequestOf(std::string_view text) {
  // substr stops at the end of a shorter text, which then simply compares unequal.
  if (text.substr(0, kStartPayment.size()) == kStartPayment) return RegisterRequest::StartPayment;
  if (!text.empty() && text.front() == kAmountKind) return RegisterRequest::Amount;
  return RegisterRequest::Other;
}

std::string ReadyForAmountText() { return std::string(kReadyHead); }

std::string ApprovalText(const ApprovalData& data, size_t length) {
  // The whole approval is 7 + 23 + 6 + 4 + 8 = 48 characters, with the terminal at index 30 and
  // the reference at 36.
  std::string text = std::string(kApprovalHead) + Fixed(data.cardNumber, kCardNumberWidth, '\0') +
                     Fixed(data.terminalId, kTerminalIdWidth, ' ') +
                     Fixed(data.referenceFirst, kReferenceFirstWidth, ' ') +
                     Fixed(data.referenceSecond, kReferenceSecondWidth, ' ');
  if (length > 0 && length < text.size()) text.resize(length);
  return text;
}

std::string DeclineText(std::string_view code) {
  // The head fills positions 1 to 7, so the code starts at 8; its length is not checked here.
  return std::string(kDeclineHead) + std::string(code);
}

}  // namespace tovrin::emu
