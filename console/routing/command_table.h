#pragma once
// The console's menu bar as it stands in its resources, and the routing of every command:
// which handler of the view takes it, which dialog it opens and with which mode. One
// table serves the menu, the prompts and the routing.
#include <vector>

#include "console/ui/menu_spec.h"

inline constexpr int kNoMode = -1;

namespace command {
inline constexpr int kExit = 57665;
inline constexpr int kAbout = 57664;
inline constexpr int kConnect = 32846;
inline constexpr int kDisconnect = 32847;
inline constexpr int kPortSetup = 32845;
inline constexpr int kOptions = 32873;
}  // namespace command

struct CommandRoute {
  constexpr CommandRoute() = default;  // a separator
  constexpr CommandRoute(int command, const char* caption, const char* prompt, const char* handler,
                         const char* dialog, int mode = kNoMode,
                         const char* dialogModels7And8 = nullptr, int modeModels7And8 = kNoMode)
      : command(command),
        caption(caption),
        prompt(prompt),
        handler(handler),
        dialog(dialog),
        mode(mode),
        dialogModels7And8(dialogModels7And8),
        modeModels7And8(modeModels7And8) {}

  int command = 0;
  const char* caption = "";       // the resource caption
  const char* prompt = "";        // the status-bar prompt
  const char* handler = nullptr;  // the view's handler; nullptr: the frame's or the app's
  const char* dialog = nullptr;   // the dialog class it opens; nullptr: none
  int mode = kNoMode;
  // Models 7 and 8 open the combined read-and-program dialog instead.
  const char* dialogModels7And8 = nullptr;
  int modeModels7And8 = kNoMode;
};

struct DropDownRoutes {
  const char* caption;
  std::vector<CommandRoute> items;
};

// The resource menu, drop-downs in menu-bar order, separators included.
const std::vector<DropDownRoutes>& MenuRoutes();
// The route of a command the view handles (menu items and the one command that has no
// item); nullptr for the frame's and the application's own commands.
const CommandRoute* FindRoute(int command);
// Every command the view handles, in menu order, the one without an item last.
std::vector<const CommandRoute*> ViewRoutes();

// The resource menu and accelerators in the ui layer's terms.
tovrin::ui::MenuBarSpec ResourceMenu();
tovrin::ui::AcceleratorTable ResourceAccelerators();

// The eight commands removed from the menu at start-up.
inline constexpr int kDeletedCommands[] = {32860, 32888, 32889, 32887, 32902, 32903, 32828, 32891};
