#pragma once
// Departments: programming through the library (models 4 and 5, with restaurant labels)
// and reading and programming through the raw department command (models 7 and 8).
#include "console/dialogs/frame/query_dialog.h"
#include "console/dialogs/frame/raw_command_dialog.h"

// Their own ids start above the frame's (1012, 1013, 1093).

class CSetDeptDataDlg final : public QueryDialog {
 public:
  enum : int {
    kNumber = 1101,
    kTaxGroup,
    kPrice,
    kPriceLabel,
    kName,
    kSingleSale,
    kFractional,
    kGoodsGroup,
    kFreePriceForbidden,
    kData,
    kCode
  };
  explicit CSetDeptDataDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
};

class CDeptDataDlg final : public RawCommandDialog {
 public:
  enum Mode { kRead = kReadMode, kProgram = kProgramMode };
  enum : int {
    kNumber = 1101,
    kCode,
    kIndex,
    kName,
    kTaxGroup,
    kUnitPrice,
    kMaxDigits,
    kSalesLabel,
    kSoldQuantity,
    kSoldSum,
    kPeriodLabel,
    kPeriodQuantity,
    kPeriodSum,
    kRefundsLabel,
    kRefundQuantity,
    kRefundSum
  };
  explicit CDeptDataDlg(const DialogContext& context);

 protected:
  void onOpen() override;
};
