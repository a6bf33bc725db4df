/*
 * Plays the printer in memory: each command byte picks a handler from a table, and the handler
 * reads and changes one shared state. The handler's answer and the state it leaves are then turned
 * into status bytes, paper lines and the reply. The table is built once from the command families,
 * while the state lives as long as the closure that holds it.
 */
#include "tools/printer-emulator/printer_model.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "printer_model_command.h"
#include "printer_model_state.h"
#include "printer_model_text.h"

namespace tovrin::emu {

namespace {

using model::CommandFn;
using model::PrinterState;
using model::Refusal;

using HandlerTable = std::array<CommandFn, 256>;

HandlerTable BuildHandlerTable() {
  HandlerTable table{};
  for (const auto family :
       {model::DisplayCommands(), model::ReceiptCommands(), model::SetupCommands(),
        model::QueryCommands(), model::ReportCommands(), model::ProgrammingCommands(),
        model::ArticleCommands(), model::TableCommands(), model::JournalCommands()})
    for (const model::CommandEntry& entry : family) {
      // The table starts out all null, so a filled slot here means that two entries claim the same
      // byte.
      assert(!table[entry.command] && "one handler per command byte");
      table[entry.command] = entry.handler;
    }
  return table;
}

const HandlerTable& Handlers() {
  static const HandlerTable table = BuildHandlerTable();
  return table;
}

// Status bits as the printer sets them: S0 errors, S1 refusals, S2 receipt state,
// S3 error code (none), S4 fiscal memory, S5 fiscal state. Bit 7 is always set.
StatusBytes ComposeStatus(const PrinterState& state, Refusal refusal) {
  StatusBytes status{};
  // Every refusal raises this general error bit beside its own: a syntax refusal leaves S0 at
  // 0xA1, counting bit 7 set below.
  if (refusal != Refusal::kNone) status[0] |= 0x20;
  switch (refusal) {
    case Refusal::kSyntax: status[0] |= 0x01; break;
    case Refusal::kInvalidCommand: status[0] |= 0x02; break;
    case Refusal::kNotAllowed: status[1] |= 0x02; break;
    case Refusal::kWrongPassword: status[1] |= 0x40; break;
    case Refusal::kOverflow: status[1] |= 0x01; break;
    case Refusal::kNone: break;
  }
  if (state.receipt.kind == model::Receipt::Kind::kNonFiscal) status[2] |= 0x20;
  if (state.receipt.kind == model::Receipt::Kind::kFiscal) status[2] |= 0x08;
  // Full is tested first, so the two bits exclude each other: the lower one covers just the last
  // 50 records before the limit.
  const auto records = static_cast<int>(state.closures.size());
  if (records >= model::kFiscalMemoryRecords)
    status[4] |= 0x10;
  else if (records >= model::kFiscalMemoryRecords - 50)
    status[4] |= 0x08;
  status[5] |= 0x20 | 0x10 | 0x02;  // memory ready, tax rates set, memory formatted
  if (state.identity.fiscal) status[5] |= 0x08;
  // With bit 7 set, no status byte can equal the frame's 01, 03, 04 or 05 marks.
  for (uint8_t& byte : status) byte |= 0x80;
  return status;
}

// Local time encoded as if it were UTC: at UTC+2 the result is 7200 seconds ahead of time(). Split
// it with gmtime; localtime would add the offset twice.
std::time_t LocalWallClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return timegm(&local);
}

// Hands the paper what one command printed: the lines it added to the journal (a day
// report empties the journal, then nothing was added), then its report.
void FeedPaper(const PaperFeed& paper, const PrinterState& state, size_t journalBefore,
               const model::Answer& answer) {
  const std::vector<std::string>& journal = state.journal.lines;
  for (size_t i = std::min(journalBefore, journal.size()); i < journal.size(); ++i)
    paper(model::PrinterTextToUtf8(state.codePage, journal[i]));
  for (const std::string& line : answer.reportLines)
    paper(model::PrinterTextToUtf8(state.codePage, line));
}

}  // namespace

std::string PrinterModelOptionsFault(const PrinterModelOptions& options) {
  if (!ModelIsOffered(options.model)) return "the model is not one of 4, 5, 7 and 8";
  if (options.restaurant && !ModelHasRestaurantMode(options.model))
    return "the restaurant variant exists only for models 4 and 5";
  return {};
}

// Does not check the options itself; PrinterModelOptionsFault does that. Copies of the closure
// share one state.
CommandHandler MakePrinterModelHandler(PrinterModelOptions options) {
  auto state = std::make_shared<PrinterState>(
      options.clock ? std::move(options.clock) : PrinterClock(LocalWallClock), options.model,
      options.restaurant);
  return [state, paper = std::move(options.paper)](uint8_t command, const std::string& data,
                                                   StatusBytes& status) {
    const CommandFn handler = Handlers()[command];
    const size_t journalBefore = state->journal.lines.size();
    model::Answer answer =
        handler ? handler(*state, data) : model::Refuse(Refusal::kInvalidCommand);
    // Composed after the handler ran, so a command that opens a receipt already reports it open.
    status = ComposeStatus(*state, answer.refusal);
    // Must come before the reply, which moves the report lines out of the answer.
    if (paper) FeedPaper(paper, *state, journalBefore, answer);
    return Reply{std::move(answer.data), std::move(answer.reportLines), false};
  };
}

}  // namespace tovrin::emu
