#pragma once
// Programs, reads or prints the client (invoice customer) record.
#include <array>

#include "console/dialogs/frame/raw_command_dialog.h"

class CClientInfoDlg final : public RawCommandDialog {
 public:
  enum Mode { kProgram = 0, kRead = 1, kPrint = 2 };
  enum : int { kNumber = 1001, kNumberLabel = 1002 };
  // The six texts of the record, in record order.
  static constexpr std::array<int, 6> kTexts = {1021, 1022, 1023, 1024, 1025, 1026};

  explicit CClientInfoDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};
