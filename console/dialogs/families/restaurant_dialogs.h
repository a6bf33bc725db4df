/*
 * Both dialogs run in one of two modes, where a program mode sends the whole record and a read
 * mode sends just the number and fills the rest.
 */
#pragma once
// The restaurant mode's waiter and table records, programmed or read with raw commands
// 162 and 163.
#include "console/dialogs/frame/raw_command_dialog.h"

class CWaiterDataDlg final : public RawCommandDialog {
 public:
  enum Mode { kProgram = 0, kRead = 1 };
  enum : int {
    kNumber = 1001,
    kName,
    kPassword,
    kBrigade,
    kLinkedWaiter,
    kSellsAll,
    kClosesAll,
    kSellsAllOfBrigade,
    kClosesAllOfBrigade,
  };
  explicit CWaiterDataDlg(const DialogContext& context);

 protected:
  // Empties the password in read mode, since its field is declared with a default password.
  void onOpen() override;
};

class CTableDataDlg final : public RawCommandDialog {
 public:
  enum Mode { kProgram = 0, kRead = 1 };
  enum : int { kNumber = 1001, kFirstBrigade, kFirstWaiter, kSecondBrigade, kSecondWaiter };
  explicit CTableDataDlg(const DialogContext& context);
};
