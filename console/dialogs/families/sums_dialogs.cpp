/*
 * Shows sums, rates and receipt data read from the printer. A constructor declares the boxes and
 * an answer layout, runCommand makes one driver call that writes into the call's output text, and
 * the layout then says which box gets which field of the answer. Dialogs with tax groups must set
 * these up through useTaxGroups before they declare their controls. Two dialogs go further: the
 * rates of a period check a leading code before they fill anything else, and the day information
 * changes its labels and boxes in restaurant mode.
 */
#include "console/dialogs/families/sums_dialogs.h"

#include "console/dialogs/rules/ui_texts.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {

// Rates show a negative value as stars; sums as sent.
TaxGroupFieldsSpec Groups(TaxGroupSet set, GroupZeroField zero, TaxGroupReading reading) {
  return TaxGroupsAtStandardIds(set, zero, reading, set == TaxGroupSet::Rates);
}

}  // namespace

// --- net sums of the day ---

CGetCurrentTaxesDlg::CGetCurrentTaxesDlg(const DialogContext& context)
    : QueryDialog(context, UiText(ui_text::CurrentTaxesInfo), DialogTexts::SetOnOpening) {
  // The groups come first because declare() takes the group 0 field and the block from them.
  TaxGroupFields& groups =
      useTaxGroups(Groups(TaxGroupSet::Sums, GroupZeroField::Always, TaxGroupReading::AllNine));
  declare(
      Joined({DataGroup(kData), groups.groupZeroField(0).withFlags(NewRow)}, groups.groupBlock()));
  // kTaxGroupBlock stands for the whole run of group fields at this place in the answer, so the
  // groups need no entries of their own.
  setAnswerLayout({{kTaxGroupBlock}});
}

int32_t CGetCurrentTaxesDlg::runCommand(CommandCall& call) {
  return driver().GetCurrentTaxes(call.outText());
}

// --- sums of the day ---

CGetCurrentSumsDlg::CGetCurrentSumsDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Информация за сумите за деня"), DialogTexts::Kept) {
  declare({
      DataGroup(kData),
      OutputBox(kGroupZeroSum, QStringLiteral("Сума група 0")),
      OutputBox(kCorrections, QStringLiteral("Сума корекции")),
      OutputBox(kCredit, QStringLiteral("Сума кредит")),
      OutputBox(kFiscalBons, QStringLiteral("Фиск. бонове")),
      OutputBox(kAllBons, QStringLiteral("Общо бонове")),
  });
  // Fields are matched by position, so this order is the order of the answer.
  setAnswerLayout({{kGroupZeroSum}, {kCorrections}, {kCredit}, {kFiscalBons}, {kAllBons}});
}

int32_t CGetCurrentSumsDlg::runCommand(CommandCall& call) {
  return driver().GetCurrentSums(call.outText());
}

// --- current tax rates ---

CGetCurrentTaxRatesDlg::CGetCurrentTaxRatesDlg(const DialogContext& context)
    : QueryDialog(context, UiText(ui_text::CurrentTaxRates), DialogTexts::SetOnOpening) {
  // Group 0 has no field among the rates, so the block is all that gets declared here.
  TaxGroupFields& groups =
      useTaxGroups(Groups(TaxGroupSet::Rates, GroupZeroField::None, TaxGroupReading::AllNine));
  declare(Joined({DataGroup(kData)}, groups.groupBlock()));
  setAnswerLayout({{kTaxGroupBlock}});
}

int32_t CGetCurrentTaxRatesDlg::runCommand(CommandCall& call) {
  return driver().GetCurrentTaxR(call.outText());
}

// --- tax rates of a period ---

CGetTaxRatesDlg::CGetTaxRatesDlg(const DialogContext& context)
    : QueryDialog(context, UiText(ui_text::GetTaxRates), DialogTexts::SetOnOpening),
      builtAt_(context.clock().time()) {
  TaxGroupFields& groups =
      useTaxGroups(Groups(TaxGroupSet::Rates, GroupZeroField::None, TaxGroupReading::ByVisibility));
  // Both pickers start on today, so a dialog run unchanged asks for a period of one day.
  const QDate today = context.clock().date();
  declare(Joined(
      {
          ControlSpec(kStart, DatePicker, UiText(ui_text::StartDate), today)
              .withLabelId(kStartLabel),
          ControlSpec(kEnd, DatePicker, UiText(ui_text::EndDate), today).withLabelId(kEndLabel),
          DataGroup(kData),
          OutputBox(kCode, UiText(ui_text::Code), 4).withFlags(NewRow | LabelAbove),
          OutputBox(kDate, UiText(ui_text::Date)).withFlags(LabelAbove).inColumn(1),
      },
      groups.groupBlock()));
  // The code box is missing from this layout because fillOutputs cuts the code off before the
  // layout is applied. The date follows the groups in the answer, though its box stands above
  // them.
  setAnswerLayout({{kTaxGroupBlock}, {kDate, FieldShow::PrinterDate}});
}

int32_t CGetTaxRatesDlg::runCommand(CommandCall& call) {
  // The pickers hold dates only, so the time of day kept from construction is added to both ends.
  // Choosing the same day twice therefore sends two equal moments.
  return driver().GetTaxRates(AutomationDate(QDateTime(date(kStart), builtAt_)),
                              AutomationDate(QDateTime(date(kEnd), builtAt_)), call.outText());
}

// Splits the one-character code from the rest, as it is joined to the first field without a
// separator. The rest is spread by the layout only after a "P"; with another code, or an empty
// answer, the code box is updated and the other boxes are left alone.
void CGetTaxRatesDlg::fillOutputs(const CommandCall& call) {
  const QString& answer = call.answer();
  const QString code = answer.left(1);
  setText(kCode, code);
  if (code != QLatin1String("P")) return;
  AnswerFields rest(answer.mid(1));
  fillFromAnswer(rest);
}

// --- last closure ---

CGetLastClosureDlg::CGetLastClosureDlg(const DialogContext& context)
    : QueryDialog(context, UiText(ui_text::LastClosureInfo), DialogTexts::SetOnOpening) {
  TaxGroupFields& groups = useTaxGroups(
      Groups(TaxGroupSet::Sums, GroupZeroField::Always, TaxGroupReading::ByVisibility));
  declare(Joined(
      {
          DataGroup(kData),
          OutputBox(kRecord, UiText(ui_text::FiscalRecord)).withFlags(NewRow | LabelAbove),
          OutputBox(kDate, UiText(ui_text::Date)).withFlags(LabelAbove).inColumn(1),
          groups.groupZeroField(2),
      },
      groups.groupBlock()));
  // The date is the last field of the answer although its box stands beside the record, so the
  // layout and the controls differ in order on purpose.
  setAnswerLayout({{kRecord}, {kTaxGroupBlock}, {kDate, FieldShow::PrinterDate}});
}

int32_t CGetLastClosureDlg::runCommand(CommandCall& call) {
  return driver().GetLastClosure(call.outText());
}

// --- further day information ---

namespace {
// Holds the labels of one box for both modes. The 0 in the first row is a filler that is not
// looked up, since onOpen starts at box 1.
struct DayInfoLabels {
  const char* plain;       // the template's label, restaurant mode off
  std::size_t restaurant;  // the fixed text set in the restaurant mode
};
// Boxes 1 to 6; the third row's labels are the template's in both modes.
constexpr DayInfoLabels kDayInfoLabels[] = {
    {"Брой", 0},
    {"Кредит", ui_text::Payment1},
    {"Дебитна карта", ui_text::Payment1 + 1},
    {"Чек", ui_text::Payment1 + 2},
    {"Текущ запис ФП", ui_text::Payment1 + 3},
    {"Последен бон", ui_text::VatAccount},
};
constexpr const char* kDayInfoThirdRow[] = {"Сума поръчки", "Текущ запис ФП", "Последен бон"};
}  // namespace

CGetDayInfoDlg::CGetDayInfoDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Допълнителна информация за деня"), DialogTexts::Kept) {
  // Controls and layout grow in the same loop, so box n keeps the answer's field n, the id
  // kFirstBox + n and the label id kFirstLabel + n.
  ControlList controls{DataGroup(kData)};
  AnswerLayout layout;
  for (int box = 0; box < 9; ++box) {
    const QString label =
        QString::fromUtf8(box < 6 ? kDayInfoLabels[box].plain : kDayInfoThirdRow[box - 6]);
    // The remainder by 3 gives the column: box 4 lands in column 1 of the second row, box 6 in
    // column 0 of the third.
    ControlSpec field =
        OutputBox(kFirstBox + box, label).withLabelId(kFirstLabel + box).inColumn(box % 3);
    if (box % 3 == 0) field = field.withFlags(NewRow);
    // The third row starts hidden, and its fields are skipped until onOpen shows it.
    if (box >= 6) field = field.withFlags(Hidden);
    controls.push_back(field);
    // The third row takes its fields only in the restaurant mode, where it is shown.
    layout.push_back({.id = kFirstBox + box, .onlyWhenShown = box >= 6});
  }
  declare(controls);
  setAnswerLayout(std::move(layout));
}

// Outside restaurant mode the dialog stays as declared, with six boxes. In restaurant mode boxes 1
// to 5 get other labels, and the third row appears.
void CGetDayInfoDlg::onOpen() {
  if (!g_restaurantMode) return;
  for (int box = 1; box < 6; ++box)
    setCaption(kFirstLabel + box, UiText(kDayInfoLabels[box].restaurant));
  // Box 6 also takes a fixed text here, while boxes 7 and 8 keep the labels they were declared
  // with.
  setCaption(kFirstLabel + 6, UiText(ui_text::OrdersSum));
  // Showing the boxes also lets them take their fields, as their layout entries carry
  // onlyWhenShown.
  for (int box = 6; box < 9; ++box) showControl(kFirstBox + box, true);
}

int32_t CGetDayInfoDlg::runCommand(CommandCall& call) {
  return driver().GetDayInfo(call.outText());
}

// --- the open receipt ---

CGetBonInfoDlg::CGetBonInfoDlg(const DialogContext& context)
    : QueryDialog(context, UiText(ui_text::BonInfo), DialogTexts::SetOnOpening) {
  TaxGroupFields& groups = useTaxGroups(
      Groups(TaxGroupSet::Sums, GroupZeroField::WithCapability, TaxGroupReading::ByVisibility));
  // The nested Joined puts the invoice boxes after the group block, which matches their place at
  // the end of the answer.
  declare(Joined(
      {
          DataGroup(kData),
          OutputBox(kCorrection, UiText(ui_text::Correction)).withFlags(NewRow | LabelAbove),
          groups.groupZeroField(1),
      },
      Joined(groups.groupBlock(),
             {
                 OutputBox(kInvoice, UiText(ui_text::Invoice)).withFlags(NewRow | LabelAbove),
                 OutputBox(kInvoiceNumber, UiText(ui_text::InvoiceNumber))
                     .withFlags(LabelAbove)
                     .inColumn(1),
             })));
  setAnswerLayout({{kCorrection}, {kTaxGroupBlock}, {kInvoice}, {kInvoiceNumber}});
}

int32_t CGetBonInfoDlg::runCommand(CommandCall& call) {
  return driver().GetBonInfo(call.outText());
}
