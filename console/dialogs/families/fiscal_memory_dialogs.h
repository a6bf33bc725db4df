#pragma once
// The fiscal memory and the closure: its information for a range of records or dates, its
// free records and the state of the fiscal receipt and closure.
#include "console/dialogs/frame/query_dialog.h"

// The information for a range of records or of dates, the same but for the range: an
// option of 5 to 7 reads a range, the others one record or day, so "До" is usable only for
// those; option 4 gives no group-0 value.
class FiscalMemoryInfoDialog : public QueryDialog, public TaxGroupIds {
 public:
  enum : int { kFrom = 1001, kTo, kOption, kCode, kData, kRangeLabel, kFromLabel, kToLabel };
  static constexpr int kFirstOptionButton = 1061;  // "Опция 1" to "Опция 7"

 protected:
  // The range's label and its two inputs, and the option chosen when it opens.
  FiscalMemoryInfoDialog(const DialogContext& context, std::size_t rangeLabel,
                         tovrin::ui::ControlSpec from, tovrin::ui::ControlSpec to,
                         int initialOption);
  void onOpen() override;
  virtual void makeToUsable(bool usable) = 0;

 private:
  void onOptionChosen();
};

class CGetFMInfoDlg final : public FiscalMemoryInfoDialog {
 public:
  explicit CGetFMInfoDlg(const DialogContext& context);

 protected:
  void makeToUsable(bool usable) override { setControlReadOnly(kTo, !usable); }
  int32_t runCommand(CommandCall& call) override;
};

// Sent as raw printer command 146, which has no call of its own.
class CGetFMInfoByDateDlg final : public FiscalMemoryInfoDialog {
 public:
  explicit CGetFMInfoByDateDlg(const DialogContext& context);
  // DDMMYY,option, and ",DDMMYY" of the last day for the range options.
  static QString DataText(const QDate& from, const QDate& to, int option);

 protected:
  void makeToUsable(bool usable) override { enableControl(kTo, usable); }
  int32_t runCommand(CommandCall& call) override;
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
