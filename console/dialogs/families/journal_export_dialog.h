#pragma once
// Exporting the printer's electronic journal through the server: the path and name prefix
// of the export files go into the object's EJPath, then ReadEJ runs the export.
#include "console/dialogs/frame/command_dialog.h"

class CReadEJDlg final : public CommandDialog {
 public:
  enum : int { kPath = 1001 };
  explicit CReadEJDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
};
