// Pictures of the main window and the console's own dialogs (model, Port Setup, About), written to
// the build folder's screenshots/ so a person can check that the Bulgarian texts render in full.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

#include "console/settings/com_setup_dlg.h"
#include "console/routing/command_table.h"
#include "console/app/console_icon.h"
#include "console_fixture.h"

namespace {

bool Save(QWidget& widget, const QString& name) {
  QDir().mkpath(QStringLiteral(TOVRIN_SCREENSHOT_DIR));
  const QPixmap picture = widget.grab();
  return !picture.isNull() &&
         picture.save(QStringLiteral(TOVRIN_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
}

TEST(ScreenshotTest, MainWindowModelDialogPortSetupAndAbout) {
  ConsoleUnderTest console;
  console.ui.dialogScripts.push_back([](QDialog& d) {
    auto& dialog = static_cast<COptionsDlg&>(d);
    dialog.click(1065);
    dialog.click(COptionsDlg::kRestaurant);
    EXPECT_TRUE(Save(dialog, QStringLiteral("model_dialog")));
    dialog.click(1);
  });
  ASSERT_TRUE(console.app->InitInstance());
  QApplication::processEvents();
  console.Send(command::kConnect);
  console.Frame().resize(1200, 420);
  EXPECT_TRUE(Save(console.Frame(), QStringLiteral("main_window")));

  console.ui.dialogScripts.push_back(
      [](QDialog& d) { EXPECT_TRUE(Save(d, QStringLiteral("port_setup"))); });
  console.Send(command::kPortSetup);

  console.ui.dialogScripts.push_back(
      [](QDialog& d) { EXPECT_TRUE(Save(d, QStringLiteral("about_box"))); });
  console.Send(command::kAbout);
  QLabel enlarged;  // the drawing itself, large enough to judge its lines
  enlarged.setPixmap(ConsoleIconPixmap(256));
  EXPECT_TRUE(Save(enlarged, QStringLiteral("console_icon")));

  // The Sales drop-down, opened, shows the localised captions with their key hints.
  QMenu* sales = console.Frame().dropDown(2);
  sales->popup(QPoint(0, 0));
  EXPECT_TRUE(Save(*sales, QStringLiteral("sales_menu")));
  sales->hide();
}

}  // namespace
