#pragma once
// The payment dialogue with the card terminal over the open link: the poll, the amount,
// and the terminal's final answer, for which the customer may take as long as they need.
#include <cstdint>
#include <optional>
#include <string>

#include "console/pos/pos_messages.h"

namespace tovrin::pos {

struct PosOutcome {
  bool approved = false;
  // The console message to show: the terminal does not answer the poll, or the exchange
  // failed afterwards.
  enum class Message { None, NoLink, CommError } message = Message::None;
  // The result text for the status line, when one was set ("" after an approval).
  std::optional<std::string> resultText;
  PosResult result;  // the approval's fields; empty otherwise
};

// Runs one payment of `stotinki` on the open link. A cancel (PosCancelWaits) ends any
// wait, and the payment counts as not approved.
PosOutcome PosTransaction(int32_t stotinki);

}  // namespace tovrin::pos
