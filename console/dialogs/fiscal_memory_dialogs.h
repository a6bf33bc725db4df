#pragma once
// The fiscal memory and the closure: its information for a range of records or dates, its
// free records and the state of the fiscal receipt and closure.
#include "console/dialogs/query_dialog.h"

// The information for a range of record numbers. An option of 5 to 7 reads a range, the
// others one record, so "До" is editable only for those.
class CGetFMInfoDlg final : public QueryDialog, public TaxGroupIds {
 public:
  enum : int { kFrom = 1001, kTo, kOption, kCode, kData, kRangeLabel, kFromLabel, kToLabel };
  static constexpr int kFirstOptionButton = 1061;  // "Опция 1" to "Опция 7"
  explicit CGetFMInfoDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;

 private:
  void onOptionChosen();
};

class CGetFreeClosuresDlg final : public CommandDialog {
 public:
  enum : int { kLogical = 1001, kPhysical, kData };
  explicit CGetFreeClosuresDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CGetFiscalClosureStatusDlg final : public QueryDialog {
 public:
  enum : int { kCurrentBill = 1001, kOpenBon, kSales, kLastBonSum, kLastPaid, kData };
  explicit CGetFiscalClosureStatusDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};
