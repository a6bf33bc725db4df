#pragma once
// The port set-up dialog: port, baud rate, parity, data bits and stop bits. OK writes the
// five serial-setting globals; the caller connects and stores them.
#include "console/ui/dialog_form.h"

class CTovrinIfaceDriver;

class CComSetupDlg : public tovrin::ui::DialogForm {
  Q_OBJECT

 public:
  enum : int { kPort = 1085, kBaudrate = 1086, kParity = 1087, kDatabits = 1088, kStopbits = 1090 };

  explicit CComSetupDlg(tovrin::ui::UiServices& ui);

  CTovrinIfaceDriver* m_pDriver = nullptr;  // handed over by the view, not used here

 protected:
  void onInit() override;
  void onOk() override;
};
