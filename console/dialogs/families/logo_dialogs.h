#pragma once
// The printer's constants and its logo: both take the logo area (row bytes and rows) from
// the constants answer into g_logoRowBytes and g_logoHeight.
#include <optional>

#include "console/dialogs/parts/logo_bitmap.h"
#include "console/dialogs/frame/query_dialog.h"

// Takes the first two fields of a constants answer into the logo area; a missing field
// leaves its value as it was.
void TakeLogoArea(const QString& constants);

class CGetConstantsDlg final : public QueryDialog {
 public:
  enum : int { kConstants = 1001, kData };
  explicit CGetConstantsDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CLoadLogoDlg final : public CommandDialog {
 public:
  enum : int {
    kRow = 1001,
    kRowData,
    kFileMode,
    kFileName,
    kFileButton,
    kAlignment,
    kLeft,
    kCentre,
    kRight,
    kInverse
  };
  explicit CLoadLogoDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  bool readyToSend() override;
  int32_t runCommand(CommandCall& call) override;

 private:
  void showInputMode();
  int32_t sendBitmap();
  std::optional<LogoBitmap> bitmap_;
};
