#include "console/dialogs/families/clock_table_dialogs.h"

#include "console/dialogs/rules/ui_texts.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {
constexpr int16_t kCategoryCommand = 134;
constexpr int16_t kSystemParameterCommand = 150;
constexpr int16_t kPaymentRateCommand = 151;
}  // namespace

// --- clock ---

CSetDateTimeDlg::CSetDateTimeDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Настройка на датата и часа"), DialogTexts::Kept) {
  const QDateTime opened = now();  // both pickers keep it until the user changes them
  declare({
      {kDate, DatePicker, QStringLiteral("Дата"), opened.date()},
      {kTime, TimePicker, QStringLiteral("Час"), opened.time()},
  });
}

// The day of the date picker at the time of day of the time picker.
int32_t CSetDateTimeDlg::runCommand(CommandCall&) {
  return driver().SetDateTime(AutomationDate(QDateTime(date(kDate), time(kTime))));
}

// --- system parameters ---

CSystemParamDlg::CSystemParamDlg(const DialogContext& context)
    : RawCommandDialog(context, ProgramOrReadModes(UiText(ui_text::SystemParameters)),
                       DialogTexts::SetOnOpening, OutputsOnlyAfterOk) {
  using enum ControlRole;
  // Roles in the order of the modes: program, read.
  declareModes({
      {{kNumber, Unsigned, UiText(ui_text::Number), 0u, 8}},
      {{kValue, Text, UiText(ui_text::Value), QString(), 20}, {Input, Output}},
  });
  // The printer answers "number,value" to both, so a program shows the value it took.
  const AnswerLayout numberAndValue = {{kSkippedField}, {kValue}};
  declareCommands({
      {kProgram, kSystemParameterCommand, "P%u,%s", {kNumber, kValue}, numberAndValue},
      {kRead, kSystemParameterCommand, "R%u", {kNumber}, numberAndValue},
  });
}

// --- payment rates ---

CPaymentRateDlg::CPaymentRateDlg(const DialogContext& context)
    : RawCommandDialog(
          context,
          ReadOrProgramModes(UiText(ui_text::PaymentInfo), UiText(ui_text::PaymentProgramming)),
          DialogTexts::SetOnOpening) {
  using enum ControlRole;
  // Roles in the order of the modes: read, program.
  declareModes({
      {{kNumber, Text, UiText(ui_text::NumberColon), QString(), 8}},
      {{kName, Text, UiText(ui_text::NameColon), QString(), 24}, {Output, Input}},
      {{kRate, Text, UiText(ui_text::RateColon), QString(), 12}, {Output, Input}},
  });
  // The name runs to the tab, so a comma stays in it; a rate left empty goes as 1.000.
  declareCommands({
      {kRead,
       kPaymentRateCommand,
       "R%s",
       {kNumber},
       {{kNumber}, {kName, FieldShow::AsSent, false, "\t"}, {kRate}}},
      {kProgram, kPaymentRateCommand, "P%s,%s\t%s", {kNumber, kName, EmptyAs(kRate, "1.000")}, {}},
  });
}

// A read without a number asks for the rates in use.
QString CPaymentRateDlg::dataText(const RawCommand& raw) const {
  if (mode() == kRead && text(kNumber).isEmpty()) return QStringLiteral("U");
  return RawCommandDialog::dataText(raw);
}

// --- article categories (no menu item reaches them) ---

CCategoryDlg::CCategoryDlg(const DialogContext& context)
    : RawCommandDialog(context,
                       ReadOrProgramModes(QStringLiteral("Get Category Info"),
                                          QStringLiteral("Programming Category")),
                       DialogTexts::Kept) {
  using enum ControlRole;
  const auto field = [](int id, const char* label, int width = 12) {
    return ControlSpec(id, Text, QString::fromLatin1(label), QString(), width);
  };
  // Roles in the order of the modes: read, program.
  std::vector<ModeControl> controls = {
      {field(kCategory, "CategoryNo:", 8), {Input, Hidden}},
      {field(kIndex, "Index:", 8), {Output, Input}},
      {field(kName, "Name:", 24), {Output, Input}},
      {field(kCode, "Code:", 6), {Output}},
  };
  // Rows of sums: their label, then quantity and amount; read mode only.
  for (const auto& [label, caption] :
       {std::pair{kSaleLabel, "Sale:"}, {kPeriodLabel, "Period:"}, {kRefundLabel, "Refund:"}}) {
    controls.push_back({ControlSpec(label, Label, QString::fromLatin1(caption)).withFlags(NewBand),
                        {Input, Hidden}});
    controls.push_back({field(label + 1, "Quantity:").withFlags(SameRow), {Output, Hidden}});
    controls.push_back({field(label + 2, "Amount:").withFlags(SameRow), {Output, Hidden}});
  }
  declareModes(std::move(controls));
  // A read answer past its code only when the code is "P" (a category found); the name
  // runs to the line feed, so it may hold commas.
  declareCommands({
      {kRead,
       kCategoryCommand,
       "R%s",
       {kCategory},
       {{.id = kCode, .goOnOnlyIf = "P"},
        {kIndex},
        {kName, FieldShow::AsSent, false, "\n"},
        {kSaleQuantity},
        {kSaleAmount},
        {kPeriodQuantity},
        {kPeriodAmount},
        {kRefundQuantity, FieldShow::AsSent, true},
        {kRefundAmount, FieldShow::AsSent, true}}},
      {kProgram, kCategoryCommand, "P%s,%s", {kIndex, kName}, {{kCode}}},
  });
}

void CCategoryDlg::onOpen() {
  // The template's own English texts.
  setCaption(kExecuteId, QStringLiteral("OK"));
  setCaption(kCancelId, QStringLiteral("Cancel"));
  setCaption(kInfoId, QStringLiteral("Info"));
  setCaption(kAnswerLabelId, QStringLiteral("Answer"));
  setCaption(kStatusLabelId, QStringLiteral("Status"));
  if (mode() == kProgram) return;
  for (int id : {kPeriodLabel, kPeriodQuantity, kPeriodAmount})
    showControl(id, g_hasPeriodSums != 0);
  for (int id : {kRefundLabel, kRefundQuantity, kRefundAmount})
    showControl(id, g_hasRefundSums != 0);
}
