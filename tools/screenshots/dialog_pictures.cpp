// tovrin-dialog-pictures: writes a picture of every dialog a menu command opens, as it
// opens for the default printer model, 8 (with the mode the command gives it), to FOLDER
// (default "screenshots"), one PNG per dialog and mode. Runs on Qt's offscreen platform
// unless QT_QPA_PLATFORM says otherwise, with an empty profile of its own, and without a
// printer: a dialog that asks the printer while opening shows what it shows without an
// answer.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "console/client/tovrin_iface_driver.h"
#include "console/routing/command_table.h"
#include "console/routing/dialog_registry.h"
#include "console/settings/globals.h"
#include "console/settings/options_dlg.h"
#include "console/ui/scripted_ui_services.h"

namespace {

// The offscreen platform warns about every dialog that fits itself to its contents.
void QuietOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QLatin1String("propagateSizeHints"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// The model the console offers first, chosen as the model dialog chooses it, and the sale
// dialogs' tax group as the console starts with it.
void ChooseDefaultModel() {
  COptionsDlg::ApplyModelChoice(kDefaultDeviceModel, false);
  g_defaultTaxGroup = QStringLiteral("Б");
}

std::string PictureName(const char* dialogClass, int mode) {
  return std::string(dialogClass) + (mode == kNoMode ? "" : "_mode" + std::to_string(mode));
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietOffscreenNoise);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir profile;
  qputenv("XDG_CONFIG_HOME", profile.path().toUtf8());
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "tovrin-dialog-pictures: cannot make %s\n", qPrintable(folder));
    return 1;
  }

  ChooseDefaultModel();
  DialogRegistry registry;
  RegisterCommandDialogs(registry);
  tovrin::ui::ScriptedUiServices ui;  // boxes are recorded, never shown
  CTovrinIfaceDriver driver;          // no printer behind it
  std::set<std::string> written;
  int failed = 0;
  for (const CommandRoute* route : ViewRoutes()) {
    for (const auto& [dialogClass, mode] :
         {std::pair(route->dialog, route->mode),
          std::pair(route->dialogModels7And8, route->modeModels7And8)}) {
      if (dialogClass == nullptr) continue;
      const DialogFactory* factory = registry.Find(dialogClass);
      const std::string name = PictureName(dialogClass, mode);
      if (factory == nullptr || !written.insert(name).second) continue;
      std::unique_ptr<QDialog> dialog =
          (*factory)({.driver = &driver, .ui = ui, .mode = mode, .frame = nullptr});
      dialog->show();
      QApplication::processEvents();  // controls shown while opening are laid out
      const QString file = folder + "/" + QString::fromStdString(name) + ".png";
      if (!dialog->grab().save(file)) {
        std::fprintf(stderr, "tovrin-dialog-pictures: cannot write %s\n", qPrintable(file));
        ++failed;
      }
    }
  }
  std::printf("%zu pictures in %s\n", written.size() - failed, qPrintable(folder));
  return failed == 0 ? 0 : 1;
}
