/*
 * Pays the open receipt through the driver's Total call, with a card payment in front of it when
 * the type is "D". For a card, runCommand settles the amount, payByCard runs the modal payment
 * dialog, and its outcome decides the sum that Total is sent. The card lines are printed last, and
 * only when the card was approved and Total returned 0. Total's own character and amount wait in
 * the CommandCall until fillOutputs shows them.
 */
#include "console/dialogs/families/total_dialog.h"

#include <QComboBox>
#include <cmath>

#include "console/dialogs/rules/answer_conventions.h"
#include "console/dialogs/families/pos_payment_dialog.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {
const QString kCardPayment = QStringLiteral("D");
constexpr int16_t kClosureSums = 1;

// The wait cursor gives way while a dialog waits for the user.
class WaitCursorPause {
 public:
  // Ends the wait cursor on construction and begins it again on destruction, so the frame's own
  // wait cursor still finds its begin and end calls paired.
  explicit WaitCursorPause(UiServices& services) : services_(services) {
    services_.endWaitCursor();
  }
  ~WaitCursorPause() { services_.beginWaitCursor(); }
  WaitCursorPause(const WaitCursorPause&) = delete;
  WaitCursorPause& operator=(const WaitCursorPause&) = delete;

 private:
  UiServices& services_;
};
}  // namespace

// What payByCard hands back to runCommand; the card member is filled only after an approval.
struct CTotalDlg::CardPayment {
  bool approved = false;
  double sum = 0;  // what Total is sent
  tovrin::pos::PosResult card;
};

CTotalDlg::CTotalDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::Total), DialogTexts::SetOnOpening) {
  declare({
      {kLine1, Text, UiText(ui_text::Line1), QString(), kPrinterLineChars},
      {kLine2, Text, UiText(ui_text::Line2), QString(), kPrinterLineChars},
      ControlSpec(kPaymentType, ListText, UiText(ui_text::Payment))
          .withEntries({QString(), QStringLiteral("P"), QStringLiteral("N"), QStringLiteral("C"),
                        kCardPayment}),
      {kSum, Number, UiText(ui_text::Sum), 0.0},
      ControlSpec(kDataBox, Label, UiText(ui_text::Data)).withFlags(NewBand | GroupBox),
      ControlSpec(kResultCharacter, Text, UiText(ui_text::Result), QString(), 4)
          .withFlags(ReadOnly),
      ControlSpec(kResultAmount, Number, UiText(ui_text::Sum), 0.0).withFlags(ReadOnly),
  });
}

void CTotalDlg::onOpen() {
  // This entry can be added only once the combo box exists. The cast is unchecked and relies on a
  // ListText control being a QComboBox.
  static_cast<QComboBox*>(control(kPaymentType))->addItem(QStringLiteral("Z"));
}

// Rounding matters because decimal sums are rarely exact in binary: 0.29 * 100 gives 28.999...,
// which plain truncation would turn into 28 instead of 29.
int32_t CTotalDlg::CardAmount(double sum) { return static_cast<int32_t>(std::llround(sum * 100)); }

CTotalDlg::CardPayment CTotalDlg::payByCard(double sum) {
  CPosPaymentDlg payment(services());
  payment.m_amount = CardAmount(sum);
  int shown;
  {
    // The inner block restores the wait cursor as soon as the payment dialog closes, before the
    // outcome is worked out.
    WaitCursorPause pause(services());
    shown = payment.runModal();
  }
  CardPayment outcome;
  outcome.approved = shown == QDialog::Accepted;
  // Not approved: the sum typed goes out, as the receipt's own payment.
  outcome.sum = outcome.approved ? sum : number(kSum);
  if (outcome.approved) outcome.card = payment.card();
  return outcome;  // the payment dialog wipes its copy as it goes
}

// Sends each heading and its value as separate text lines and stops at the first one the printer
// refuses, returning that result code; 0 means the six lines went out.
int32_t CTotalDlg::printCardLines(const tovrin::pos::PosResult& card) {
  const auto qt = [](const std::string& s) { return QString::fromStdString(s); };
  const QString lines[] = {
      QStringLiteral("Card # "),
      qt(tovrin::pos::MaskCardNumber(card.cardNumber)),
      QStringLiteral("Terminal # "),
      qt(card.terminalId),
      QStringLiteral("Trans # "),
      qt(card.referenceFirst) + QLatin1Char('/') + qt(card.referenceSecond),
  };
  int32_t result = 0;
  for (const QString& line : lines)
    if ((result = driver().PrintFiscalText(line)) != 0) break;
  return result;
}

int32_t CTotalDlg::runCommand(CommandCall& call) {
  QString totalText = text(kLine1);
  // The line break is added only for a filled second line; with an empty first line the text then
  // starts with the break.
  if (!text(kLine2).isEmpty()) totalText += QLatin1Char('\n') + text(kLine2);
  const QString paymentType = text(kPaymentType);
  CardPayment card;
  card.sum = number(kSum);

  if (paymentType == kCardPayment) {
    double sum = card.sum;
    // A sum of 0 counts as not typed. If the lookup fails, its code is returned and neither the
    // payment dialog nor Total runs.
    if (sum == 0) {
      // Nothing typed: the receipt's own sum, the third field of the closure's sums.
      tovrin::BSTR* answer = call.outText();
      if (const int32_t rc = driver().GetFiscalClosureStatus(kClosureSums, answer); rc != 0)
        return rc;
      AnswerFields fields(QString::fromStdString(tovrin::AutoStringToUtf8(*answer)));
      // The first two fields are read only to move past them. A third field of "1250" gives 12.50,
      // and a missing one leaves the sum at 0.
      fields.next();
      fields.next();
      if (const auto third = fields.next()) sum = LeadingNumber(third->toStdString()) * 0.01;
    }
    card = payByCard(sum);
  }

  int32_t result =
      driver().Total(totalText, paymentType, card.sum, call.outCharacter(0), call.outReal(0));
  // A card line that fails replaces the result, so the press ends with that line's error code
  // although Total itself returned 0.
  if (result == 0 && card.approved) result = printCardLines(card.card);
  card.card.clear();
  return result;
}

void CTotalDlg::fillOutputs(const CommandCall& call) {
  setText(kResultCharacter, call.character(0));
  setNumber(kResultAmount, call.real(0));
}
