// A one-call dialog declared as a row: its field reaches the call.
#include "console/dialogs/families/simple_dialogs.h"

#include "dialog_bench.h"
#include "console/client/tovrin_iface_driver.h"

namespace {

using namespace expect;

class SimpleDialogs : public DialogBench {};

TEST_F(SimpleDialogs, ARowBecomesADialogWhoseFieldsReachItsCall) {
  constexpr int kCopies = 1001;
  RegisterSimpleDialogs(
      registry, {{"CSampleCopiesDlg",
                  "Копия",
                  {Unsigned16Field(kCopies, "Брой", 1)},
                  [](CTovrinIfaceDriver& driver, const CommandDialog& d) {
                    return driver.PrintCopyBon(static_cast<int16_t>(d.unsignedInt(kCopies)));
                  }}});
  ExpectCall({"CSampleCopiesDlg", -1, 8, {{kCopies, "3"}}, {}, 24, {I2(3)}});
  auto dialog = Open("CSampleCopiesDlg");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Копия");
  Execute(*dialog, {{kCopies, "70000"}});  // out of range: refused, nothing sent
  EXPECT_EQ(object->calls.size(), 1u);
}

}  // namespace
