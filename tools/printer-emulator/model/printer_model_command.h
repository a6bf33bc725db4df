#pragma once
// What one command handler of the in-memory printer returns, and the table entry that
// binds it to its command byte.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::emu::model {

struct PrinterState;

// Why the printer refused a command; each sets its status bits and the general error.
enum class Refusal {
  kNone,
  kSyntax,          // malformed data or a value out of range
  kInvalidCommand,  // a command byte the printer does not know
  kNotAllowed,      // not allowed in the printer's present state
  kWrongPassword,
  kOverflow,  // a sum or a table would overflow
};

struct Answer {
  std::string data;                      // printer code page
  std::vector<std::string> reportLines;  // printed report, sent before the answer
  Refusal refusal = Refusal::kNone;
};

inline Answer Accept(std::string data = {}) { return Answer{std::move(data), {}, Refusal::kNone}; }
inline Answer Refuse(Refusal why) { return Answer{{}, {}, why}; }

using CommandFn = Answer (*)(PrinterState& state, std::string_view data);

struct CommandEntry {
  uint8_t command;
  CommandFn handler;
};

// One table per command family.
std::span<const CommandEntry> DisplayCommands();
std::span<const CommandEntry> ReceiptCommands();
std::span<const CommandEntry> SetupCommands();
std::span<const CommandEntry> QueryCommands();
std::span<const CommandEntry> ReportCommands();
std::span<const CommandEntry> ProgrammingCommands();
std::span<const CommandEntry> ArticleCommands();
std::span<const CommandEntry> TableCommands();
std::span<const CommandEntry> JournalCommands();

}  // namespace tovrin::emu::model
