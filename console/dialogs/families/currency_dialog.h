#pragma once
// A foreign currency of the printer, read or programmed with one raw command.
#include "console/dialogs/frame/raw_command_dialog.h"

class CCurrencyDlg final : public RawCommandDialog {
 public:
  // The menu handlers set these, the other way round from the other read/program dialogs.
  enum Mode { kProgram = 0, kRead = 1 };
  enum : int {
    kNumber = 1101,
    kSellingRate,
    kBuyingRate,
    kName,
    kSoldQuantity,
    kSalesSum,
    kBoughtQuantity,
    kPurchasesSum,
  };
  explicit CCurrencyDlg(const DialogContext& context);
};
