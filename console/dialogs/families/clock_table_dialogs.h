/*
 * Offers four dialogs that differ in how they reach the printer. The clock dialog calls the driver
 * from its own runCommand(), while the other three leave sending to RawCommandDialog and adapt it
 * by mode, by the data text or by what shows on opening.
 */
#pragma once
// The printer's clock, and its system parameters, payment rates and article categories
// read or programmed through raw commands.
#include "console/dialogs/frame/query_dialog.h"
#include "console/dialogs/frame/raw_command_dialog.h"

class CSetDateTimeDlg final : public CommandDialog {
 public:
  enum : int { kDate = 1001, kTime };
  explicit CSetDateTimeDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

class CSystemParamDlg final : public RawCommandDialog {
 public:
  // Program comes first here, unlike in the two dialogs below; the role lists in the constructor
  // follow this order.
  enum Mode { kProgram = 0, kRead = 1 };
  enum : int { kNumber = 1001, kValue };
  explicit CSystemParamDlg(const DialogContext& context);
};

class CPaymentRateDlg final : public RawCommandDialog {
 public:
  enum Mode { kRead = kReadMode, kProgram = kProgramMode };
  enum : int { kNumber = 1001, kName, kRate };
  explicit CPaymentRateDlg(const DialogContext& context);

 protected:
  QString dataText(const RawCommand& raw) const override;
};

class CCategoryDlg final : public RawCommandDialog {
 public:
  enum Mode { kRead = kReadMode, kProgram = kProgramMode };
  // Ids clear of the frame's 1012 and 1013.
  enum : int {
    kCategory = 1001,
    kIndex,
    kName,
    kCode,
    // Each sum row needs three consecutive ids, because the constructor computes them: 1041 is the
    // label, 1042 the quantity, 1043 the amount.
    kSaleLabel = 1041,
    kSaleQuantity,
    kSaleAmount,
    kPeriodLabel = 1051,
    kPeriodQuantity,
    kPeriodAmount,
    kRefundLabel = 1061,
    kRefundQuantity,
    kRefundAmount,
  };
  explicit CCategoryDlg(const DialogContext& context);

 protected:
  void onOpen() override;
};
