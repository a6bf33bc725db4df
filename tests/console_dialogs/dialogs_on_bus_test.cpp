// The receipt and sale dialogs in the whole console against the real server, library
// and printer emulator: open a fiscal receipt, sell, subtotal, void. Writes pictures of a
// sale dialog and of the status bits to the build folder's screenshots/.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QSettings>
#include <thread>

#include "command_table.h"
#include "console/dialogs/receipt_dialogs.h"
#include "console/dialogs/sale_dialogs.h"
#include "console/dialogs/status_bits_dialog.h"
#include "console_fixture.h"
#include "printer_emulator.h"
#include "printer_model.h"
#include "server_start.h"
#include "support/private_bus.h"

namespace {

void Save(QWidget& widget, const char* name) {
  QDir().mkpath(QStringLiteral(TOVRIN_SCREENSHOT_DIR));
  const QPixmap picture = widget.grab();
  EXPECT_TRUE(picture.save(QStringLiteral(TOVRIN_SCREENSHOT_DIR "/") + name + ".png")) << name;
}

ViewEnvironment RealServer() {
  ViewEnvironment environment;
  environment.startServer = [] { return StartServer(ServerPathBesideConsole()); };
  environment.wait = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
  return environment;
}

// Runs one command of the menu: `type` fills its dialog before Execute, which must answer
// "OK" with a status, and `check` looks at it after.
template <typename Dialog>
void RunCommand(ConsoleUnderTest& console, int command,
                std::function<void(Dialog&)> type, std::function<void(Dialog&)> check) {
  console.ui.dialogScripts.push_back([&, type, check](QDialog& d) {
    auto& dialog = dynamic_cast<Dialog&>(d);
    if (type) type(dialog);
    dialog.click(CommandDialog::kExecuteId);
    EXPECT_EQ(dialog.answerText(), "OK") << dialog.windowTitle().toStdString();
    EXPECT_EQ(dialog.statusText().size(), 12);
    if (check) check(dialog);
  });
  console.Send(command);
}

// The whole stack: a private bus, the printer emulator on a pseudo-terminal, and the
// console with the real server, started with a model and connected.
struct ConnectedConsole {
  tovrin::test::PrivateBus bus;
  std::unique_ptr<tovrin::emu::PrinterEmulator> printer = tovrin::emu::PrinterEmulator::OnPty();
  ConsoleUnderTest console{RealServer()};

  bool Start(int model) {
    printer->setHandler(tovrin::emu::MakePrinterModelHandler());
    QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
    profile.setValue(QStringLiteral("Settings/CommPort"),
                     QString::fromStdString(printer->slavePath()));
    profile.sync();
    if (!console.Start(model)) return false;
    console.Send(command::kConnect);
    printer->clearRequests();
    return console.ui.boxes.empty();
  }
  std::vector<int> Commands() const {
    std::vector<int> commands;
    for (const auto& request : printer->requests()) commands.push_back(request.command);
    return commands;
  }
  ~ConnectedConsole() {
    console.Send(command::kExit);
  }
};

TEST(DialogsOnBus, FiscalReceiptSaleSubtotalAndVoid) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(8)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;

  RunCommand<CBeginFiscalBonDlg>(console, 32781, nullptr, [](CBeginFiscalBonDlg& d) {
    EXPECT_GT(d.unsignedInt(CBeginFiscalBonDlg::kFiscalBons), 0u);
    EXPECT_EQ(d.statusText().mid(4, 2).toInt(nullptr, 16) & 0x08, 0x08);  // receipt open
  });
  RunCommand<CSaleDlg>(
      console, 32771,
      [](CSaleDlg& d) {
        d.typeText(CSaleDlg::kLine1, QStringLiteral("Хляб"));
        d.typeText(CSaleDlg::kLine2, QStringLiteral("бял"));
        d.typeText(CSaleDlg::kPrice, QStringLiteral("1.50"));
        d.typeText(CSaleDlg::kQuantity, QStringLiteral("2"));
      },
      [&console](CSaleDlg& d) {
        console.ui.dialogScripts.push_back([](QDialog& bits) {
          EXPECT_EQ(bits.windowTitle(), "Статус битове");
          Save(bits, "status_bits_dialog");
        });
        d.click(CommandDialog::kInfoId);
        Save(d, "sale_dialog");
      });
  RunCommand<CSubTotalDlg>(console, 32797, nullptr, [](CSubTotalDlg& d) {
    EXPECT_EQ(d.text(CSubTotalDlg::kSubtotal), "3.00");
    EXPECT_EQ(d.text(CSubTotalDlg::kFirstGroupField + 2), "3.00");  // tax group Б
    EXPECT_FALSE(d.controlShown(CSubTotalDlg::kFirstGroupField + 9));
    Save(d, "subtotal_dialog");
  });
  RunCommand<CVoidAllDlg>(console, 32848, nullptr, [](CVoidAllDlg& d) {
    EXPECT_EQ(d.statusText().mid(4, 2).toInt(nullptr, 16) & 0x08, 0);  // receipt closed
  });

  EXPECT_EQ(stack.Commands(), (std::vector<int>{0x30, 0x31, 0x33, 0x82}));
  if (!stack.printer->requests().empty()) {
    // Clerk, model 8's password, workplace.
    EXPECT_THAT(stack.printer->requests()[0].data, ::testing::MatchesRegex("0*1,0,0*1"));
  }
}

// The other receipt and sale dialogs, each through its menu command, in an order the
// printer accepts.
TEST(DialogsOnBus, NonFiscalReceiptTextsAndOtherSales) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(8)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  RunCommand<CBeginNonFiscalBonDlg>(console, 32778, nullptr, nullptr);
  RunCommand<CPrintTextDlg>(
      console, 32780, [](CPrintTextDlg& d) { d.typeText(CPrintTextDlg::kText, "Проба"); },
      nullptr);
  RunCommand<CEndNonFiscalBonDlg>(console, 32779, nullptr, nullptr);
  RunCommand<CBeginFiscalBonDlg>(console, 32781, nullptr, nullptr);
  RunCommand<CSaleAndDisplayDlg>(
      console, 32772,
      [](CSaleAndDisplayDlg& d) { d.typeText(CSaleAndDisplayDlg::kText, "Мляко"); }, nullptr);
  RunCommand<CPrintTextDlg>(
      console, 32774, [](CPrintTextDlg& d) { d.typeText(CPrintTextDlg::kText, "Благодарим"); },
      nullptr);
  RunCommand<CVoidAllDlg>(console, 32848, nullptr, nullptr);
  EXPECT_EQ(stack.Commands(), (std::vector<int>{0x26, 0x2A, 0x27, 0x30, 0x34, 0x36, 0x82}));
}

}  // namespace
