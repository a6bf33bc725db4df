// The console against the real server on a private bus: starting the unregistered
// server, one run console -> server -> library -> printer emulator, and the server dying
// under a running console.
#include <signal.h>

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <QSettings>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

#include "console/routing/command_table.h"
#include "console/dialogs/frame/command_dialog.h"
#include "console/dialogs/families/receipt_dialogs.h"
#include "console_fixture.h"
#include "tools/printer-emulator/printer_emulator.h"
#include "console/client/server_start.h"
#include "tests/support/bus_owner.h"
#include "tools/private-bus/private_bus.h"

namespace {

pid_t OwnerPid(const char* name) { return tovrin::test::BusNameOwnerPid(name); }
bool KillServer() { return tovrin::test::KillBusNameOwner(kTovrinProgId); }

// The real object and server, with the starts of the server counted.
struct RealServer {
  int starts = 0;
  ViewEnvironment Environment() {
    ViewEnvironment environment;
    environment.startServer = [this] {
      ++starts;
      return StartServer(ServerPathBesideConsole());
    };
    environment.wait = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
    return environment;
  }
};

// A private bus, the printer emulator, and a console whose profile names its port.
struct ConsoleAtPrinter {
  tovrin::test::PrivateBus bus;
  std::unique_ptr<tovrin::emu::PrinterEmulator> printer = tovrin::emu::PrinterEmulator::OnPty();
  RealServer server;
  ConsoleUnderTest console{server.Environment()};

  ConsoleAtPrinter() {
    QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
    profile.setValue(QStringLiteral("Settings/CommPort"),
                     QString::fromStdString(printer->slavePath()));
  }
};

TEST(ConsoleOnBusTest, UnregisteredServerIsStartedOnceAndThenCreated) {
  tovrin::test::PrivateBus bus;  // its own data folder: nothing registered
  RealServer server;
  ConsoleUnderTest console(server.Environment());
  ASSERT_TRUE(console.Start());
  EXPECT_EQ(server.starts, 1);
  EXPECT_EQ(console.View().GetWindowText(), "Disconnected");
  EXPECT_TRUE(std::filesystem::exists(bus.ServiceDir() + "/Tovrinhost.TovrinIface.service"))
      << "the plain start registered the server";
  EXPECT_TRUE(console.ui.boxes.empty());

  // Registered now: a second console creates its object at the first try.
  RealServer again;
  ConsoleUnderTest second(again.Environment());
  ASSERT_TRUE(second.Start());
  EXPECT_EQ(again.starts, 0);
}

TEST(ServerStart, AServerStillRunningAtTheCollectIsReapedWhenItEnds) {
  const std::string script =
      (std::filesystem::temp_directory_path() / ("slow_server_" + std::to_string(getpid())))
          .string();
  {
    std::ofstream out(script);
    out << "#!/bin/sh\nsleep 0.3\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const pid_t child = StartServer(script);
  ASSERT_GT(child, 0);
  CollectServerStart(child);  // still sleeping here
  bool reaped = false;        // gone entirely, not left a zombie
  for (int i = 0; i < 500 && !reaped; ++i) {
    reaped = kill(child, 0) != 0 && errno == ESRCH;
    if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(reaped);
  std::filesystem::remove(script);
}

TEST(ConsoleOnBusTest, NoServerToStartEndsTheConsoleWithItsMessages) {
  tovrin::test::PrivateBus bus;
  ViewEnvironment environment;
  environment.startServer = [] { return StartServer("/nonexistent/Tovrinhost"); };
  ConsoleUnderTest console(environment);
  EXPECT_FALSE(console.app->InitInstance());
  EXPECT_EQ(console.ui.boxTexts(),
            QStringList({"Failed to create Tovrinhost object", "Failed to create empty document.",
                         "ProcessShellCommand failed"}));
}

TEST(ConsoleOnBusTest, ConnectAndPrintThroughServerLibraryAndEmulator) {
  ConsoleAtPrinter run;
  auto& [bus, printer, server, console] = run;
  ASSERT_TRUE(console.Start(4));  // a model whose texts go in the printer's code page
  console.Send(command::kConnect);
  ASSERT_TRUE(console.ui.boxes.empty()) << console.ui.boxTexts().join("|").toStdString();
  EXPECT_EQ(console.View().GetWindowText(),
            QString::fromStdString("Connected to " + printer->slavePath() +
                                   " Baudrate: 9600 Databits: 8 Parity: NONE Stopbits: 1"));

  // One command through the view's client: the Cyrillic text reaches the printer in its
  // code page, because the model's conversion was applied again after Connect.
  printer->ClearRequests();
  CTovrinIfaceDriver& driver = console.View().m_driver;
  EXPECT_EQ(driver.PrintNonFiscalText(QStringLiteral("Б")), 0);
  const auto requests = printer->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, 0x2A);
  EXPECT_EQ(requests[0].data, std::string("\x81"));
  tovrin::FreeAutoString(g_answer);
  g_answer = nullptr;
  driver.GetStatus(&g_answer);
  EXPECT_EQ(tovrin::AutoStringByteLen(g_answer), 12u);
  tovrin::FreeAutoString(g_answer);
  g_answer = nullptr;

  console.Send(command::kExit);
  EXPECT_FALSE(driver.IsAttached());
}

TEST(ConsoleOnBusTest, KilledServerIsToldDisconnectsAndConnectingAgainStartsANewOne) {
  ConsoleAtPrinter run;
  auto& [bus, printer, server, console] = run;
  ASSERT_TRUE(console.Start());
  console.Send(command::kConnect);
  ASSERT_EQ(g_connected, 1);
  const pid_t first = OwnerPid(kTovrinProgId);
  ASSERT_TRUE(KillServer());

  // A command dialog's Execute meets the dead server.
  auto printText = [&console](const QString& text) {
    QString answer = QStringLiteral("unset");
    console.ui.dialogScripts.push_back([&answer, text](QDialog& d) {
      auto& dialog = static_cast<CPrintTextDlg&>(d);
      dialog.typeText(CPrintTextDlg::kText, text);
      dialog.click(CommandDialog::kExecuteId);
      answer = dialog.answerText();
    });
    console.Send(32780);  // PrintNonfiscalText
    return answer;
  };
  EXPECT_EQ(printText(QStringLiteral("x")), "");
  EXPECT_EQ(console.ui.boxTexts(), QStringList({QString::fromUtf8(kServerLostMessage)}));
  EXPECT_EQ(console.View().GetWindowText(), "Disconnected");
  EXPECT_EQ(g_connected, 0);

  // Connect makes a new object, the bus a new server, and the printer answers again.
  console.Send(command::kConnect);
  EXPECT_EQ(console.ui.boxes.size(), 1u) << console.ui.boxTexts().join("|").toStdString();
  EXPECT_EQ(g_connected, 1);
  EXPECT_TRUE(console.View().GetWindowText().startsWith("Connected to "));
  const pid_t second = OwnerPid(kTovrinProgId);
  EXPECT_GT(second, 0);
  EXPECT_NE(second, first);
  printer->ClearRequests();
  EXPECT_EQ(printText(QStringLiteral("y")), "OK");
  ASSERT_FALSE(printer->requests().empty());
  EXPECT_EQ(printer->requests().front().command, 0x2A);
  EXPECT_EQ(printer->requests().front().data, "y");
  console.Send(command::kExit);
}

}  // namespace
