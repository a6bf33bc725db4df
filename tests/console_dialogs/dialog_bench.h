#pragma once
// Opens registered command dialogs the way the view's menu handlers do, on a client
// whose automation object is a FakePrinterObject, with scripted message boxes.
#include <gtest/gtest.h>

#include <memory>

#include "console/dialogs/frame/command_dialog.h"
#include "console/routing/dialog_registry.h"
#include "fake_printer_object.h"
#include "console/client/tovrin_iface_driver.h"
#include "console/ui/scripted_ui_services.h"
#include "tests/console_dialogs/texts_fit.h"

// One row of a dialog's call table: what the user does and the call that must follow.
struct CallCase {
  const char* dialogClass;
  int mode;
  int model;
  std::vector<std::pair<int, QString>> typed;
  std::vector<int> clicked;  // check boxes, clicked after typing
  int dispId;
  std::vector<tovrin::automation::Variant> args;
};

// One answer and the boxes it fills; the dialog's boxes not named must be empty.
struct FillCase {
  const char* dialogClass;
  int dispId;
  bool restaurant;
  unsigned groupCount;
  bool hasGroupZero;
  std::vector<int> clicked;  // before Execute
  const char* answer;
  const char* status;  // "2..." sets the general error: "ERROR", filled all the same
  std::vector<std::pair<int, QString>> filled;
  std::vector<int> hidden;  // boxes that must not be shown
  int mode = -1;
};

class DialogBench : public ::testing::Test {
 protected:
  // The "now" of every dialog the bench opens.
  static inline const QDateTime kBenchNow{QDate(2026, 3, 1), QTime(8, 5, 0)};

  DialogBench();
  void SetUp() override;  // model 8 as chosen, capabilities applied, no last status

  DialogContext Context(int mode = -1) {
    return {.driver = &driver, .ui = ui, .mode = mode, .frame = nullptr, .clock = [] {
              return kBenchNow;
            }};
  }
  // Builds the dialog registered under dialogClass and opens it (texts, model defaults).
  std::unique_ptr<CommandDialog> Open(const char* dialogClass, int mode = -1);
  // The same for any registered dialog, also one that is no command dialog.
  std::unique_ptr<tovrin::ui::DialogForm> OpenForm(const char* dialogClass, int mode = -1);
  // Types each (id, text) pair, then presses Execute.
  void Execute(CommandDialog& dialog, const std::vector<std::pair<int, QString>>& typed = {});
  // Plays the row and checks that exactly its call went out.
  void ExpectCall(const CallCase& row);
  // Plays the row: model capabilities, clicks, Execute, then every output box.
  void ExpectFill(const FillCase& row);

  tovrin::ui::ScriptedUiServices ui;
  CTovrinIfaceDriver driver;
  FakePrinterObject* object;  // owned by the driver
  DialogRegistry registry;
};

// Expected arguments, built tersely.
namespace expect {
using tovrin::automation::Variant;
inline Variant I2(int16_t v) { return Variant::I2(v); }
inline Variant I4(int32_t v) { return Variant::I4(v); }
inline Variant R8(double v) { return Variant::R8(v); }
inline Variant Text(const char* v) { return Variant::Bstr(v); }
inline Variant OutI2() { return Variant::Ref(Variant::I2(0)); }
inline Variant OutI4() { return Variant::Ref(Variant::I4(0)); }
inline Variant OutR8() { return Variant::Ref(Variant::R8(0)); }
inline Variant OutDate() { return Variant::Ref(Variant::Date(0)); }
inline Variant OutText() { return Variant::Ref(Variant::Bstr("")); }  // made empty for the call
}  // namespace expect
