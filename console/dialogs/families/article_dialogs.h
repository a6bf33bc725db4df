#pragma once
// Articles (PLUs): programming through the library's article calls (models 4 and 5, or
// a raw article command in restaurant mode), reading and programming through the raw
// article command (models 7 and 8), and deleting.
#include "console/dialogs/frame/query_dialog.h"
#include "console/dialogs/frame/raw_command_dialog.h"

// Their own ids start above the frame's (1012, 1013, 1093).

class CSetPluDataDlg final : public QueryDialog {
 public:
  enum : int {
    kNumber = 1101,
    kTaxGroup,
    kPrice,
    kPrice2,
    kName,
    kBarcode,
    kAllData,
    kStock,
    kDepartment,
    kGoodsGroup,
    kSingleSale,
    kFractional,
    kReserved,
    kData,
    kCode,
    kFreeArticles
  };
  explicit CSetPluDataDlg(const DialogContext& context);

  // The restaurant article text: tax group letter, number, both prices and the name, then
  // after a line feed the barcode and the other data; without fractional quantity the
  // stock goes rounded to a whole number.
  QString restaurantText() const;

 protected:
  void onOpen() override;
  bool readyToSend() override;
  int32_t runCommand(CommandCall& call) override;

 private:
  void enableExtraFields(bool enabled);
  void onAllDataClicked();
};

class CPluDataDlg final : public RawCommandDialog {
 public:
  enum Mode { kRead = kReadMode, kProgram = kProgramMode };
  enum : int {
    kQuery = 1101,
    kByNumber,
    kFirstSold,
    kFirstProgrammed,
    kNext,
    kNumber,
    kCode,
    kIndex,
    kDateTime,
    kTaxGroup,
    kUnitPrice,
    kName,
    kBarcode,
    kDepartment,
    kReserved,
    kStock,
    kFreePlaces,
    kSalesLabel,
    kSoldQuantity,
    kSoldSum,
    kRefundsLabel,
    kRefundQuantity,
    kRefundSum
  };
  enum Query { kQueryByNumber = 0, kQueryFirstSold, kQueryFirstProgrammed, kQueryNext };
  explicit CPluDataDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  QString dataText(const RawCommand& raw) const override;

 private:
  void showNumber(bool shown);
};

class CDeletePluDlg final : public QueryDialog {
 public:
  enum : int { kAll = 1101, kFrom, kTo, kData, kCode, kFreeArticles };
  explicit CDeletePluDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;

 private:
  void onAllClicked();
};
