#pragma once
// Fuels, for printers that sell them: the programming session, one fuel programmed or
// read, and a fuel sold in the open receipt, each a raw printer command.
#include "console/dialogs/frame/command_dialog.h"

// Starts, abandons or ends the programming of fuels; the printer answers its free places.
class CFuelProgramModeDlg final : public CommandDialog {
 public:
  enum : int { kStep = 1101, kStart, kAbort, kEnd, kFreeRecords };
  explicit CFuelProgramModeDlg(const DialogContext& context);

 protected:
  bool readyToSend() override;
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

// Programs one fuel, or reads it back when "Четене горива" is ticked.
class CFuelProgramDlg final : public CommandDialog {
 public:
  enum : int {
    kNumber = 1101,
    kTaxGroup,
    kPrice,
    kName,
    kReadFuel,
    kDataGroup,
    kCode,
    kTurnover,
    kQuantity,
  };
  explicit CFuelProgramDlg(const DialogContext& context);

 protected:
  bool readyToSend() override;
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;

 private:
  bool reading() const { return checked(kReadFuel); }
  void onReadFuelClicked();
};

// Sells a programmed fuel in the open fiscal receipt.
class CSaleFuelDlg final : public CommandDialog {
 public:
  enum : int { kNumber = 1101, kQuantity, kPercent };
  explicit CSaleFuelDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};
