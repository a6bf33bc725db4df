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

// Runs one command of the menu; `play` types into its dialog before Execute and checks
// it after.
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

TEST(DialogsOnBus, FiscalReceiptSaleSubtotalAndVoid) {
  tovrin::test::PrivateBus bus;
  auto printer = tovrin::emu::PrinterEmulator::OnPty();
  printer->setHandler(tovrin::emu::MakePrinterModelHandler());
  ConsoleUnderTest console(RealServer());
  {
    QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
    profile.setValue(QStringLiteral("Settings/CommPort"),
                     QString::fromStdString(printer->slavePath()));
  }
  ASSERT_TRUE(console.Start(8));
  console.Send(command::kConnect);
  ASSERT_TRUE(console.ui.boxes.empty()) << console.ui.boxTexts().join("|").toStdString();
  printer->clearRequests();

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

  std::vector<int> commands;
  for (const auto& request : printer->requests()) commands.push_back(request.command);
  EXPECT_EQ(commands, (std::vector<int>{0x30, 0x31, 0x33, 0x82}));
  if (commands.size() == 4) {
    // Clerk, model 8's password, workplace.
    EXPECT_THAT(printer->requests()[0].data, ::testing::MatchesRegex("0*1,0,0*1"));
  }
  console.Send(command::kExit);
}

}  // namespace
