#pragma once
// The printer's mechanics and switches: cash drawer, paper cut, paper feed, automatic cut
// at the end of a receipt, logo before the header, storing every receipt in the journal.
#include "console/dialogs/frame/command_dialog.h"

// The drawer is a row of one call; its control id:
struct DrawerRow {
  enum : int { kTime = 1001 };
};

class CCutPaperDlg final : public CommandDialog {
 public:
  enum : int { kData = 1001, kResult };
  explicit CCutPaperDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CAdvancePaperDlg final : public CommandDialog {
 public:
  enum : int { kLines = 1001 };
  static constexpr int kFewestLines = 1;
  static constexpr int kMostLines = 99;
  explicit CAdvancePaperDlg(const DialogContext& context);

 protected:
  bool readyToSend() override;
  int32_t runCommand(CommandCall& call) override;
};

// Registers the drawer and the switches, which are rows of one call each.
void RegisterPrinterControlRows(DialogRegistry& registry);
