#pragma once
// The customer display: clear it, show a line of text, show the printer's date and time,
// and send it free data.
#include "console/dialogs/frame/command_dialog.h"

// Every display dialog is a row of one call; the control ids of those with fields:
struct DisplayTextRow {
  enum : int { kLine = 1001, kText };
};
struct DisplayFreeTextRow {
  enum : int { kData = 1001 };
};
void RegisterDisplayRows(DialogRegistry& registry);

// The line the printer model counts: model 8 numbers its lines from 1 as typed, every
// other model from 0 (16-bit arithmetic).
int16_t DisplayLineForModel(int16_t typed, int32_t model);
// The free data as sent: every backslash followed by "x" becomes the byte 0x10.
QString DisplayFreeDataToSend(const QString& typed);
