#pragma once
// Which menu commands and drop-downs each printer model enables or greys.
namespace tovrin::ui {
class MainFrame;
}

// Every rule sets both states, so the menu depends only on the current choice; commands
// no rule names keep their state, and deleted commands are left alone.
void ApplyMenuRules(tovrin::ui::MainFrame& frame, int model, bool restaurant, bool fuelMode);
