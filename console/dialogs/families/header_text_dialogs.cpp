/*
 * Builds the dialogs that write and read the receipt's header lines and numbered texts, and those
 * that set the print options, fonts and global options. A line typed by the user goes through
 * MapHeaderLine twice: readyToSend uses it to refuse a bad line, then runCommand uses it to choose
 * between the header call and the text call. That order matters, because runCommand does not check
 * the mapping again. A read leaves its answer in the call object, from which fillOutputs shows it.
 * Print options and fonts are table rows, each a list of fields and one driver call.
 */
#include "console/dialogs/families/header_text_dialogs.h"

#include "console/dialogs/families/simple_dialogs.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {

constexpr uint32_t kHeaderLines = 10;
// The prompt in HeaderLineAccepted spells this limit out, so the two must change together.
constexpr uint32_t kLastLine = 20;
constexpr int16_t kFirstLineText = 50;

// The line check of both header dialogs; the prompt tells the user the range.
bool HeaderLineAccepted(CommandDialog& dialog, uint32_t line) {
  // Tests the same mapping that runCommand dereferences, so the two cannot disagree about the
  // range.
  if (MapHeaderLine(line)) return true;
  dialog.services().messageBox(QStringLiteral("Please enter LINE between 1 and 20!"),
                               UiServices::Icon::Warning, UiServices::Buttons::Ok);
  return false;
}

// The driver takes signed 16-bit numbers, and a value above 32767 would turn negative here. The
// callers pass numbers typed into a Positive16Field.
int16_t AsParameter(uint32_t number) { return static_cast<int16_t>(number); }

}  // namespace

std::optional<HeaderLine> MapHeaderLine(uint32_t line) {
  // Zero must be refused before the subtraction below, where the unsigned value would wrap around.
  if (line < 1 || line > kLastLine) return std::nullopt;
  if (line <= kHeaderLines) return HeaderLine{false, static_cast<int16_t>(line - 1)};
  return HeaderLine{true, static_cast<int16_t>(kFirstLineText + line - kHeaderLines - 1)};
}

// --- header lines ---

CSetHeaderFooterDlg::CSetHeaderFooterDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Установяване на клише"), DialogTexts::Kept) {
  declare({
      {kLine, Unsigned, QStringLiteral("Ред"), 1u, 6},
      {kText, Text, QStringLiteral("Текст"), QString(), kPrinterLineChars},
  });
}

bool CSetHeaderFooterDlg::readyToSend() { return HeaderLineAccepted(*this, unsignedInt(kLine)); }

int32_t CSetHeaderFooterDlg::runCommand(CommandCall&) {
  // Relies on readyToSend having refused each line that has no mapping; an empty optional must not
  // be dereferenced.
  const HeaderLine line = *MapHeaderLine(unsignedInt(kLine));
  return line.isText ? driver().SetText(line.number, text(kText))
                     : driver().SetHeaderFooter(line.number, text(kText));
}

// One class serves two dialogs: the reads argument chooses the caption, the number field, the
// range check and the driver call.
CGetHeaderDlg::CGetHeaderDlg(const DialogContext& context, Reads reads)
    : CommandDialog(context,
                    reads == Reads::NumberedText
                        ? UiText(ui_text::TextProgramming)
                        : QStringLiteral("Информация за заглавието на бона"),
                    DialogTexts::Kept, reads == Reads::NumberedText ? OutputsOnlyAfterOk : 0u),
      reads_(reads) {
  // Both forms give the number field the same id, so the other methods read kLine either way. The
  // label id lets onOpen rename the field.
  declare({
      reads == Reads::NumberedText
          ? Positive16Field(kLine, QStringLiteral("Ред"), 0).withLabelId(kLineLabel)
          : ControlSpec(kLine, Unsigned, QStringLiteral("Ред"), 1u, 6).withLabelId(kLineLabel),
      GroupHeading(kData, QStringLiteral("Данни")),
      ControlSpec(kText, Text, QStringLiteral("Текст"), QString(), kPrinterLineChars)
          .withFlags(ReadOnly),
  });
}

void CGetHeaderDlg::onOpen() {
  if (reads_ != Reads::NumberedText) return;
  setCaption(kLineLabel, QStringLiteral("Номер"));
}

bool CGetHeaderDlg::readyToSend() {
  // A text number is not mapped, so the 1 to 20 limit does not apply to it.
  return reads_ == Reads::NumberedText || HeaderLineAccepted(*this, unsignedInt(kLine));
}

int32_t CGetHeaderDlg::runCommand(CommandCall& call) {
  // The same input means different things in the two forms: 12 reads text 12 here, but text 51
  // through the mapping below.
  if (reads_ == Reads::NumberedText)
    return driver().GetText(AsParameter(unsignedInt(kLine)), call.outText());
  const HeaderLine line = *MapHeaderLine(unsignedInt(kLine));
  return line.isText ? driver().GetText(line.number, call.outText())
                     : driver().GetHeader(line.number, call.outText());
}

// The whole answer, commas included.
void CGetHeaderDlg::fillOutputs(const CommandCall& call) { setText(kText, call.answer()); }

// --- numbered texts ---

CSetTextDlg::CSetTextDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::TextProgramming), DialogTexts::SetOnOpening) {
  declare({
      Positive16Field(kNumber, UiText(ui_text::Number), 0),
      {kText, Text, UiText(ui_text::Text), QString(), kPrinterLineChars},
  });
}

void CSetTextDlg::onOpen() {
  setCaption(kNumber, UiText(ui_text::Number));
  setCaption(kText, UiText(ui_text::Text));
}

int32_t CSetTextDlg::runCommand(CommandCall&) {
  return driver().SetText(AsParameter(unsignedInt(kNumber)), text(kText));
}

// --- print options, fonts, global options ---

void RegisterPrintOptionRows(DialogRegistry& registry) {
  using P = PrintOptionsRow;
  using F = FontsRow;
  // The small size must stay first: the SetFonts call adds 1 to the chosen index, so position
  // decides what is sent.
  const auto sizes = [](int small, int large) {
    return std::vector<Choice>{{small, QStringLiteral("Малък")}, {large, QStringLiteral("Голям")}};
  };
  RegisterSimpleDialogs(
      registry,
      {
          {.dialogClass = "CSetPrintOptionsDlg",
           .caption = QStringLiteral("Опции на печат"),
           .fields =
               {{P::kBlankAfterHeader, Check, QStringLiteral("Празен ред след HEADER"), false},
                {P::kBlankAfterBulstat, Check, QStringLiteral("Празен ред след БУЛСТАТ"), false},
                {P::kBlankAfterFooter, Check, QStringLiteral("Празен ред след FOOTER"), false},
                {P::kLineBeforeTotal, Check, QStringLiteral("Разделителна линия преди общата сума"),
                 false}},
           .call =
               [](CTovrinIfaceDriver& driver, const CommandDialog& d) {
                 // The four flags are told apart only by position, so their order must follow the
                 // driver's parameters.
                 return driver.SetPrintOptions(
                     Flag(d.checked(P::kBlankAfterHeader)), Flag(d.checked(P::kBlankAfterBulstat)),
                     Flag(d.checked(P::kBlankAfterFooter)), Flag(d.checked(P::kLineBeforeTotal)));
               }},
          {.dialogClass = "CSetFontsDlg",
           .caption = QStringLiteral("Установяване на шрифтове"),
           .fields = {ControlSpec(F::kReceiptFont, RadioGroup, QStringLiteral("Шрифт за бон"), -1)
                          .withChoices(sizes(F::kReceiptSmall, F::kReceiptLarge)),
                      ControlSpec(F::kJournalFont, RadioGroup, QStringLiteral("Шрифт за КЛ"), -1)
                          .withChoices(sizes(F::kJournalSmall, F::kJournalLarge))
                          .inColumn(1)},
           // No choice sends 0, "Малък" 1 and "Голям" 2.
           .call =
               [](CTovrinIfaceDriver& driver, const CommandDialog& d) {
                 return driver.SetFonts(static_cast<int16_t>(d.index(F::kReceiptFont) + 1),
                                        static_cast<int16_t>(d.index(F::kJournalFont) + 1));
               }},
      });
}

CSetGlobalOptionsDlg::CSetGlobalOptionsDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::GlobalOptions), DialogTexts::SetOnOpening) {
  declare({
      {kFuels, Check, UiText(ui_text::Fuels), false},
      {kCurrencies, Check, UiText(ui_text::Currencies), false},
  });
}

void CSetGlobalOptionsDlg::onOpen() {
  setCaption(kFuels, UiText(ui_text::Fuels));
  setCaption(kCurrencies, UiText(ui_text::Currencies));
}

int32_t CSetGlobalOptionsDlg::runCommand(CommandCall&) {
  // Packs both ticks into one number, fuels as bit 0 and currencies as bit 1: fuels alone sends 1,
  // currencies alone 2, both 3.
  return driver().SetGlobalOptions(
      static_cast<int16_t>((checked(kCurrencies) ? 2 : 0) + (checked(kFuels) ? 1 : 0)));
}
