// Tovrinbench: the test console of the fiscal printer.
#include <QApplication>

#include "tovrinbench_app.h"
#include "ui/qt_ui_services.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tovrin::ui::QtUiServices ui;
  CTovrinbenchApp console(ui);
  if (!console.InitInstance()) return 1;
  return QApplication::exec();
}
