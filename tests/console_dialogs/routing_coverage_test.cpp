// Every dialog the routing table names is either registered and opens with its command's
// mode, or on the pending list; a pending command says so in the status bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "command_table.h"
#include "console/dialogs/pending_dialogs.h"
#include "console_fixture.h"
#include "dialog_bench.h"

namespace {

class RoutingCoverage : public DialogBench {};

bool Pending(const std::string& name) {
  const auto& list = PendingDialogClasses();
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST_F(RoutingCoverage, EveryRoutedDialogIsRegisteredAndOpensWithItsModeOrIsPending) {
  for (const CommandRoute* route : ViewRoutes()) {
    const std::pair<const char*, int> targets[] = {{route->dialog, route->mode},
                                                   {route->dialogModels7And8, route->modeModels7And8}};
    for (const auto& [dialogClass, mode] : targets) {
      if (!dialogClass) continue;
      SCOPED_TRACE(std::string(dialogClass) + " for command " + std::to_string(route->command));
      const bool registered = registry.Find(dialogClass) != nullptr;
      if (Pending(dialogClass)) {
        EXPECT_FALSE(registered) << "registered: take it off the pending list";
        continue;
      }
      ASSERT_TRUE(registered) << "neither registered nor pending";
      std::unique_ptr<QDialog> dialog = (*registry.Find(dialogClass))(Context(mode));
      ASSERT_TRUE(dialog);
      if (auto* command = dynamic_cast<CommandDialog*>(dialog.get())) {
        EXPECT_EQ(command->m_mode, mode);
      }
      dialog->show();
      dialog->reject();
      EXPECT_FALSE(dialog->isVisible());
    }
  }
}

TEST(PendingRoute, ChoosingItSaysSoInTheStatusBar) {
  ConsoleUnderTest console;
  ASSERT_TRUE(console.Start(8));
  const QString notYet = QStringLiteral("Диалогът на тази команда още не е наличен");
  bool anyPending = false;
  bool said = false;
  // A greyed item or drop-down sends nothing, so the first pending command that reaches
  // the view must say so.
  for (const CommandRoute* route : ViewRoutes()) {
    if (!route->dialog || route->dialogModels7And8 || !Pending(route->dialog) ||
        route->command == command::kOptions || route->command == command::kPortSetup)
      continue;
    anyPending = true;
    console.Send(route->command);
    if (console.Frame().messageText() == notYet) {
      said = true;
      break;
    }
  }
  if (!anyPending) GTEST_SKIP() << "every routed dialog is built";
  EXPECT_TRUE(said);
  EXPECT_EQ(console.ui.dialogTitles.size(), 1);  // the model prompt only
}

}  // namespace
