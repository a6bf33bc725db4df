#pragma once
// Shows a status text as one check box per status bit and status byte 3 as a number.
#include <QString>

#include "console/ui/dialog_form.h"

class CStatusBitsDlg final : public tovrin::ui::DialogForm {
 public:
  static constexpr int kCloseId = 1;
  static constexpr int kErrorCodeId = 1190;
  // The box of a bit of bytes 0, 1, 2, 4 or 5.
  static constexpr int BoxId(int byte, int bit) { return 1200 + byte * 10 + bit; }
  // The titled group of a status byte (byte 3 holds the number field).
  static constexpr int GroupId(int byte) { return 1170 + byte; }

  CStatusBitsDlg(tovrin::ui::UiServices& ui, const QString& statusText);

  QString m_statusText;
  int32_t m_errorCode = 0;

 protected:
  void onInit() override;
  void onOk() override { accept(); }  // the one button only closes
};
