// Each receipt and sale dialog opens from its menu command (or key) in the whole console,
// with the mode its command gives.
#include <gtest/gtest.h>

#include <QKeySequence>

#include "console/dialogs/frame/command_dialog.h"
#include "tests/console/console_fixture.h"

namespace {

// One row per way of opening a dialog. The model is the one the console is started with. In rows
// with a key, the command serves only to name the row in a failure message. Rows whose command
// sets no particular mode expect -1.
struct Route {
  int command;
  int model;
  const char* key;  // sent as this key instead of the menu command when set
  const char* title;
  int mode;
};

// Each row starts a console, queues a script for the dialog about to open, sends the key or
// command, and then compares what the script noted with the row. Titles alone do not separate the
// rows: 32776, 32884 and 32885 share one and differ in their modes 2, 0 and 1.
TEST(DialogRouting, CommandsOpenTheirDialogsWithTheirModes) {
  const Route routes[] = {
      {32778, 8, nullptr, "Начало на нефискален бон", -1},
      {32780, 8, nullptr, "Печат на свободен нефискален текст", -1},
      {32779, 8, nullptr, "Затваряне на нефискален бон", -1},
      {32781, 8, "F2", "Начало на фискален бон", -1},
      {32771, 8, "F3", "Продажба на стока", -1},
      {32772, 8, "F4", "Продажба и показване на дисплея", -1},
      {32777, 8, "F5", "Продажба на артикул", 0},
      {32866, 8, "Shift+F5", "Продажба по департамент", -1},
      {32797, 8, "F6", "Междинна сума", -1},
      {32774, 8, "F8", "Печат на свободен фискален текст", -1},
      {32848, 8, "F9", "Анулиране на бон", -1},
      {32775, 8, "F10", "Затваряне на фискален бон", -1},
      {32776, 8, nullptr, "Информация за клиент", 2},
      {32798, 8, nullptr, "Дубликат на бон", -1},
      {32889, 8, "F11", "Продажба на валута", 1},  // its item is deleted; the key still works
      {32884, 5, nullptr, "Информация за клиент", 0},
      {32885, 5, nullptr, "Информация за клиент", 1},
      {32790, 8, nullptr, "Програмиране на данъчни ставки", -1},
      {32791, 8, nullptr, "Въвеждане на ЕИК по БУЛСТАТ", -1},
      {32862, 4, nullptr, "ДДС Сметка - установяване", -1},
      {32793, 8, nullptr, "Въвеждане име на касиер", -1},
      {32792, 8, nullptr, "Въвеждане парола на касиер", -1},
      {32768, 8, nullptr, "Установяване на клише", -1},
      {32821, 8, nullptr, "Информация за заглавието на бона", -1},
      {32867, 8, nullptr, "Програмиране на текст", -1},
      {32868, 8, nullptr, "Програмиране на текст", -1},
      {32831, 8, nullptr, "Опции на печат", -1},
      {32787, 8, nullptr, "Настройка на датата и часа", -1},
      {32829, 8, nullptr, "Системни параметри", 0},
      {32883, 8, nullptr, "Системни параметри", 1},
      {32901, 8, nullptr, "Програмиране на плащане", 1},
      {32900, 8, nullptr, "Информация за плащане", 0},
      {32840, 8, "Ctrl+D", "Дневен отчет", -1},
      {32851, 7, nullptr, "Периодичен отчет", -1},
      {32861, 4, nullptr, "Печат на ЕКЛ", -1},
      {32835, 8, nullptr, "Отчет по артикули", -1},
      {32834, 5, nullptr, "Отчет по касиери", -1},
      {32836, 8, nullptr, "Отчет на фискалната памет от блок до блок", -1},
      {32837, 8, nullptr, "Отчет на фискалната памет от дата до дата", -1},
      {32802, 7, nullptr, "Печат на диагностична информация", -1},
      {32785, 7, nullptr, "Изчистване на дисплея", -1},
      {32786, 8, nullptr, "Показване на текст", -1},
      {32800, 7, nullptr, "Показване на дата и час", -1},
      {32801, 8, nullptr, "Предаване на данни към дисплея", -1},
      {32805, 4, nullptr, "Отваряне на чекмедже", -1},
      {32784, 7, nullptr, "Отрязване на хартията", -1},
      {32783, 8, nullptr, "Придвижване на хартията", -1},
      {32830, 8, nullptr, "Автоматично отрязване", -1},
      {32827, 5, nullptr, "Разрешение за печат на лого", -1},
      {32853, 5, nullptr, "Запис в ЕКЛ", -1},
      {32804, 8, nullptr, "Служебно въвеждане и извеждане", -1},
      {32857, 8, nullptr, "Сервизни продажби", -1},
      {32891, 8, nullptr, "Auto_Documents", -1},  // its item is deleted; the command routes
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.command);
    // A console of its own for every row keeps the title list starting from the model prompt,
    // which the fixed index 1 below relies on, and lets each row choose its model.
    ConsoleUnderTest console;
    ASSERT_TRUE(console.Start(route.model));
    // No row expects -2, so the mode check fails if the script never ran.
    int mode = -2;
    // The script is queued before the command is sent because it acts on the dialog while that is
    // open. Besides noting the mode it executes the dialog, so a route also has to lead to one
    // that can finish with "OK" on its defaults.
    console.ui.dialogScripts.push_back([&](QDialog& d) {
      auto* dialog = dynamic_cast<CommandDialog*>(&d);
      // A fatal check inside the lambda leaves just the lambda. The row then goes on with mode
      // still -2 and fails below as well.
      ASSERT_TRUE(dialog);
      mode = dialog->m_mode;
      dialog->click(CommandDialog::kExecuteId);  // runs against the fake object
      EXPECT_EQ(dialog->answerText(), "OK");
    });
    // The key goes through the frame's accelerators, which also reaches a command that has no menu
    // item, as with F11.
    if (route.key)
      console.Frame().pressAccelerator(QKeySequence(QString::fromLatin1(route.key)));
    else
      console.Send(route.command);
    // The title at index 1 is read next, so the count has to be fatal. It also catches a command
    // that opened a second dialog.
    ASSERT_EQ(console.ui.dialogTitles.size(), 2);  // the model prompt, then the dialog
    EXPECT_EQ(console.ui.dialogTitles[1], route.title);
    EXPECT_EQ(mode, route.mode);
  }
}

}  // namespace
