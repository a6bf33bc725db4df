#pragma once
// Service > AutoDoc: a fixed test script of 20 steps (tax rates, eight test articles, seven
// receipts, service cash in and out, three reports), one step per press of "Go". Its menu
// item is removed at start-up; the command still routes here.
#include <QString>
#include <array>

#include "console/dialogs/frame/command_dialog.h"

// The number of the next step; every new dialog starts again at 0.
extern int g_autoDocStep;
inline constexpr int kAutoDocStepCount = 20;
extern const std::array<QString, kAutoDocStepCount> g_autoDocSteps;

class CAutoDocumentsDlg final : public CommandDialog {
 public:
  enum : int { kStepCaption = 1001, kSkip = 1002 };
  explicit CAutoDocumentsDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  bool readyToSend() override;
  int32_t runCommand(CommandCall& call) override;

 private:
  void nextStep();
  int32_t programArticles();
  int32_t issueReceipt(int receipt);
};
