#pragma once
// One programmed article (PLU) or department read from the printer, field by field.
#include "console/dialogs/frame/query_dialog.h"

class CGetPluInfoDlg final : public QueryDialog {
 public:
  // Query kinds, in the order of the option buttons.
  enum Kind : int { kFirstProgrammed = 0, kNextArticle, kByNumber, kFirstSold };
  enum : int {
    kKind = 1001,
    kKindFirstProgrammed,
    kKindNext,
    kKindByNumber,
    kKindFirstSold,  // the option buttons
    kNumber,
    kCode = 1021,
    kResultNumber,
    kDate,
    kTaxGroup,
    kPrice,
    kSoldQuantity,
    kTotal,
    kName,
    kBarcode,
    kDepartment,
    kStock,
    kGoodsGroup,
    kSingleSale,
    kFractional,
    kReserved,
    kData
  };
  explicit CGetPluInfoDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;

 private:
  void kindChosen();
};

class CGetDeptInfoDlg final : public QueryDialog {
 public:
  enum : int {
    kNumber = 1001,
    kCode = 1021,
    kTaxGroup,
    kPrice,
    kName,
    kSoldQuantity,
    kTotal,
    kGoodsGroup,
    kSingleSale,
    kFractional,
    kFreePriceForbidden,
    kData,
    kPriceLabel = 1041
  };
  explicit CGetDeptInfoDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
};
