/*
 * Shows the model choice and carries an accepted one to the globals, the driver, the menus and the
 * window title. onInit fills the controls from the globals, a click on a model shows or hides the
 * restaurant box, and onOk writes the globals before the steps that read them. The model number is
 * a position in kPrinterModels.
 */
#include "console/settings/options_dlg.h"

#include "console/settings/globals.h"
#include "console/models/model_rules.h"
#include "console/models/model_table.h"
#include "console/client/tovrin_iface_driver.h"
#include "console/ui/main_frame.h"

using tovrin::ui::Choice;
using tovrin::ui::ControlKind;
using tovrin::ui::ControlSpec;

namespace {
// The radio group answers to its first button's id.
const int kModel = kPrinterModels[0].button;

// Built in table order, so that the group's index is the model number with which ModelTitle looks
// up kPrinterModels.
std::vector<Choice> ModelChoices() {
  std::vector<Choice> choices;
  for (const PrinterModel& model : kPrinterModels)
    choices.push_back({model.button, QString::fromUtf8(model.name)});
  return choices;
}
}  // namespace

// A model outside the table adds no name, so the title is then the base alone, plus Restaurant if
// asked for.
QString ModelTitle(int model, bool restaurant) {
  QString title = g_titleBase;
  if (model >= 0 && model < static_cast<int>(kPrinterModels.size()))
    title += QString::fromUtf8(kPrinterModels[model].name);
  if (restaurant) title += QStringLiteral(" Restaurant");
  return title;
}

COptionsDlg::COptionsDlg(tovrin::ui::UiServices& ui, tovrin::ui::MainFrame& frame)
    : DialogForm(ui), frame_(frame) {
  addControls({
      ControlSpec(kModel, ControlKind::RadioGroup, "Model", -1)
          .withChoices(ModelChoices())
          .withLabelId(kModelGroupLabel),
      ControlSpec(kRestaurant, ControlKind::Check, "Restaurant", g_restaurantMode != 0),
      ControlSpec(kCurrency, ControlKind::Check, "Currency", false).withFlags(tovrin::ui::Hidden),
      ControlSpec(kFuel, ControlKind::Check, "Fuel", false).withFlags(tovrin::ui::Hidden),
      {1, ControlKind::Button, "OK"},
      {2, ControlKind::Button, "Cancel"},
  });
  for (const PrinterModel& model : kPrinterModels)
    onClicked(model.button, [this] { OnModelClicked(); });
}

void COptionsDlg::onInit() {
  setIndex(kModel, g_deviceModel);
  // The hidden boxes carry the current modes through to onOk, so accepting the dialog does not
  // clear them for a model that has them.
  setChecked(kCurrency, g_currencyMode != 0);
  setChecked(kFuel, g_fuelMode != 0);
  setWindowTitle(QStringLiteral("Настройки"));
  setCaption(1, QStringLiteral("Изпълнение"));
  setCaption(2, QStringLiteral("Отказ"));
  setCaption(kRestaurant, QStringLiteral("Ресторант"));
  setCaption(kCurrency, QStringLiteral("Валути"));
  setCaption(kFuel, QStringLiteral("Горива"));
  showControl(kRestaurant, ModelHasRestaurantMode(g_deviceModel));
  for (const PrinterModel& model : kPrinterModels)
    if (!model.selectable) enableControl(model.button, false);
  exchangeOut();
}

void COptionsDlg::OnModelClicked() {
  // Brings the new selection into the value that index reads below.
  exchangeIn();
  showControl(kRestaurant, ModelHasRestaurantMode(index(kModel)));
}

void COptionsDlg::onOk() {
  if (!exchangeIn()) return;
  const int model = index(kModel);
  // A restaurant tick left in a box that has since been hidden has no effect: ApplyModelChoice
  // drops it if the model lacks the mode.
  ApplyModelChoice(model, checked(kRestaurant), checked(kCurrency), checked(kFuel));
  if (m_pDriver) m_pDriver->SetConvertText(ModelConvertsText(model) ? 1 : 0);
  UpdateMenusForModel();
  accept();
}

void COptionsDlg::ApplyModelChoice(int model, bool restaurant, bool currency, bool fuel) {
  g_deviceModel = model;
  g_restaurantMode = restaurant && ModelHasRestaurantMode(model) ? 1 : 0;
  g_currencyMode = currency && ModelHasCurrencyAndFuel(model) ? 1 : 0;
  g_fuelMode = fuel && ModelHasCurrencyAndFuel(model) ? 1 : 0;
  ApplyModelDefaults();
}

// Only the period sums depend on the model, which must already be in g_deviceModel; the other four
// values are fixed.
void COptionsDlg::ApplyModelDefaults() {
  g_countryNumber = 6;
  g_hasTaxGroup0 = 0;
  g_taxGroupCount = 8;
  g_hasRefundSums = 0;
  g_hasPeriodSums = tovrin::ModelHasPeriodSums(g_deviceModel) ? 1 : 0;
}

void COptionsDlg::UpdateMenusForModel() {
  ApplyMenuRules(frame_, g_deviceModel, g_restaurantMode != 0, g_fuelMode != 0);
  frame_.setWindowTitle(ModelTitle(g_deviceModel, g_restaurantMode != 0));
}
