#pragma once
// Opening, closing, free texts, duplicate and void of a receipt.
#include "console/dialogs/frame/command_dialog.h"

class CBeginFiscalBonDlg final : public CommandDialog {
 public:
  enum : int { kClerk = 1001, kPassword, kWorkplace, kInvoice, kAllBons, kFiscalBons, kData };
  explicit CBeginFiscalBonDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CBeginNonFiscalBonDlg final : public CommandDialog {
 public:
  enum : int { kAllBons = 1001, kCode, kData };
  explicit CBeginNonFiscalBonDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CEndNonFiscalBonDlg final : public CommandDialog {
 public:
  enum : int { kBons = 1001, kData };
  explicit CEndNonFiscalBonDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CEndFiscalBonDlg final : public CommandDialog {
 public:
  enum : int { kAllBons = 1001, kFiscalBons, kData };
  explicit CEndFiscalBonDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

// Free text into the open receipt; one class serves the fiscal and the non-fiscal kind
// (CPrintFiscalTextDlg, CPrintNonFiscalTextDlg), which differ in caption and command.
class CPrintTextDlg final : public CommandDialog {
 public:
  enum class Receipt { Fiscal, NonFiscal };
  enum : int { kText = 1001 };
  CPrintTextDlg(const DialogContext& context, Receipt receipt);

 protected:
  int32_t runCommand(CommandCall& call) override;

 private:
  Receipt receipt_;
};

// The duplicate and the void are rows of one call each; the duplicate's control id:
struct CopyBonRow {
  enum : int { kCount = 1001 };
};
void RegisterReceiptRows(DialogRegistry& registry);
