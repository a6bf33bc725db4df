#pragma once
// The menu bar and accelerators of a main frame, as tables.
#include <QKeySequence>
#include <QString>
#include <vector>

namespace tovrin::ui {

struct MenuItemSpec {
  int command = 0;  // 0: a separator
  QString caption;  // a tab separates the key hint, shown right-aligned
  QString prompt;   // status-bar text while the item is highlighted; may be empty
};

struct DropDownSpec {
  QString caption;
  std::vector<MenuItemSpec> items;
};

struct AcceleratorSpec {
  QKeySequence key;
  int command;
};

using MenuBarSpec = std::vector<DropDownSpec>;
using AcceleratorTable = std::vector<AcceleratorSpec>;

}  // namespace tovrin::ui
