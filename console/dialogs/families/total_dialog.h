#pragma once
// Sales > Total: pays the open fiscal receipt with up to two text lines, a payment type and
// a sum. Paying by card ("D") first runs the card payment on the card terminal; after an
// approved payment the card data is printed on the receipt, the card number masked.
#include "console/dialogs/frame/command_dialog.h"
#include "console/pos/pos_messages.h"

class CTotalDlg final : public CommandDialog {
 public:
  enum : int {
    kLine1 = 1029,
    kLine2 = 1015,
    kSum = 1036,
    kResultCharacter = 1023,
    kPaymentType = 1035,
    kResultAmount = 1037,
    kDataBox = 1141,
  };
  explicit CTotalDlg(const DialogContext& context);

  // The amount the card terminal is asked for: the sum in stotinki, rounded to the nearest.
  static int32_t CardAmount(double sum);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;

 private:
  struct CardPayment;
  CardPayment payByCard(double sum);
  int32_t printCardLines(const tovrin::pos::PosResult& card);
};
