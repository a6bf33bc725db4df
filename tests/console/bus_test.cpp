// The console against the real server on a private bus: starting the unregistered
// server, and one run console -> server -> library -> printer emulator.
#include <gtest/gtest.h>

#include <QSettings>
#include <filesystem>
#include <thread>

#include "command_table.h"
#include "console_fixture.h"
#include "printer_emulator.h"
#include "server_start.h"
#include "support/private_bus.h"

namespace {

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
  tovrin::test::PrivateBus bus;
  auto printer = tovrin::emu::PrinterEmulator::OnPty();
  RealServer server;
  ConsoleUnderTest console(server.Environment());
  {
    QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
    profile.setValue(QStringLiteral("Settings/CommPort"), QString::fromStdString(printer->slavePath()));
  }
  ASSERT_TRUE(console.Start(4));  // a model whose texts go in the printer's code page
  console.Send(command::kConnect);
  ASSERT_TRUE(console.ui.boxes.empty()) << console.ui.boxTexts().join("|").toStdString();
  EXPECT_EQ(console.View().GetWindowText(),
            QString::fromStdString("Connected to " + printer->slavePath() +
                                   " Baudrate: 9600 Databits: 8 Parity: NONE Stopbits: 1"));

  // One command through the view's client: the Cyrillic text reaches the printer in its
  // code page, because the model's conversion was applied again after Connect.
  printer->clearRequests();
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

}  // namespace
