#pragma once
// What the console and the printer emulator agree on about the printer models of the
// family (numbered 0 to 8 as in the console's model choice).
namespace tovrin {

// The model the console preselects and the emulator plays unless told otherwise.
inline constexpr int kDefaultPrinterModel = 8;

// The models the console lets the user choose (it shows the others greyed), and so the ones
// the emulator plays.
inline constexpr bool ModelIsOffered(int model) {
  return model == 4 || model == 5 || model == 7 || model == 8;
}

// Restaurant mode exists only for these models (the emulator plays it for the offered ones).
inline constexpr bool ModelHasRestaurantMode(int model) {
  return model == 0 || model == 4 || model == 5;
}

// Models 7 and 8 take and give Windows-1251 text; the others speak the printer's DOS code
// page, which the library converts to and from while its conversion switch is on.
inline constexpr bool ModelSpeaksWindows1251(int model) { return model == 7 || model == 8; }

// Models 7 and 8 keep period sums (a department answers them with its digit count); the
// others keep a department's goods group and flags instead.
inline constexpr bool ModelHasPeriodSums(int model) { return model == 7 || model == 8; }

}  // namespace tovrin
