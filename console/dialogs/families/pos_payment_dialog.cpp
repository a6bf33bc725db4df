/*
 * Runs a card payment on a POS terminal while the dialog stays responsive. Execute opens the port
 * and starts a worker thread; the worker posts its outcome back to the dialog's thread, where
 * finish shows it and accepts the dialog if the payment was approved. running_ is true from the
 * worker's start until stopPayment has joined it and closed the port.
 */
#include "console/dialogs/families/pos_payment_dialog.h"

#include <QMetaObject>

#include "console/pos/pos_link.h"
#include "console/settings/globals.h"

using tovrin::ui::ControlKind;
using tovrin::ui::ControlSpec;
using tovrin::ui::UiServices;
using namespace tovrin::pos;

namespace {
constexpr int32_t kBaud = 9600;
constexpr int16_t kDataBits = 8;
constexpr int16_t kNoParity = 0;
constexpr int16_t kOneStopBit = 0;

QString StartingStatus() { return QStringLiteral("Connect to POS Terminal..."); }
}  // namespace

CPosPaymentDlg::CPosPaymentDlg(UiServices& services)
    : DialogForm(services, QStringLiteral("Плащане чрез POS")) {
  addControls({
      ControlSpec(kStatusLine, ControlKind::Text, {}, StartingStatus(), 40)
          .withFlags(tovrin::ui::ReadOnly),
      {kExecute, ControlKind::Button, QStringLiteral("Изпълнение"), {}, 12},
      {kCancel, ControlKind::Button, QStringLiteral("Отказ"), {}, 12},
  });
}

CPosPaymentDlg::~CPosPaymentDlg() {
  // The worker uses this object, and destroying a std::thread not yet joined ends the program.
  stopPayment();
  card_.clear();
}

QString CPosPaymentDlg::TerminalPort(const QString& printerPort) {
  // Avoids the printer's port: COM1 gives COM2, and any other port, COM3 included, gives COM1.
  return printerPort == QLatin1String("COM1") ? QStringLiteral("COM2") : QStringLiteral("COM1");
}

void CPosPaymentDlg::onOk() {
  if (running_) return;
  const QString port = TerminalPort(g_commPort);
  tovrin::ResultCode opened;
  {
    tovrin::ui::WaitCursor wait(services());
    opened = PosOpenPort(port.toStdString(), kBaud, kDataBits, kNoParity, kOneStopBit);
  }
  if (opened != tovrin::kSuccess) {
    services().messageBox(QString::asprintf(g_msgCannotInit.toUtf8().constData(),
                                            port.toUtf8().constData(), static_cast<long>(opened)),
                          UiServices::Icon::Warning);
    return;
  }
  card_.clear();
  setText(kStatusLine, StartingStatus());
  exchangeOut();
  enableControl(kExecute, false);
  setCursor(Qt::BusyCursor);  // working, yet Cancel can be clicked
  running_ = true;
  // The customer may take as long as they need at the terminal: the dialogue runs on its
  // own thread and hands its outcome back to this one.
  worker_ = std::thread([this, amount = m_amount] {
    PosOutcome outcome = PosTransaction(amount);
    // Queued, so the worker never waits for the dialog's thread, which may itself be blocked in
    // join.
    QMetaObject::invokeMethod(
        this, [this, outcome = std::move(outcome)]() mutable { finish(std::move(outcome)); },
        Qt::QueuedConnection);
  });
}

void CPosPaymentDlg::finish(PosOutcome outcome) {
  if (!running_) {  // cancelled meanwhile
    outcome.result.clear();
    return;
  }
  // Joins the worker and closes the port before a message box can hold things up.
  stopPayment();
  if (outcome.message == PosOutcome::Message::NoLink)
    services().messageBox(g_msgNoPosLink, UiServices::Icon::Warning);
  if (outcome.message == PosOutcome::Message::CommError)
    services().messageBox(g_msgPosCommError, UiServices::Icon::Warning);
  if (outcome.resultText) {
    resultText_ = QString::fromStdString(*outcome.resultText);
    setText(kStatusLine, resultText_);
    exchangeOut();
  }
  if (outcome.approved) {
    card_ = std::move(outcome.result);
    accept();
  }
  outcome.result.clear();
}

void CPosPaymentDlg::stopPayment() {
  if (!running_) return;
  // The order matters: waits are cancelled so that join can return, and the port closes only once
  // the worker has stopped using it.
  PosCancelWaits();
  worker_.join();
  PosClosePort();
  running_ = false;
  unsetCursor();
  enableControl(kExecute, true);
}

void CPosPaymentDlg::reject() {
  stopPayment();
  DialogForm::reject();
}
