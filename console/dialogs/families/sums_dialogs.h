#pragma once
// Running totals and tax data: net sums and sums of the day, current and period tax
// rates, the last closure, further day information and the open receipt's information.
#include "console/dialogs/frame/query_dialog.h"

class CGetCurrentTaxesDlg final : public QueryDialog, public TaxGroupIds {
 public:
  enum : int { kData = 1001 };
  explicit CGetCurrentTaxesDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

class CGetCurrentSumsDlg final : public QueryDialog {
 public:
  enum : int { kGroupZeroSum = 1001, kCorrections, kCredit, kFiscalBons, kAllBons, kData };
  explicit CGetCurrentSumsDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

class CGetCurrentTaxRatesDlg final : public QueryDialog, public TaxGroupIds {
 public:
  enum : int { kData = 1001 };
  explicit CGetCurrentTaxRatesDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

// The rates in force in a period: the answer's first character is a code, and only "P"
// is followed by the rates and their date.
class CGetTaxRatesDlg final : public QueryDialog, public TaxGroupIds {
 public:
  enum : int { kStart = 1001, kEnd, kCode, kDate, kData, kStartLabel, kEndLabel };
  explicit CGetTaxRatesDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;

 private:
  QTime builtAt_;  // the pickers' time of day, from when the dialog was built
};

class CGetLastClosureDlg final : public QueryDialog, public TaxGroupIds {
 public:
  enum : int { kRecord = 1001, kDate, kData };
  explicit CGetLastClosureDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

// Nine boxes in three rows of three; the third row and the other labels of the first two
// belong to the restaurant mode.
class CGetDayInfoDlg final : public QueryDialog {
 public:
  static constexpr int kFirstBox = 1001;    // boxes 1001 to 1009, in answer order
  static constexpr int kFirstLabel = 1051;  // and their labels
  enum : int { kData = 1011 };
  explicit CGetDayInfoDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
};

class CGetBonInfoDlg final : public QueryDialog, public TaxGroupIds {
 public:
  enum : int { kCorrection = 1001, kInvoice, kInvoiceNumber, kData };
  explicit CGetBonInfoDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};
