// Every dialog the routing table names is registered with the console. Under every model
// the console offers, in each of its modes, every command the menu lets the user choose
// opens its dialog through the view with its mode, and the dialog closes; so a dialog that
// breaks under one model's defaults shows here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/routing/command_table.h"
#include "console/dialogs/frame/command_dialog.h"
#include "tests/console/console_fixture.h"

namespace {

struct ModelChoice {
  int model;
  bool restaurant;
};

// What the start-up prompt lets the user choose.
std::vector<ModelChoice> OfferedChoices() {
  std::vector<ModelChoice> choices;
  for (int model = 0; model < static_cast<int>(kPrinterModels.size()); ++model) {
    if (!kPrinterModels[model].selectable) continue;
    choices.push_back({model, false});
    if (ModelHasRestaurantMode(model)) choices.push_back({model, true});
  }
  return choices;
}

struct RoutedDialog {
  const char* dialogClass;
  int mode;
};

RoutedDialog DialogUnder(const CommandRoute& route, int model) {
  if (route.dialogModels7And8 && (model == 7 || model == 8))
    return {route.dialogModels7And8, route.modeModels7And8};
  return {route.dialog, route.mode};
}

// Sends the command as chosen from the menu (or straight to the view) and checks that
// exactly one dialog opened, with the mode, and closed again.
void ExpectOpensAndCloses(ConsoleUnderTest& console, int command, int mode, bool viaMenu) {
  int openedMode = kNoMode - 1;
  bool closed = false;
  console.ui.dialogScripts.push_back([&](QDialog& dialog) {
    auto* commandDialog = dynamic_cast<CommandDialog*>(&dialog);
    openedMode = commandDialog ? commandDialog->m_mode : kNoMode;
    dialog.reject();
    closed = !dialog.isVisible();
  });
  const qsizetype opened = console.ui.dialogTitles.size();
  const size_t boxes = console.ui.boxes.size();
  if (viaMenu)
    console.Send(command);
  else
    console.View().OnCommand(command);
  console.ui.dialogScripts.clear();
  ASSERT_EQ(console.ui.dialogTitles.size(), opened + 1) << "no dialog opened";
  EXPECT_EQ(openedMode, mode);
  EXPECT_TRUE(closed);
  EXPECT_EQ(console.ui.boxes.size(), boxes)
      << console.ui.boxTexts().mid(static_cast<qsizetype>(boxes)).join(" | ").toStdString();
}

TEST(RoutingCoverage, EveryRoutedDialogIsRegistered) {
  ConsoleUnderTest console;
  for (const CommandRoute* route : ViewRoutes()) {
    for (const char* dialogClass : {route->dialog, route->dialogModels7And8}) {
      if (!dialogClass) continue;
      SCOPED_TRACE(std::string(dialogClass) + " for command " + std::to_string(route->command));
      EXPECT_NE(console.app->Dialogs().Find(dialogClass), nullptr) << "not registered";
    }
  }
}

TEST(RoutingCoverage, EveryOfferedCommandOpensItsDialogUnderEveryModel) {
  // First as the user chooses from the menu; then, straight through the view, the routes
  // no model offers (fuel, deleted items) so that each of them opens at least once.
  std::set<std::pair<int, std::string>> reached;
  for (const bool viaMenu : {true, false}) {
    for (const ModelChoice& choice : OfferedChoices()) {
      ConsoleUnderTest console;
      ASSERT_TRUE(console.Start(choice.model, choice.restaurant));
      for (const CommandRoute* route : ViewRoutes()) {
        if (!route->dialog) continue;
        const RoutedDialog target = DialogUnder(*route, choice.model);
        if (viaMenu ? !console.Frame().commandReachable(route->command)
                    : reached.count({route->command, target.dialogClass}) != 0)
          continue;
        SCOPED_TRACE(std::string(target.dialogClass) + " for command " +
                     std::to_string(route->command) + " under model " +
                     std::to_string(choice.model) + (choice.restaurant ? " (restaurant)" : "") +
                     (viaMenu ? "" : ", offered under no model"));
        ExpectOpensAndCloses(console, route->command, target.mode, viaMenu);
        reached.insert({route->command, target.dialogClass});
      }
    }
  }
}

}  // namespace
