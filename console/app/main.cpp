// Tovrinbench: the test console of the fiscal printer.
#include <QApplication>
#include <csignal>

#include "console/app/tovrinbench_app.h"
#include "console/ui/qt_ui_services.h"

int main(int argc, char** argv) {
  // A log line on a closed stderr pipe is a failed write, not the end of the process.
  std::signal(SIGPIPE, SIG_IGN);
  QApplication application(argc, argv);
  tovrin::ui::QtUiServices ui;
  CTovrinbenchApp console(ui);
  if (!console.InitInstance()) return 1;
  return QApplication::exec();
}
