/*
 * Prints the day, periodic, article, operator and fiscal memory reports, the journal and the
 * diagnostics, each through a driver call. Five are classes whose constructor declares the
 * controls and whose runCommand passes their values on; the other three are rows registered by
 * RegisterReportRows. Replies come back through the CommandCall: fillOutputs copies them to the
 * fields, except in the day report, which describes its reply with setAnswerLayout instead.
 */
#include "console/dialogs/families/report_dialogs.h"

#include <QDateTime>

#include "common/date_time_arg.h"
#include "console/dialogs/families/simple_dialogs.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {

// Dates go to the driver as automation dates: whole days since 30 December 1899, with the time as
// the fraction of a day. Noon on 1 January 1900 is 2.5.
double AutomationDate(const QDate& date, const QTime& time) {
  const tovrin::CalendarTime calendar{date.year(), date.month(),  date.day(),
                                      time.hour(), time.minute(), time.second()};
  double value = 0;
  tovrin::CalendarToAutomationDate(calendar, value);
  return value;
}

}  // namespace

// --- day report ---

CDayReportDlg::CDayReportDlg(const DialogContext& context)
    : QueryDialog(context, UiText(ui_text::DayReport), DialogTexts::SetOnOpening) {
  // The tax group fields must be set up before declare, which takes the zero-group field and the
  // group block from them.
  TaxGroupFields& groups = useTaxGroups({.firstFieldId = kFirstGroupField,
                                         .firstLabelId = kFirstGroupLabel,
                                         .set = TaxGroupSet::Sums,
                                         .zero = GroupZeroField::Always,
                                         .reading = TaxGroupReading::AllNine});
  std::vector<Choice> options;
  // Ids and texts both advance with n, so the four option ids and the four texts from Option1 on
  // have to stay consecutive.
  for (int n = 0; n < 4; ++n) options.push_back({kFirstOption + n, UiText(ui_text::Option1 + n)});
  declare(Joined(
      {
          // The report's choices in one frame, as the service-sales series shows them.
          ControlSpec(kReportGroup, Label, UiText(ui_text::Report)).withFlags(GroupBox),
          ControlSpec(kOption, RadioGroup, QString(), -1).withChoices(options),
          ControlSpec(kWithArticles, Check, UiText(ui_text::PrintArticles), false),
          ControlSpec(kKeepClerks, Check, UiText(ui_text::KeepClerkData), false),
          DataGroup(kData),
          OutputBox(kRecord, UiText(ui_text::FiscalRecord))
              .withLabelId(kRecordLabel)
              .withFlags(NewRow | LabelAbove),
          groups.groupZeroField(1),
      },
      groups.groupBlock()));
  // The reply is split into the fiscal record followed by the tax group values, so the order here
  // has to match the order in the answer.
  setAnswerLayout({{kRecord}, {kTaxGroupBlock}});
}

int32_t CDayReportDlg::runCommand(CommandCall& call) {
  const auto option = static_cast<int16_t>(index(kOption));  // -1 when none is chosen
  const int16_t keepClerks = Flag(checked(kKeepClerks));
  // The articles box only chooses the method; option and keepClerks are passed alike to both.
  return checked(kWithArticles) ? driver().DayPluReport(option, keepClerks, call.outText())
                                : driver().DayReport(option, keepClerks, call.outText());
}

// --- periodic report ---

CPerReportDlg::CPerReportDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Периодичен отчет"), DialogTexts::Kept) {
  // The initial 0 selects the X report, which does not reset, and the position is also the value
  // sent: X as 0, Z as 1. Swapping the choices would make the resetting report the default and
  // exchange the two codes.
  declare({ControlSpec(kKind, RadioGroup, UiText(ui_text::Report), 0)
               .withChoices({{kXReport, QStringLiteral("X отчет (без нулиране)")},
                             {kZReport, QStringLiteral("Z отчет (с нулиране)")}})});
}

void CPerReportDlg::onOpen() {
  // This dialog's own buttons read "OK" and "Cancel".
  setCaption(kExecuteId, QStringLiteral("OK"));
  setCaption(kCancelId, QStringLiteral("Cancel"));
}

int32_t CPerReportDlg::runCommand(CommandCall&) {
  return driver().PerReport(static_cast<int16_t>(index(kKind)));
}

// --- journal print-out ---

CPrintEKLDlg::CPrintEKLDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Печат на ЕКЛ"), DialogTexts::Kept) {
  declare({
      DataGroup(kData),
      ControlSpec(kFreeLines, Integer, QStringLiteral("Свободни линии"), 0, 10).withFlags(ReadOnly),
  });
}

// The number of free lines arrives in long slot 0, which fillOutputs reads back.
int32_t CPrintEKLDlg::runCommand(CommandCall& call) { return driver().PrintEKL(call.outLong(0)); }

void CPrintEKLDlg::fillOutputs(const CommandCall& call) {
  setInteger(kFreeLines, call.longNumber(0));
}

// --- article report ---

CPluReportDlg::CPluReportDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Отчет по артикули"), DialogTexts::Kept) {
  declare({
      {kAllArticles, Check, QStringLiteral("Отчет за всички артикули"), false},
      DataGroup(kData),
      OutputBox(kResult, UiText(ui_text::Result), 24),
  });
}

int32_t CPluReportDlg::runCommand(CommandCall& call) {
  return driver().PluReport(Flag(checked(kAllArticles)), call.outText());
}

// The whole reply text goes into one box, without being split into fields as in the day report.
void CPluReportDlg::fillOutputs(const CommandCall& call) { setText(kResult, call.answer()); }

// --- operator report and diagnostics ---

void RegisterReportRows(DialogRegistry& registry) {
  using N = FMReportByNumRow;
  RegisterSimpleDialogs(
      registry,
      {
          NoArgumentRow("CClerkReportDlg", UiText(ui_text::ClerkReport),
                        &CTovrinIfaceDriver::ClerkReport, DialogTexts::SetOnOpening),
          NoArgumentRow("CPrintDiagnosticInfoDlg",
                        QStringLiteral("Печат на диагностична информация"),
                        &CTovrinIfaceDriver::PrintDiagnosticInfo),
          {.dialogClass = "CFMReportByNumDlg",
           .caption = QStringLiteral("Отчет на фискалната памет от блок до блок"),
           .fields = {Unsigned16Field(N::kFirstBlock, QStringLiteral("Номер начален блок"), 0),
                      Unsigned16Field(N::kLastBlock, QStringLiteral("Номер краен блок"), 0),
                      {N::kShort, Check, QStringLiteral("Кратък отчет"), false}},
           .call =
               [](CTovrinIfaceDriver& driver, const CommandDialog& d) {
                 // The fields hold unsigned 16-bit numbers but the driver takes int16_t, so the
                 // cast keeps the sixteen bits and not the sign: block 40000 goes out as -25536.
                 const auto first = static_cast<int16_t>(d.unsignedInt(N::kFirstBlock));
                 const auto last = static_cast<int16_t>(d.unsignedInt(N::kLastBlock));
                 return d.checked(N::kShort) ? driver.PrintReportByNum(first, last)
                                             : driver.PrintFiscalMemoryByNum(first, last);
               }},
      });
}

// --- fiscal memory by dates ---

CFMReportByDateDlg::CFMReportByDateDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Отчет на фискалната памет от дата до дата"),
                    DialogTexts::Kept) {
  // The clock is read once, so that both dates and timeOfDay_ come from the same moment, even
  // around midnight.
  const QDateTime built = now();
  timeOfDay_ = built.time();
  declare({
      {kStart, DatePicker, QStringLiteral("Начало на периода"), built.date()},
      {kEnd, DatePicker, QStringLiteral("Край на периода"), built.date()},
      {kShort, Check, QStringLiteral("Кратък отчет"), false},
  });
}

int32_t CFMReportByDateDlg::runCommand(CommandCall&) {
  // Both ends get the time at which the dialog was built, so they differ by whole days: the same
  // date twice gives equal values, 1 to 3 May a difference of 2.
  const double start = AutomationDate(date(kStart), timeOfDay_);
  const double end = AutomationDate(date(kEnd), timeOfDay_);
  return checked(kShort) ? driver().PrintReportByDate(start, end)
                         : driver().PrintFiscalMemoryByDate(start, end);
}
