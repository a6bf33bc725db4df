#pragma once
// The model dialog: the printer model and the restaurant mode, asked at every start and
// from Other, Options. Accepting it applies the choice (model, modes, capabilities),
// switches the library's code-page conversion, enables or greys the menu for the model and
// retitles the main window.
#include "console/ui/dialog_form.h"

class CTovrinIfaceDriver;
namespace tovrin::ui {
class MainFrame;
}

class COptionsDlg : public tovrin::ui::DialogForm {
  Q_OBJECT

 public:
  enum : int {
    kRestaurant = 1130,
    kCurrency = 1004,
    kFuel = 1005,
    kModelGroupLabel = 1200,
  };

  COptionsDlg(tovrin::ui::UiServices& ui, tovrin::ui::MainFrame& frame);

  CTovrinIfaceDriver* m_pDriver = nullptr;

  // Applies the menu rules for the current model and modes and retitles the window.
  void UpdateMenusForModel();

  // A model choice made effective without the dialog's questions: stores the model and the
  // modes it keeps (restaurant only for the models that have it, currency and fuel
  // likewise), then sets the capabilities (ApplyModelDefaults). The dialog's OK, and
  // whatever stands in for the dialog, apply a choice through it, so they cannot drift apart.
  static void ApplyModelChoice(int model, bool restaurant, bool currency = false,
                               bool fuel = false);
  // Sets the capability globals from g_deviceModel.
  static void ApplyModelDefaults();

 protected:
  void onInit() override;
  void onOk() override;

 private:
  void OnModelClicked();
  tovrin::ui::MainFrame& frame_;
};
