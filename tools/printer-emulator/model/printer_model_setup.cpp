// Printer set-up: header and footer, print options, texts, paper, drawer, logo, fonts,
// display initialisation and character tables.
#include "printer_model_command.h"
#include "printer_model_state.h"
#include "printer_model_text.h"

namespace tovrin::emu::model {

namespace {

constexpr size_t kMaxLineText = 42;
constexpr int kLogoRows = 96;
constexpr size_t kLogoRowBytes = 72;

// One command for several settings, told apart by the first character.
Answer HeaderAndOptions(PrinterState& state, std::string_view data) {
  if (data.empty()) return Refuse(Refusal::kSyntax);
  Settings& settings = state.settings;
  const char kind = data[0];
  data.remove_prefix(1);
  switch (kind) {
    case 'P':
      if (data.size() != 4 || data.find_first_not_of("01") != std::string_view::npos)
        return Refuse(Refusal::kSyntax);
      settings.printOptions = std::string(data);
      return Accept();
    case 'C':
    case 'L': {
      const auto flag = ParseFlag(data);
      if (!flag) return Refuse(Refusal::kSyntax);
      (kind == 'C' ? settings.autoCutter : settings.logo) = *flag;
      return Accept();
    }
    case 'I': {
      const auto line = ParseInteger(data);
      if (!InRange(line, 0, 9)) return Refuse(Refusal::kSyntax);
      return Accept(settings.headerLines[*line]);
    }
    default:
      if (kind < '0' || kind > '9' || data.size() > kMaxLineText) return Refuse(Refusal::kSyntax);
      settings.headerLines[kind - '0'] = std::string(data);
      return Accept();
  }
}

Answer AdvancePaper(PrinterState&, std::string_view data) {
  return InRange(ParseInteger(data), 0, 99) ? Accept() : Refuse(Refusal::kSyntax);
}

// Answers the cutter's result: "P" for a clean cut.
Answer CutPaper(PrinterState&, std::string_view data) {
  return data.empty() ? Accept("P") : Refuse(Refusal::kSyntax);
}

Answer OpenDrawer(PrinterState&, std::string_view data) {
  return data.empty() || InRange(ParseInteger(data), 1, 65535) ? Accept()
                                                               : Refuse(Refusal::kSyntax);
}

// "row,hex digits" of one logo row.
Answer LoadLogo(PrinterState&, std::string_view data) {
  const auto row = ParseInteger(TakeUntil(data, ','));
  if (!InRange(row, 0, kLogoRows - 1) || data.size() % 2 != 0 || data.size() > 2 * kLogoRowBytes ||
      !IsHexText(data))
    return Refuse(Refusal::kSyntax);
  return Accept();
}

Answer SetFonts(PrinterState& state, std::string_view data) {
  const auto receipt = ParseInteger(TakeUntil(data, ','));
  const auto journal = ParseInteger(data);
  if (!InRange(receipt, 1, 2) || !InRange(journal, 1, 2)) return Refuse(Refusal::kSyntax);
  state.settings.receiptFont = static_cast<int>(*receipt);
  state.settings.journalFont = static_cast<int>(*journal);
  return Accept();
}

// "P<number>,<text>" programs a numbered text, "R<number>" reads it.
Answer NumberedText(PrinterState& state, std::string_view data) {
  if (data.empty() || (data[0] != 'P' && data[0] != 'R')) return Refuse(Refusal::kSyntax);
  const bool program = data[0] == 'P';
  data.remove_prefix(1);
  const auto number = ParseInteger(program ? TakeUntil(data, ',') : data);
  if (!InRange(number, 0, 99) || data.size() > kMaxLineText) return Refuse(Refusal::kSyntax);
  auto& texts = state.settings.texts;
  if (program) {
    texts[static_cast<int>(*number)] = std::string(data);
    return Accept();
  }
  const auto found = texts.find(static_cast<int>(*number));
  return Accept(found == texts.end() ? std::string() : found->second);
}

Answer WithoutData(PrinterState&, std::string_view data) {
  return data.empty() ? Accept() : Refuse(Refusal::kSyntax);
}

// Display command data: "byte,byte[,hex digits]".
Answer DisplayCommandData(PrinterState&, std::string_view data) {
  const auto first = ParseInteger(TakeUntil(data, ','));
  const auto second = ParseInteger(TakeUntil(data, ','));
  if (!InRange(first, 0, 255) || !InRange(second, 0, 255) || data.size() % 2 != 0 ||
      !IsHexText(data))
    return Refuse(Refusal::kSyntax);
  return Accept();
}

// One quarter of a 128-byte character table: "80," (A0, C0, E0) and 64 hex digits.
Answer CharacterTablePart(PrinterState&, std::string_view data) {
  const std::string_view first = TakeUntil(data, ',');
  if ((first != "80" && first != "A0" && first != "C0" && first != "E0") || data.size() != 64 ||
      !IsHexText(data))
    return Refuse(Refusal::kSyntax);
  return Accept();
}

constexpr CommandEntry kCommands[] = {
    {0x2B, HeaderAndOptions},
    {0x2C, AdvancePaper},
    {0x2D, CutPaper},
    {0x6A, OpenDrawer},
    {0x73, LoadLogo},
    {0x84, CharacterTablePart},  // display conversion table
    {0x85, DisplayCommandData},
    {0x91, SetFonts},
    {0x95, NumberedText},
    {0x99, WithoutData},         // report file changed: nothing for the printer to do
    {0xA4, CharacterTablePart},  // external printer initialisation
    {0xA7, CharacterTablePart},  // printer code page
};

}  // namespace

std::span<const CommandEntry> SetupCommands() { return kCommands; }

}  // namespace tovrin::emu::model
