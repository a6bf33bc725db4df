#pragma once
// The card payment: Execute opens the card terminal's port, runs the payment dialogue on a
// worker thread while the dialog keeps painting, and closes the port again. An approved
// payment closes the dialog with OK; otherwise the result text stays in the status line
// and the user may try again or cancel. Cancel, Escape or closing the window while the
// terminal works ends the wait and counts as not approved.
#include <QString>
#include <cstdint>
#include <thread>

#include "console/pos/pos_transaction.h"
#include "console/ui/dialog_form.h"

class CPosPaymentDlg final : public tovrin::ui::DialogForm {
 public:
  enum : int { kExecute = 1, kCancel = 2, kStatusLine = 1002 };

  explicit CPosPaymentDlg(tovrin::ui::UiServices& services);
  ~CPosPaymentDlg() override;

  // "COM2" when the printer's port setting is exactly "COM1", otherwise "COM1".
  static QString TerminalPort(const QString& printerPort);

  int32_t m_amount = 0;  // in stotinki, set by the Total dialog
  // The approval's fields (PosResult); wiped when the dialog closes.
  const tovrin::pos::PosResult& card() const { return card_; }
  const QString& resultText() const { return resultText_; }
  bool paymentRunning() const { return running_; }

  void reject() override;

 protected:
  void onOk() override;

 private:
  void finish(tovrin::pos::PosOutcome outcome);
  // Ends a payment that still runs and closes the port.
  void stopPayment();

  tovrin::pos::PosResult card_;
  QString resultText_;
  std::thread worker_;
  bool running_ = false;
};
