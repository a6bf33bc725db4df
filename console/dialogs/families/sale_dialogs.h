#pragma once
// Sales in an open fiscal receipt: free sale, sale with display, article or currency
// sale, department sale and the subtotal.
#include "console/dialogs/frame/command_dialog.h"
#include "console/dialogs/frame/tax_group_fields.h"

class CSaleDlg final : public CommandDialog {
 public:
  enum : int { kLine1 = 1001, kLine2, kQuantity, kPrice, kTaxGroup, kPercent };
  explicit CSaleDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
};

class CSaleAndDisplayDlg final : public CommandDialog {
 public:
  enum : int { kText = 1001, kQuantity, kPrice, kTaxGroup, kPercent };
  explicit CSaleAndDisplayDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
};

class CSalePluDlg final : public CommandDialog {
 public:
  enum Mode { kArticleSale = 0, kCurrencySale = 1 };
  enum : int { kNumber = 1001, kQuantity, kPercent, kPrice };
  explicit CSalePluDlg(const DialogContext& context);

  // The data text of a currency sale: number, "*" and the amount when it is not 0, ","
  // and the percent when it is not 0.
  static QString CurrencySaleText(int32_t number, double quantity, double percent);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
};

// The department sale is a row of one call; its control ids:
struct SaleDeptRow {
  enum : int { kNumber = 1001, kQuantity, kPercent, kPrice };
};
void RegisterSaleRows(DialogRegistry& registry);

class CSubTotalDlg final : public CommandDialog {
 public:
  enum : int { kPrint = 1001, kShow, kPercent, kData, kSubtotal };
  static constexpr int kFirstGroupField = 1021;  // groups 0 to 9: 1021 to 1030
  static constexpr int kFirstGroupLabel = 1041;
  explicit CSubTotalDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;

 private:
  TaxGroupFields groups_;
};
