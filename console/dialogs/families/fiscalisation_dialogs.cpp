/*
 * Fiscalises a printer and serves a page of separate read and set commands. CFiscaliseDlg makes a
 * single call and shows the returned code. CFiscalizationDlg has no Execute button: its
 * constructor ties each button to a method, which runButton runs with a CommandCall. Reads clear
 * their boxes first and fill them from the answers; writes gather the boxes and send them. Line
 * styles travel as decimal digits through StyleDigits and StylesFromDigits, and
 * lastParameterResult_ carries the result of the latest parameter read beside the value it
 * returned.
 */
#include "console/dialogs/families/fiscalisation_dialogs.h"

#include "common/number_reading.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

// Styles on, off, on give 101, and off, off, on give just 1, since leading zeros vanish in a
// number. Up to ten lines fit in 32 bits; eleven could overflow.
uint32_t StyleDigits(const bool* styles, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + (styles[i] ? 1 : 0);
  return value;
}

// Works from the last digit back, so lost leading zeros return as unticked lines: 1 with a count
// of 3 gives off, off, on. Any digit other than 0 counts as ticked, and digits beyond the count
// are ignored.
void StylesFromDigits(uint32_t value, bool* styles, int count) {
  for (int i = count - 1; i >= 0; --i, value /= 10) styles[i] = value % 10 != 0;
}

// --- fiscalise ---

CFiscaliseDlg::CFiscaliseDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Фискализация"), DialogTexts::Kept) {
  declare({
      {kSerial, Text, QStringLiteral("Сериен номер"), QString(), 16},
      DataGroup(kDataGroup).withFlags(NewBand),
      OutputBox(kCode, UiText(ui_text::Code), 8),
  });
}

int32_t CFiscaliseDlg::runCommand(CommandCall& call) {
  return driver().Fiscalise(text(kSerial), call.outNumber(0));
}

// The code arrives as a number in slot 0 and not as answer text, so it is put into its box here.
void CFiscaliseDlg::fillOutputs(const CommandCall& call) {
  setText(kCode, QString::number(call.number(0)));
}

// --- fiscalisation service ---

namespace {
constexpr int kHeaderCount = 6;
constexpr int kFooterCount = 2;
constexpr int16_t kFirstText = 40;  // header line 1; the footer lines follow the header
constexpr int16_t kParameterCommand = 150;
constexpr int16_t kTaxIdCommand = 98;
const QString kUnsetRate = QStringLiteral("**.**");  // a tax group without a rate: -1

// A typed rate as the printer takes it: a decimal number, text that is none reading as 0.
double RateValue(const QString& typed) {
  // Tested before the number is read, because the asterisks are not a number and would turn an
  // unset group into a rate of 0.
  if (typed == kUnsetRate) return -1;
  return tovrin::LeadingDecimal(typed.toStdString());
}
}  // namespace

CFiscalizationDlg::CFiscalizationDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Fiscalization"), DialogTexts::Kept, NoExecuteButton) {
  ControlList controls;
  // A rate is at most "100.00" or "**.**".
  for (int i = 0; i < 8; ++i)
    controls.push_back(
        ControlSpec(kFirstTax + i, Text, QStringLiteral("Tax %1").arg(i + 1), QString(), 6));
  controls.push_back({kReadTaxRates, Button, QStringLiteral("Read Tax Rates"), {}, 16});
  controls.push_back({kSetTaxRates, Button, QStringLiteral("Set Tax Rates"), {}, 16});
  // Each text line with its style beside it, under the headings of the two.
  controls.push_back(ControlSpec(kTextHeading, Label, QStringLiteral("Text")).inColumn(1));
  controls.push_back(
      ControlSpec(kStyleHeading, Label, QStringLiteral("Style")).withFlags(SameRow).inColumn(1));
  // Line i has its text at kFirstLine + i and its check at kFirstStyle + i, with i from 0 to 7.
  // The read and set methods find the controls by the same sums, so header lines must stay first
  // and the ids consecutive.
  for (int i = 0; i < kLines; ++i) {
    const QString name = i < kHeaderCount ? QStringLiteral("Header %1").arg(i + 1)
                                          : QStringLiteral("Footer %1").arg(i - kHeaderCount + 1);
    controls.push_back(
        ControlSpec(kFirstLine + i, Text, QString(), QString(), kPrinterLineChars).inColumn(1));
    controls.push_back(ControlSpec(kFirstStyle + i, Check, name, 0).withFlags(SameRow).inColumn(1));
  }
  controls.push_back(
      ControlSpec(kHeaderLines, Unsigned, QStringLiteral("Header Lines"), 0u, 6).inColumn(1));
  controls.push_back(
      ControlSpec(kFooterLines, Unsigned, QStringLiteral("Footer Lines"), 0u, 6).inColumn(1));
  controls.push_back(
      ControlSpec(kReadHeaderFooter, Button, QStringLiteral("Read Header/Footer"), {}, 18)
          .inColumn(2));
  controls.push_back(
      ControlSpec(kSetHeaderFooter, Button, QStringLiteral("Set Header/Footer"), {}, 18)
          .inColumn(2));
  controls.push_back(
      ControlSpec(kTaxId, Text, QStringLiteral("UIC:"), QString(), 16).withFlags(NewBand));
  controls.push_back({kSetTaxId, Button, QStringLiteral("Set UIC"), {}, 16});
  controls.push_back(
      ControlSpec(kSerial, Text, QStringLiteral("Serial Number:"), QString(), 16).inColumn(1));
  controls.push_back(
      ControlSpec(kFiscalize, Button, QStringLiteral("Fiscalize"), {}, 16).inColumn(1));
  declare(controls);
  setCaption(kAnswerLabelId, QStringLiteral("Answer"));
  setCaption(kStatusLabelId, QStringLiteral("Status"));
  setCaption(kInfoId, QStringLiteral("Info"));
  setCaption(kCancelId, QStringLiteral("Cancel"));

  onClicked(kReadTaxRates,
            [this] { runButton([this](CommandCall& c) { return readTaxRates(c); }); });
  onClicked(kSetTaxRates, [this] { runButton([this](CommandCall& c) { return setTaxRates(c); }); });
  onClicked(kReadHeaderFooter,
            [this] { runButton([this](CommandCall& c) { return readHeaderFooter(c); }); });
  onClicked(kSetHeaderFooter,
            [this] { runButton([this](CommandCall& c) { return setHeaderFooter(c); }); });
  // Called directly and not through runButton, since this method decides by model whether a
  // command is sent at all.
  onClicked(kSetTaxId, [this] { setTaxId(); });
  onClicked(kFiscalize, [this] {
    runButton([this](CommandCall& c) { return driver().Fiscalise(text(kSerial), c.outNumber(0)); });
  });
}

int32_t CFiscalizationDlg::readTaxRates(CommandCall& call) {
  // Cleared before the call, so a failed read leaves empty boxes and not old rates.
  for (int i = 0; i < 8; ++i) setText(kFirstTax + i, {});
  const int32_t result = driver().GetCurrentTaxR(call.outText());
  AnswerFields fields(call.takeAnswer());
  if (result != 0) return result;
  for (int i = 0; i < 8; ++i) {
    const auto field = fields.next();
    // A shorter answer ends the loop, and the boxes of the remaining groups stay empty.
    if (!field) break;
    // Any negative rate is shown as "**.**"; other fields appear exactly as the printer sent them.
    setText(kFirstTax + i, RateValue(*field) < 0 ? kUnsetRate : *field);
  }
  return result;
}

int32_t CFiscalizationDlg::setTaxRates(CommandCall& call) {
  QStringList rates;
  // At least five characters with two decimals: "9" goes as "09.00", an empty box as "00.00" and
  // "**.**" as "-1.00". All eight groups are sent, joined by commas.
  for (int i = 0; i < 8; ++i) rates << QString::asprintf("%05.2f", RateValue(text(kFirstTax + i)));
  return driver().SetTaxR(rates.join(','), call.outNumber(0));
}

std::optional<QString> CFiscalizationDlg::readParameter(CommandCall& call, const char* request) {
  // The result is kept in a member because the return value is taken up by the field. It is not
  // tested here: the second field is returned whenever the answer has one.
  lastParameterResult_ =
      driver().TestPrinter(kParameterCommand, QString::fromLatin1(request), call.outText());
  AnswerFields fields(call.takeAnswer());
  fields.next();
  return fields.next();
}

int32_t CFiscalizationDlg::readHeaderFooter(CommandCall& call) {
  // The counts and texts are emptied at the start, but the style checks keep their state until
  // their own parameter has been read.
  setUnsignedInt(kHeaderLines, 0);
  setUnsignedInt(kFooterLines, 0);
  for (int i = 0; i < kLines; ++i) setText(kFirstLine + i, {});
  // The first text that fails ends the reading; no parameter is read then.
  for (int i = 0; i < kLines; ++i) {
    const int32_t result = driver().GetText(static_cast<int16_t>(kFirstText + i), call.outText());
    const QString line = call.takeAnswer();
    if (result != 0) return result;
    setText(kFirstLine + i, line);
  }
  // A missing field leaves the count at the 0 set above, and a field that is no number also gives
  // 0.
  if (const auto count = readParameter(call, "R2")) setUnsignedInt(kHeaderLines, count->toUInt());
  if (const auto count = readParameter(call, "R3")) setUnsignedInt(kFooterLines, count->toUInt());
  const auto applyStyles = [this](const std::optional<QString>& digits, int first, int count) {
    if (!digits) return;
    // Sized for the six header lines, the larger of the two groups, so the two footer styles fit
    // as well.
    bool styles[kHeaderCount] = {};
    for (int i = 0; i < count; ++i) styles[i] = checked(kFirstStyle + first + i);
    StylesFromDigits(digits->toUInt(), styles, count);
    for (int i = 0; i < count; ++i) setChecked(kFirstStyle + first + i, styles[i]);
  };
  applyStyles(readParameter(call, "R8"), 0, kHeaderCount);
  // The footer checks start at offset 6. An answer of "10" ticks the first footer line and unticks
  // the second.
  applyStyles(readParameter(call, "R9"), kHeaderCount, kFooterCount);
  // This is the result of the last request, "R9"; results of the three before it have been
  // overwritten.
  return lastParameterResult_;
}

// The parameter writes and the early texts are not reported; the last text's result is.
int32_t CFiscalizationDlg::setHeaderFooter(CommandCall& call) {
  bool styles[kLines] = {};
  for (int i = 0; i < kLines; ++i) styles[i] = checked(kFirstStyle + i);
  // Each value belongs to the parameter number at the same position in the next array, so both
  // must keep one order. Four header lines go as "P2,4"; ticks on the first and sixth header lines
  // go as "P8,100001".
  const uint32_t values[] = {unsignedInt(kHeaderLines), unsignedInt(kFooterLines),
                             StyleDigits(styles, kHeaderCount),
                             StyleDigits(styles + kHeaderCount, kFooterCount)};
  const int parameters[] = {2, 3, 8, 9};
  for (int i = 0; i < 4; ++i) {
    driver().TestPrinter(kParameterCommand,
                         QStringLiteral("P%1,%2").arg(parameters[i]).arg(values[i]),
                         call.outText());
    call.takeAnswer();
  }
  int32_t result = 0;
  for (int i = 0; i < kLines; ++i)
    result = driver().SetText(static_cast<int16_t>(kFirstText + i), text(kFirstLine + i));
  return result;
}

// Models 4 and 5 take no tax identifier from the console: nothing is sent, and the answer
// says so.
void CFiscalizationDlg::setTaxId() {
  // Only models 7 and 8 send the identifier; every other model number falls through to the message
  // below.
  if (g_deviceModel == 7 || g_deviceModel == 8) {
    runButton([this](CommandCall& call) {
      const int32_t result = driver().TestPrinter(kTaxIdCommand, text(kTaxId), call.outText());
      call.takeAnswer();
      return result;
    });
    return;
  }
  // No command runs on this path, so the method does the screen exchange itself, around the two
  // texts it sets. If exchangeIn fails, the status and answer are left alone.
  if (!exchangeIn()) return;
  setText(kStatusId, {});
  setText(kAnswerId, QStringLiteral("Not available for this printer model"));
  exchangeOut();
}
