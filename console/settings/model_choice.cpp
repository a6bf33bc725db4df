/*
 * Applies a model choice to the globals, keeping a mode only if the model has it.
 */
#include "console/settings/model_choice.h"

#include "console/models/model_table.h"
#include "console/settings/globals.h"
#include "console/settings/options_dlg.h"

void ApplyModelChoice(int model, bool restaurant, bool currency, bool fuel) {
  g_deviceModel = model;
  g_restaurantMode = restaurant && ModelHasRestaurantMode(model) ? 1 : 0;
  g_currencyMode = currency && ModelHasCurrencyAndFuel(model) ? 1 : 0;
  g_fuelMode = fuel && ModelHasCurrencyAndFuel(model) ? 1 : 0;
  // Comes last because it reads g_deviceModel, stored above.
  COptionsDlg::ApplyModelDefaults();
}
