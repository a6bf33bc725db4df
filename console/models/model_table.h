#pragma once
// The printer models the console knows, and what follows from the choice of one.
#include <QString>
#include <array>

#include "common/printer_models.h"

struct PrinterModel {
  const char* name;
  int button;       // its radio button in the model dialog
  bool selectable;  // the others are shown but disabled
};

inline constexpr std::array<PrinterModel, 9> kPrinterModels = {{
    {"Velkor", 1061, false},
    {"Nimbo", 1062, false},
    {"Serafin", 1063, false},
    {"Quillon", 1064, false},
    {"Verkon Nimbo", 1065, true},
    {"RB902", 1066, true},
    {"Quillon KR5130", 1164, false},
    {"Verkon Cardo", 1166, true},
    {"Verkon QT3400, Strandel", 1185, true},
}};
static_assert(
    [] {
      for (int model = 0; model < static_cast<int>(kPrinterModels.size()); ++model)
        if (kPrinterModels[model].selectable != tovrin::ModelIsOffered(model)) return false;
      return true;
    }(),
    "the models the console offers are those common/printer_models.h names");

using tovrin::ModelHasRestaurantMode;
// Currency and fuel modes exist only for these models.
inline bool ModelHasCurrencyAndFuel(int model) { return model == 3 || model == 6; }
// The library converts texts to the printer's code page for every model but 7 and 8.
inline bool ModelConvertsText(int model) { return !tovrin::ModelSpeaksWindows1251(model); }

// The main window's title for the model: g_titleBase, the model's name, " Restaurant".
QString ModelTitle(int model, bool restaurant);
