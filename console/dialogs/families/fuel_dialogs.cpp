#include "console/dialogs/families/fuel_dialogs.h"

#include "console/dialogs/rules/answer_conventions.h"
#include "console/dialogs/frame/answer_layout.h"
#include "console/dialogs/frame/query_dialog.h"
#include "console/dialogs/rules/raw_record.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {
constexpr int16_t kFuelCommand = 170;
constexpr int16_t kFuelSaleCommand = 171;
constexpr int16_t kFuelProgrammingCommand = 181;

// The programming steps in the order of their radio buttons.
constexpr const char* kProgrammingSteps[] = {"S", "A", "E"};

QString Formatted(const char* format, const std::vector<RecordValue>& values) {
  return QString::fromStdString(FormatRecord(format, values));
}
}  // namespace

// --- the programming session ---

CFuelProgramModeDlg::CFuelProgramModeDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::FuelProgramMode), DialogTexts::SetOnOpening,
                    OutputsOnlyAfterOk) {
  declare({
      ControlSpec(kStep, RadioGroup, QString(), -1)
          .withChoices({{kStart, UiText(ui_text::BeginProgramming)},
                        {kAbort, UiText(ui_text::BeginProgramming + 1)},
                        {kEnd, UiText(ui_text::BeginProgramming + 2)}}),
      OutputBox(kFreeRecords, UiText(ui_text::FreeRecords), 10).withFlags(LabelAbove | NewBand),
  });
}

// Without a chosen step there is nothing to send, and nothing on screen changes.
bool CFuelProgramModeDlg::readyToSend() { return index(kStep) >= 0; }

int32_t CFuelProgramModeDlg::runCommand(CommandCall& call) {
  return driver().TestPrinter(kFuelProgrammingCommand,
                              QString::fromLatin1(kProgrammingSteps[index(kStep)]), call.outText());
}

void CFuelProgramModeDlg::fillOutputs(const CommandCall& call) {
  setText(kFreeRecords, call.answer());
}

// --- one fuel ---

namespace {
// A programming answer is its code alone; a read carries the whole record, whose number
// and date no box shows. The name comes last and takes the rest, commas included.
const AnswerLayout kProgramAnswer = {{CFuelProgramDlg::kCode}};
// clang-format off
const AnswerLayout kReadAnswer = {
    {CFuelProgramDlg::kCode},     {kSkippedField},
    {kSkippedField},              {CFuelProgramDlg::kTaxGroup},
    {CFuelProgramDlg::kPrice},    {CFuelProgramDlg::kQuantity},
    {CFuelProgramDlg::kTurnover}, {CFuelProgramDlg::kName, FieldShow::AsSent, false, ""},
};
// clang-format on
}  // namespace

CFuelProgramDlg::CFuelProgramDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::FuelProgram), DialogTexts::SetOnOpening) {
  declare({
      {kNumber, Unsigned, UiText(ui_text::Number), 0u, 8},
      {kTaxGroup, Text, UiText(ui_text::TaxGroup), QString(), 4},
      {kPrice, Text, UiText(ui_text::Price), QString(), 10},
      {kName, Text, UiText(ui_text::Name), QString(), 24},
      ControlSpec(kReadFuel, Check, UiText(ui_text::ReadFuels), false).inColumn(1),
      DataGroup(kDataGroup).withFlags(NewBand),
      OutputBox(kCode, UiText(ui_text::Code), 6),
      OutputBox(kTurnover, UiText(ui_text::Turnover), 14),
      OutputBox(kQuantity, UiText(ui_text::FuelQuantity), 14),
  });
  onClicked(kReadFuel, [this] { onReadFuelClicked(); });
}

// A read takes only the number: the record's own fields wait for its answer.
void CFuelProgramDlg::onReadFuelClicked() {
  const bool read = TickedOnScreen(*this, kReadFuel);
  for (int id : {kName, kTaxGroup, kPrice}) enableControl(id, !read);
}

bool CFuelProgramDlg::readyToSend() {
  if (reading() || !text(kName).isEmpty()) return true;
  services().messageBox(QStringLiteral("Enter Name"), UiServices::Icon::Warning);
  return false;
}

int32_t CFuelProgramDlg::runCommand(CommandCall& call) {
  const int64_t number = unsignedInt(kNumber);
  if (reading()) {
    for (int id : {kTaxGroup, kPrice, kName}) setText(id, {});  // filled by the answer
    return driver().TestPrinter(kFuelCommand, Formatted("R%lu", {number}), call.outText());
  }
  // The group goes as its first character; the price as the number the typed text
  // begins with.
  const QString record = Formatted(
      "P%c%lu,%05.2lf,%s", {text(kTaxGroup).toStdString(), number,
                            LeadingNumber(text(kPrice).toStdString()), text(kName).toStdString()});
  return driver().TestPrinter(kFuelCommand, record, call.outText());
}

void CFuelProgramDlg::fillOutputs(const CommandCall& call) {
  AnswerFields answer(call.answer());
  FillFromAnswer(*this, reading() ? kReadAnswer : kProgramAnswer, answer);
}

// --- fuel sale ---

CSaleFuelDlg::CSaleFuelDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::FuelSale), DialogTexts::SetOnOpening) {
  declare({
      {kNumber, Integer, UiText(ui_text::Number), 0, 8},
      {kQuantity, Number, UiText(ui_text::Quantity), 1.0, 10},
      {kPercent, Number, UiText(ui_text::DiscountSurcharge), 0.0, 10},
  });
}

// The quantity and the percentage go only when they are not 0; the printer's answer is
// not shown.
int32_t CSaleFuelDlg::runCommand(CommandCall& call) {
  QString sale = Formatted("%ld", {int64_t{integer(kNumber)}});
  if (const double quantity = number(kQuantity); quantity != 0)
    sale += Formatted("*%.3lf", {quantity});
  if (const double percent = number(kPercent); percent != 0)
    sale += Formatted(",%05.2lf", {percent});
  return driver().TestPrinter(kFuelSaleCommand, sale, call.outText());
}
