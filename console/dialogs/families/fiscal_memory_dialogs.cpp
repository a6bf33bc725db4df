/*
 * Queries the fiscal memory and spreads the answers over read-only boxes. The two information
 * dialogs share a base that builds the controls, links the option buttons to one handler and sets
 * one answer layout; each subclass adds its range inputs, its way of locking the "To" input and
 * its command. One calls GetFMInfo with record numbers, the other sends a raw command with dates
 * as text, and both answers pass through that same layout. The free-records dialog receives two
 * numbers and fills its boxes itself, while the closure status dialog has its text answer split by
 * a layout.
 */
#include "console/dialogs/families/fiscal_memory_dialogs.h"

#include "console/dialogs/rules/answer_conventions.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {

// The button ids follow from this count: with the first at 1061, the seventh is 1067.
constexpr int kOptions = 7;
constexpr int kFirstRangeOption = 4;   // "Опция 5": options from here on read a range
constexpr int kNoGroupZeroOption = 3;  // "Опция 4" has no group-0 value

// Record numbers travel as 16-bit numbers the library reads as unsigned, so anything
// above 32767 would arrive negative and be refused: the field asks for the range instead.
ControlSpec RecordNumberField(int id, std::size_t label, uint32_t initial) {
  ControlSpec field = Positive16Field(id, UiText(label), initial);
  field.width = 8;
  return field;
}

ControlSpec DateField(int id, std::size_t label, const QDate& initial) {
  return ControlSpec(id, DatePicker, UiText(label), initial);
}

constexpr int16_t kFiscalMemoryByDateCommand = 146;

// Two digits each for day, month and year without the century: 5 March 2024 gives "050324".
QString DayMonthYear(const QDate& date) {
  return QString::asprintf("%02d%02d%02d", date.day(), date.month(), date.year() % 100);
}

// Button ids and caption texts both advance by one per option, so the seven texts from
// ui_text::Option1 on must stay consecutive and in order. The group's value is the zero-based
// position, which is why "Опция 5" compares as 4.
ControlSpec OptionGroup(int id, int firstButton, int column) {
  std::vector<Choice> choices;
  for (int option = 0; option < kOptions; ++option)
    choices.push_back({firstButton + option, UiText(ui_text::Option1 + option)});
  return ControlSpec(id, RadioGroup, UiText(ui_text::Information), 0)
      .withChoices(std::move(choices))
      .inColumn(column);
}

// "Код" and the tax groups, the same in both information dialogs.
AnswerLayout FiscalMemoryLayout(int codeId) { return {{codeId}, {kTaxGroupBlock}}; }

TaxGroupFieldsSpec FiscalMemoryGroups() {
  return TaxGroupsAtStandardIds(TaxGroupSet::Sums, GroupZeroField::WithCapability,
                                TaxGroupReading::AllNine, true);
}

}  // namespace

// --- information by records or dates ---

FiscalMemoryInfoDialog::FiscalMemoryInfoDialog(const DialogContext& context, std::size_t rangeLabel,
                                               ControlSpec from, ControlSpec to, int initialOption)
    : QueryDialog(context, UiText(ui_text::FiscalMemoryInfo), DialogTexts::SetOnOpening) {
  // Comes before declare because the tax group object supplies the group-0 field and the block of
  // boxes that the control list is built from.
  TaxGroupFields& groups = useTaxGroups(FiscalMemoryGroups());
  declare(Joined(
      {
          ControlSpec(kRangeLabel, Label, UiText(rangeLabel)).withFlags(NewBand | GroupBox),
          from.withLabelId(kFromLabel).inColumn(0),
          to.withLabelId(kToLabel).inColumn(1),
          OptionGroup(kOption, kFirstOptionButton, 0).withFlags(NewBand),
          DataGroup(kData),
          OutputBox(kCode, UiText(ui_text::Code)).withFlags(NewRow | LabelAbove),
          groups.groupZeroField(1),
      },
      groups.groupBlock()));
  setAnswerLayout(FiscalMemoryLayout(kCode));
  // Overrides the 0 that OptionGroup sets: the record dialog passes 0 and starts on the first
  // option, the date dialog passes -1 and starts with none chosen.
  setIndex(kOption, initialOption);
  for (int option = 0; option < kOptions; ++option)
    onClicked(kFirstOptionButton + option, [this] { onOptionChosen(); });
}

// The state of the "To" input is set here and not in the constructor, because makeToUsable is pure
// virtual and the subclass's version cannot be reached while the base is being constructed. An
// initial option of 0 or -1 is below kFirstRangeOption, so "To" starts locked.
void FiscalMemoryInfoDialog::onOpen() {
  QueryDialog::onOpen();
  makeToUsable(index(kOption) >= kFirstRangeOption);
}

void FiscalMemoryInfoDialog::onOptionChosen() {
  // When the exchange fails, the "To" input and the group-0 field stay as they were.
  if (!exchangeIn()) return;
  const int option = index(kOption);
  makeToUsable(option >= kFirstRangeOption);
  // The group-0 field is touched only when g_hasTaxGroup0 is set; it is then hidden for position 3
  // and shown again for the others.
  if (g_hasTaxGroup0) taxGroups().showGroupZero(*this, option != kNoGroupZeroOption);
}

// --- by record numbers ---

CGetFMInfoDlg::CGetFMInfoDlg(const DialogContext& context)
    : FiscalMemoryInfoDialog(context, ui_text::BlockNumber,
                             RecordNumberField(kFrom, ui_text::From, 1),
                             RecordNumberField(kTo, ui_text::To, 0), 0) {}

int32_t CGetFMInfoDlg::runCommand(CommandCall& call) {
  // The option goes as its zero-based position, so "Опция 5" is sent as 4. The end of the range is
  // passed for every option, even while its input is read-only.
  return driver().GetFMInfo(static_cast<int16_t>(index(kOption)),
                            static_cast<int16_t>(unsignedInt(kFrom)),
                            static_cast<int16_t>(unsignedInt(kTo)), call.outText());
}

// --- by dates ---

CGetFMInfoByDateDlg::CGetFMInfoByDateDlg(const DialogContext& context)
    : FiscalMemoryInfoDialog(context, ui_text::Date,
                             DateField(kFrom, ui_text::From, context.clock().date()),
                             DateField(kTo, ui_text::To, context.clock().date()), -1) {}

// For 1 to 31 March 2024, position 4 gives "010324,4,310324" and position 2 gives "010324,2",
// without the last day.
QString CGetFMInfoByDateDlg::DataText(const QDate& from, const QDate& to, int option) {
  QString data = DayMonthYear(from) + QString::asprintf(",%d", option);
  if (option >= kFirstRangeOption) data += QLatin1Char(',') + DayMonthYear(to);
  return data;
}

int32_t CGetFMInfoByDateDlg::runCommand(CommandCall& call) {
  return driver().TestPrinter(kFiscalMemoryByDateCommand,
                              DataText(date(kFrom), date(kTo), index(kOption)), call.outText());
}

// --- free records ---

CGetFreeClosuresDlg::CGetFreeClosuresDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Брой свободни записи във фискалната памет"),
                    DialogTexts::Kept) {
  declare({
      DataGroup(kData),
      ControlSpec(kLogical, Unsigned, QStringLiteral("Логически"), 0u, 8).withFlags(ReadOnly),
      ControlSpec(kPhysical, Unsigned, QStringLiteral("Физически"), 0u, 8).withFlags(ReadOnly),
  });
}

// Slot 0 receives the logical count and slot 1 the physical one; fillOutputs reads the slots by
// the same numbers, so the two methods must change together.
int32_t CGetFreeClosuresDlg::runCommand(CommandCall& call) {
  return driver().GetFreeClosures(call.outNumber(0), call.outNumber(1));
}

void CGetFreeClosuresDlg::fillOutputs(const CommandCall& call) {
  setUnsignedInt(kLogical, WidenedUnsigned(call.number(0)));
  setUnsignedInt(kPhysical, WidenedUnsigned(call.number(1)));
}

// --- fiscal receipt and closure status ---

CGetFiscalClosureStatusDlg::CGetFiscalClosureStatusDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Статус на фискалното затваряне"), DialogTexts::Kept) {
  declare({
      {kCurrentBill, Check, QStringLiteral("Текуща сметка"), false},
      DataGroup(kData),
      OutputBox(kOpenBon, QStringLiteral("Отворен бон")),
      OutputBox(kSales, QStringLiteral("Продажби")),
      OutputBox(kLastBonSum, QStringLiteral("Сума на посл. фиск. бон")),
      OutputBox(kLastPaid, QStringLiteral("Посл. платена сума")),
  });
  // The order here is the order of the fields in the answer; moving an entry puts a value into the
  // wrong box.
  setAnswerLayout({{kOpenBon}, {kSales}, {kLastBonSum}, {kLastPaid}});
}

int32_t CGetFiscalClosureStatusDlg::runCommand(CommandCall& call) {
  return driver().GetFiscalClosureStatus(checked(kCurrentBill) ? 1 : 0, call.outText());
}
