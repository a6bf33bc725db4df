/*
 * Both dialogs work the same way: the constructor sets up the controls, runCommand makes the
 * driver call from their values, and fillOutputs shows what came back.
 */
#pragma once
// Any printer command by its number with hand-typed data, and the test-area programming.
#include "console/dialogs/frame/query_dialog.h"

class CTestCommandDlg final : public QueryDialog {
 public:
  enum : int { kCommand = 1101, kData, kResultGroup, kResult };
  explicit CTestCommandDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CProgramTestAreaDlg final : public QueryDialog {
 public:
  // Numbering restarts at 1101, as in the dialog above, so an id is unique only within its own
  // dialog.
  enum : int { kWrite = 1101, kDataGroup, kResult, kFreeRecords };
  explicit CProgramTestAreaDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};
