// The customer display: two lines of text, nothing to read back.
#include "printer_model_command.h"
#include "printer_model_state.h"
#include "printer_model_text.h"

namespace tovrin::emu::model {

namespace {

Answer WithoutData(PrinterState&, std::string_view data) {
  return data.empty() ? Accept() : Refuse(Refusal::kSyntax);
}

Answer AnyText(PrinterState&, std::string_view) { return Accept(); }

// "line,text": the display has lines 0 to 2 (models count from 0 or from 1).
Answer TextOnLine(PrinterState&, std::string_view data) {
  const auto line = ParseInteger(TakeUntil(data, ','));
  if (!line || *line < 0 || *line > 2) return Refuse(Refusal::kSyntax);
  return Accept();
}

constexpr CommandEntry kCommands[] = {
    {0x21, WithoutData},                   // clear
    {0x23, AnyText},                       // lower line
    {0x2E, TextOnLine},  {0x2F, AnyText},  // upper line
    {0x3F, WithoutData},                   // date and time
    {0x64, AnyText},                       // free data
};

}  // namespace

std::span<const CommandEntry> DisplayCommands() { return kCommands; }

}  // namespace tovrin::emu::model
