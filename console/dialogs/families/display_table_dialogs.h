#pragma once
// Small data files sent to the display or the printer: a display initialisation file
// through LCDInit (and the store to flash), and a 128-byte character table as four raw
// commands of 32 bytes.
#include <array>
#include <cstdint>

#include "console/dialogs/frame/command_dialog.h"

class CDisplayInitDlg final : public CommandDialog {
 public:
  enum : int { kFlash = 1001, kFileName, kFileButton, kKind, kCommandData, kConversionTable };
  explicit CDisplayInitDlg(const DialogContext& context);

 protected:
  bool readyToSend() override;
  int32_t runCommand(CommandCall& call) override;
};

// One raw character-table frame: "80," to "E0," for part 0 to 3, then the part's 32
// bytes as upper-case hexadecimal digits.
QString CharacterTableFrame(const std::array<uint8_t, 128>& table, int part);

class CCodeTableDlg final : public CommandDialog {
 public:
  enum : int { kFileName = 1001, kFileButton };
  CCodeTableDlg(const DialogContext& context);

 protected:
  bool readyToSend() override;
  int32_t runCommand(CommandCall& call) override;

 private:
  std::array<uint8_t, 128> table_{};
};
