/*
 * These dialogs turn what the user typed into one printer command and, for the tables, spread the
 * printer's answer back over the boxes. Each constructor declares the controls, and the query
 * dialogs also set the order in which answer fields fill them; on Execute the frame calls
 * runCommand, whose result code it then shows. The clock goes through its own driver call, while
 * system parameters and payment rates build a text that starts with a letter for the action and
 * send it with TestPrinter. The category dialog hands its command number to its base class and
 * supplies only the text.
 */
#include "console/dialogs/clock_table_dialogs.h"

#include "console/dialogs/ui_texts.h"
#include "globals.h"
#include "tovrin_iface_driver.h"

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
  // One reading of the clock serves both pickers. Two readings around midnight could pair the old
  // day with the new time.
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
    : QueryDialog(context, UiText(ui_text::SystemParameters), DialogTexts::SetOnOpening,
                  OutputsOnlyAfterOk) {
  // When reading, the value box is read-only, which makes it an output that Execute resets. When
  // programming, it is the user's input.
  const bool reading = context.mode == kRead;
  ControlSpec value(kValue, Text, UiText(ui_text::Value), QString(), 20);
  declare({
      {kNumber, Unsigned, UiText(ui_text::Number), 0u, 8},
      reading ? value.withFlags(ReadOnly) : value,
  });
  // The printer answers "number,value" to both.
  setAnswerLayout({{kSkippedField}, {kValue}});
}

// Reading parameter 12 sends "R12"; programming it to 5 sends "P12,5". The number is formatted
// from its unsigned value, while the value goes as text, exactly as the box holds it.
int32_t CSystemParamDlg::runCommand(CommandCall& call) {
  const QString data = m_mode == kRead
                           ? QStringLiteral("R%1").arg(unsignedInt(kNumber))
                           : QStringLiteral("P%1,%2").arg(unsignedInt(kNumber)).arg(text(kValue));
  return driver().TestPrinter(kSystemParameterCommand, data, call.outText());
}

// --- payment rates ---

CPaymentRateDlg::CPaymentRateDlg(const DialogContext& context)
    : QueryDialog(context,
                  UiText(ModeOf(context.mode) == ReadProgramMode::Read
                             ? ui_text::PaymentInfo
                             : ui_text::PaymentProgramming),
                  DialogTexts::SetOnOpening) {
  using R = Role;
  // The two roles of a row stand for reading and programming, in that order. The number is typed
  // in both modes; name and rate are filled by the answer when reading and typed when programming.
  declare(ControlsFor(
      {
          {{kNumber, Text, UiText(ui_text::NumberColon), QString(), 8}, R::Input, R::Input},
          {{kName, Text, UiText(ui_text::NameColon), QString(), 24}, R::Output, R::Input},
          {{kRate, Text, UiText(ui_text::RateColon), QString(), 12}, R::Output, R::Input},
      },
      ModeOf(context.mode)));
  // The name runs to the tab, so a comma stays in it.
  if (ModeOf(context.mode) == ReadProgramMode::Read)
    setAnswerLayout({{kNumber}, {kName, FieldShow::AsSent, false, "\t"}, {kRate}});
}

int32_t CPaymentRateDlg::runCommand(CommandCall& call) {
  QString data;
  if (ModeOf(m_mode) == ReadProgramMode::Program) {
    // The tab closes the name here just as it does in the reading layout, so a name such as "Card,
    // foreign" survives both ways. A comma in its place would break the name in two.
    const TextPiece pieces[] = {Lit("P"), Typed(kNumber), Lit(","), Typed(kName), Lit("\t"),
                                Typed(kRate, "1.000")};
    data = JoinAsTyped(*this, pieces);
  } else {
    // An empty number box is a query of its own, the bare "U". With 2 in the box the text is "R2".
    data = text(kNumber).isEmpty() ? QStringLiteral("U") : QStringLiteral("R") + text(kNumber);
  }
  return driver().TestPrinter(kPaymentRateCommand, data, call.outText());
}

// --- article categories (no menu item reaches them) ---

CCategoryDlg::CCategoryDlg(const DialogContext& context)
    : ReadProgramDialog(context, kCategoryCommand,
                        ModeOf(context.mode) == ReadProgramMode::Read
                            ? QStringLiteral("Get Category Info")
                            : QStringLiteral("Programming Category"),
                        DialogTexts::Kept) {
  using R = Role;
  const auto field = [](int id, const char* label, int width = 12) {
    return ControlSpec(id, Text, QString::fromLatin1(label), QString(), width);
  };
  // A row of sums: its label, then quantity and amount.
  const auto row = [&](int label, const char* caption) -> std::vector<ModedControl> {
    // The box ids are computed as label + 1 and label + 2, so in the enum each row's label,
    // quantity and amount must follow one another without a gap. setAnswer addresses the same
    // boxes by name and would miss them otherwise.
    return {
        {ControlSpec(label, Label, QString::fromLatin1(caption)).withFlags(NewBand), R::Input,
         R::Hidden},
        {field(label + 1, "Quantity:").inColumn(1), R::Output, R::Hidden},
        {field(label + 2, "Amount:").inColumn(2), R::Output, R::Hidden},
    };
  };
  std::vector<ModedControl> controls = {
      {field(kCategory, "CategoryNo:", 8), R::Input, R::Hidden},
      {field(kIndex, "Index:", 8), R::Output, R::Input},
      {field(kName, "Name:", 24), R::Output, R::Input},
      {field(kCode, "Code:", 6), R::Output, R::Output},
  };
  // The three rows are appended to the list before declare runs, so the dialog is still declared
  // in one call.
  for (const auto& [label, caption] :
       {std::pair{kSaleLabel, "Sale:"}, {kPeriodLabel, "Period:"}, {kRefundLabel, "Refund:"}}) {
    const auto sums = row(label, caption);
    controls.insert(controls.end(), sums.begin(), sums.end());
  }
  declare(ControlsFor(controls, mode()));
  // The fields are listed in answer order, not screen order. The name ends at the line feed, so it
  // may hold commas. The refund sums carry the flag that gives them an answer field only while
  // their row shows, so the visibility set in onOpen also decides how the answer is split.
  setAnswer(kCode,
            {{kIndex},
             {kName, FieldShow::AsSent, false, "\n"},
             {kSaleQuantity},
             {kSaleAmount},
             {kPeriodQuantity},
             {kPeriodAmount},
             {kRefundQuantity, FieldShow::AsSent, true},
             {kRefundAmount, FieldShow::AsSent, true}},
            {});
}

void CCategoryDlg::onOpen() {
  // The base class goes first, so the captions set below are the ones that stay.
  ReadProgramDialog::onOpen();
  // The template's own English texts.
  setCaption(kExecuteId, QStringLiteral("OK"));
  setCaption(kCancelId, QStringLiteral("Cancel"));
  setCaption(kInfoId, QStringLiteral("Info"));
  setCaption(kAnswerLabelId, QStringLiteral("Answer"));
  setCaption(kStatusLabelId, QStringLiteral("Status"));
  // Programming declares the rows of sums hidden; going on would let showControl bring them up on
  // a model that has them.
  if (mode() == ReadProgramMode::Program) return;
  for (int id : {kPeriodLabel, kPeriodQuantity, kPeriodAmount}) showControl(id, g_hasPeriodSums != 0);
  for (int id : {kRefundLabel, kRefundQuantity, kRefundAmount}) showControl(id, g_hasRefundSums != 0);
}

// Category 3 is read with "R3"; index 5 with the name Drinks is programmed with "P5,Drinks".
QString CCategoryDlg::dataText() const {
  if (mode() == ReadProgramMode::Program) {
    const TextPiece pieces[] = {Lit("P"), Typed(kIndex), Lit(","), Typed(kName)};
    return JoinAsTyped(*this, pieces);
  }
  return QStringLiteral("R") + text(kCategory);
}
