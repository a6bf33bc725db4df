/*
 * Enables or greys the main frame's commands and drop-downs for one model and mode. The model
 * picks a column, the letter each rule has there is resolved with the restaurant flag, and the
 * outcome goes to the rule's drop-down or commands. Nothing is remembered between calls, so a
 * changed model or mode needs a new call.
 */
#include "console/models/model_rules.h"

#include <array>
#include <vector>

#include "console/ui/main_frame.h"

namespace {

// E enabled, G greyed; R enabled only in restaurant mode, N greyed only in it.
struct MenuRule {
  // Empty in a drop-down rule, so the command loop then does nothing.
  std::vector<int> commands;
  int dropDown;                 // -1: the rule is for the commands
  std::array<char, 4> byModel;  // models 4, 5, 7, 8
};

// No command or drop-down occurs in two rules, so their order does not matter; with a duplicate,
// the later rule would be applied last.
const std::vector<MenuRule> kRules = {
    {{32886}, -1, {'E', 'E', 'G', 'G'}},
    {{32798}, -1, {'G', 'E', 'E', 'E'}},
    {{32864, 32865, 32866}, -1, {'E', 'E', 'E', 'E'}},
    {{}, 7, {'G', 'G', 'E', 'E'}},
    {{32784, 32830}, -1, {'G', 'G', 'E', 'E'}},
    {{32852, 32854}, -1, {'G', 'G', 'G', 'G'}},
    {{32802, 32851, 32791, 32788}, -1, {'G', 'G', 'E', 'E'}},
    {{}, 2, {'N', 'E', 'E', 'E'}},
    {{32792, 32793, 32822, 32819, 32811, 32804}, -1, {'N', 'N', 'E', 'E'}},
    {{32881, 32876, 32877, 32878}, -1, {'R', 'R', 'G', 'G'}},
    {{32885, 32884, 32882}, -1, {'G', 'E', 'G', 'G'}},
    {{32853}, -1, {'G', 'E', 'E', 'E'}},
    {{32892}, -1, {'G', 'G', 'G', 'G'}},
    {{32861}, -1, {'E', 'E', 'E', 'E'}},
    {{32862, 32863}, -1, {'E', 'E', 'G', 'G'}},
    {{32776}, -1, {'E', 'E', 'G', 'E'}},
    {{32807}, -1, {'E', 'E', 'G', 'G'}},
};

constexpr int kFuelDropDown = 12;

// The numbers returned must follow the column order of byModel.
int ModelColumn(int model) {
  switch (model) {
    case 4: return 0;
    case 5: return 1;
    case 7: return 2;
    default: return 3;  // 8; no other model can be chosen
  }
}

bool Enabled(char rule, bool restaurant) {
  switch (rule) {
    case 'E': return true;
    // Command 32881 has 'R' for model 4, so it follows the restaurant flag; for model 7 it has 'G'
    // and stays greyed in both modes.
    case 'R': return restaurant;
    case 'N': return !restaurant;
    default: return false;
  }
}

}  // namespace

void ApplyMenuRules(tovrin::ui::MainFrame& frame, int model, bool restaurant, bool fuelMode) {
  const int column = ModelColumn(model);
  for (const MenuRule& rule : kRules) {
    const bool enabled = Enabled(rule.byModel[column], restaurant);
    if (rule.dropDown >= 0) frame.setDropDownEnabled(rule.dropDown, enabled);
    for (int command : rule.commands) frame.setCommandEnabled(command, enabled);
  }
  // Depends on the fuel mode alone; no rule in the table names this drop-down.
  frame.setDropDownEnabled(kFuelDropDown, fuelMode);
}
