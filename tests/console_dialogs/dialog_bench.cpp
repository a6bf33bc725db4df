/*
 * Plays a user at the registered command dialogs and checks the calls they make on a fake printer
 * object and the boxes its answers fill. The constructor hands the fake to the driver but keeps a
 * pointer, through which tests script replies and status and read the recorded calls. Every dialog
 * comes from the registry through OpenForm, and Open narrows it to a command dialog. The settings
 * are globals, so ExpectCall and ExpectFill set the ones their row names before they open the
 * dialog.
 */
#include "dialog_bench.h"

#include <QLineEdit>

#include "console/settings/globals.h"
#include "console/settings/options_dlg.h"

DialogBench::DialogBench() {
  auto fake = std::make_unique<FakePrinterObject>();
  // Taken before the move below, which leaves the smart pointer empty.
  object = fake.get();
  driver.AttachDispatch(std::move(fake));
  RegisterCommandDialogs(registry);
}

void DialogBench::SetUp() {
  COptionsDlg::ApplyModelChoice(8, false);
  g_defaultTaxGroup = QStringLiteral("Б");
  // The status is a global, so an error left by the test before would otherwise still stand.
  g_lastStatus.clear();
}

std::unique_ptr<tovrin::ui::DialogForm> DialogBench::OpenForm(const char* dialogClass, int mode) {
  const DialogFactory* factory = registry.Find(dialogClass);
  if (!factory) {
    // The fatal gtest macros need a void function, so this one records the failure and returns
    // null for the caller to check.
    ADD_FAILURE() << dialogClass << " is not registered";
    return nullptr;
  }
  std::unique_ptr<QDialog> built = (*factory)(Context(mode));
  auto* form = dynamic_cast<tovrin::ui::DialogForm*>(built.get());
  if (!form) {
    ADD_FAILURE() << dialogClass << " is no dialog form";
    return nullptr;
  }
  // Released only once the cast has succeeded; on the early return above, the first pointer still
  // deletes the dialog.
  built.release();
  std::unique_ptr<tovrin::ui::DialogForm> owned(form);
  owned->show();
  return owned;
}

std::unique_ptr<CommandDialog> DialogBench::Open(const char* dialogClass, int mode) {
  std::unique_ptr<tovrin::ui::DialogForm> form = OpenForm(dialogClass, mode);
  if (!form) return nullptr;
  auto* dialog = dynamic_cast<CommandDialog*>(form.get());
  if (!dialog) {
    ADD_FAILURE() << dialogClass << " is no command dialog";
    return nullptr;
  }
  form.release();
  return std::unique_ptr<CommandDialog>(dialog);
}

void DialogBench::Execute(CommandDialog& dialog,
                          const std::vector<std::pair<int, QString>>& typed) {
  for (const auto& [id, text] : typed) dialog.typeText(id, text);
  dialog.click(CommandDialog::kExecuteId);
}

void DialogBench::ExpectCall(const CallCase& row) {
  SCOPED_TRACE(std::string(row.dialogClass) + " mode " + std::to_string(row.mode) + " model " +
               std::to_string(row.model));
  // Only the model number changes here; the other settings stay as SetUp or the test left them.
  g_deviceModel = row.model;
  object->calls.clear();
  auto dialog = Open(row.dialogClass, row.mode);
  ASSERT_TRUE(dialog);
  for (const auto& [id, text] : row.typed) dialog->typeText(id, text);
  for (int id : row.clicked) dialog->click(id);
  dialog->click(CommandDialog::kExecuteId);
  // A box would mean that the input was refused, and its text then explains the missing call.
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxTexts().join(" | ").toStdString();
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(object->calls[0].dispId, row.dispId);
  // Compared as text first, so that a mismatch prints readable arguments.
  EXPECT_EQ(Describe(object->calls[0].args), Describe(row.args));
  EXPECT_EQ(object->calls[0].args, row.args);  // exact doubles, types and by-reference marks
}

namespace {
// The read-only text boxes among a dialog's own ids (the frame's answer and status aside;
// a read-only number input is no box).
std::vector<int> OutputBoxes(const CommandDialog& dialog) {
  std::vector<int> boxes;
  for (int id = 1001; id <= 1199; ++id) {
    if (id == CommandDialog::kStatusId || id == CommandDialog::kAnswerId) continue;
    try {
      auto* edit = qobject_cast<QLineEdit*>(dialog.control(id));
      if (edit && edit->isReadOnly()) {
        // Called only because it throws for a control that holds no text, which keeps read-only
        // number inputs off the list.
        dialog.text(id);
        boxes.push_back(id);
      }
    } catch (const std::exception&) {  // no such control, or not a text
    }
  }
  return boxes;
}
}  // namespace

void DialogBench::ExpectFill(const FillCase& c) {
  SCOPED_TRACE(std::string(c.dialogClass) + " " + c.answer);
  g_restaurantMode = c.restaurant;
  g_taxGroupCount = static_cast<uint8_t>(c.groupCount);
  g_hasTaxGroup0 = c.hasGroupZero;
  object->replies[c.dispId] = {0, {}, c.answer};
  object->status = c.status;
  auto dialog = Open(c.dialogClass, c.mode);
  ASSERT_TRUE(dialog);
  for (int id : c.clicked) dialog->click(id);
  Execute(*dialog);
  // Only a leading 2 counts as an error here, so a row that wants "ERROR" must use 2 and not 3, 6
  // or 7.
  EXPECT_EQ(dialog->answerText(), c.status[0] == '2' ? "ERROR" : "OK");
  std::map<int, QString> expected(c.filled.begin(), c.filled.end());
  for (int id : OutputBoxes(*dialog)) {
    EXPECT_EQ(dialog->text(id).toStdString(), expected.count(id) ? expected[id].toStdString() : "")
        << "box " << id;
  }
  for (int id : c.hidden) EXPECT_FALSE(dialog->controlShown(id)) << "box " << id;
}
