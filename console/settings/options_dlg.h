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

  // Sets the capability globals from g_deviceModel. Static, so that a choice applied
  // without the dialog (ApplyModelChoice) sets them the same way.
  static void ApplyModelDefaults();

 protected:
  void onInit() override;
  void onOk() override;

 private:
  void OnModelClicked();
  tovrin::ui::MainFrame& frame_;
};
