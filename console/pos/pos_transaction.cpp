/*
 * Takes one payment through the poll, the first answer, the amount and the final answer, reusing
 * one `answer` record throughout. A failed poll gives NoLink, and a failure from there until the
 * amount is acknowledged gives CommError; after that the kind of the record in `answer` decides
 * between decline, approval and "UNKNOWN ERROR".
 */
#include "console/pos/pos_transaction.h"

#include <chrono>
#include <vector>

#include "console/pos/pos_link.h"

namespace tovrin::pos {

namespace {
using namespace std::chrono_literals;
constexpr auto kAckWait = 500ms;
constexpr auto kFirstAnswerWait = 5000ms;

int Send(std::string_view text, RxFrame& answer) {
  const std::vector<uint8_t> frame = PosFrame(text);
  return PosSendAndWaitAck(frame.data(), frame.size(), kAckWait, answer);
}

PosOutcome Failed(PosOutcome::Message message) {
  PosOutcome outcome;
  outcome.message = message;
  return outcome;
}

PosOutcome WithResultText(std::string text) {
  PosOutcome outcome;
  outcome.resultText = std::move(text);
  return outcome;
}

PosOutcome Decline(const RxFrame& answer) {
  return WithResultText(PosResponseText(PosDeclineCode(answer)));
}
}  // namespace

PosOutcome PosTransaction(int32_t stotinki) {
  RxFrame answer;
  if (Send(kPollText, answer) != kSuccess) return Failed(PosOutcome::Message::NoLink);
  if (PosWaitFrame(answer, kFirstAnswerWait) != kSuccess)
    return Failed(PosOutcome::Message::CommError);
  switch (PosAnswerKind(answer)) {
    case '2': return Decline(answer);
    case '3': break;
    default: return WithResultText("UNKNOWN ERROR");
  }

  if (Send(PosAmountText(stotinki), answer) != kSuccess)
    return Failed(PosOutcome::Message::CommError);
  // The customer works at the terminal meanwhile. A wait that fails leaves the record of
  // the amount's acknowledgement to be examined.
  PosWaitFrame(answer, std::nullopt);
  // If the wait failed after a bare ACK, that ACK is still in `answer`; its kind is 0, so it ends
  // in the default.
  switch (PosAnswerKind(answer)) {
    case '2': return Decline(answer);
    case '5': {
      PosOutcome outcome = WithResultText("");
      outcome.approved = true;
      outcome.result = PosReadApproval(answer);
      return outcome;
    }
    default: return WithResultText("UNKNOWN ERROR");
  }
}

}  // namespace tovrin::pos
