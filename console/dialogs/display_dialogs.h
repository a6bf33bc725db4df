#pragma once
// The customer display: clear it, show a line of text, show the printer's date and time,
// and send it free data.
#include "console/dialogs/command_dialog.h"

// Registers clearing the display and showing the printer's date and time on it.
void RegisterDisplayRows(DialogRegistry& registry);

class CDisplayTextDlg final : public CommandDialog {
 public:
  enum : int { kLine = 1001, kText };
  explicit CDisplayTextDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

class CDisplayFreeTextDlg final : public CommandDialog {
 public:
  enum : int { kData = 1001 };
  explicit CDisplayFreeTextDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

// The line the printer model counts: model 8 numbers its lines from 1 as typed, every
// other model from 0 (16-bit arithmetic).
int16_t DisplayLineForModel(int16_t typed, int32_t model);
// The free data as sent: every backslash followed by "x" becomes the byte 0x10.
QString DisplayFreeDataToSend(const QString& typed);
