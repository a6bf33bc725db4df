/*
 * Start scripts the emulator, writes its terminal path into the settings, starts the console and
 * connects; Commands then lists what reached the printer, and the destructor sends the exit
 * command.
 */
#pragma once
// The whole stack for dialog tests on the private bus: the printer emulator on a
// pseudo-terminal, and the console with the real server, started with a model and
// connected.
#include <gtest/gtest.h>

#include <QSettings>
#include <memory>
#include <thread>
#include <vector>

#include "console/routing/command_table.h"
#include "tests/console/console_fixture.h"
#include "tools/printer-emulator/printer_emulator.h"
#include "tools/printer-emulator/printer_model.h"
#include "console/client/server_start.h"
#include "tools/private-bus/private_bus.h"
#include "tests/console_dialogs/texts_fit.h"

inline ViewEnvironment RealServer() {
  ViewEnvironment environment;
  // Starts the real server program, and wait below really sleeps, so these tests run in real time.
  environment.startServer = [] { return StartServer(ServerPathBesideConsole()); };
  environment.wait = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
  return environment;
}

struct ConnectedConsole {
  // Declared first and so destroyed last, after the console and the printer.
  tovrin::test::PrivateBus bus;
  std::unique_ptr<tovrin::emu::PrinterEmulator> printer = tovrin::emu::PrinterEmulator::OnPty();
  ConsoleUnderTest console{RealServer()};

  bool Start(int model, bool restaurant = false) {
    printer->setHandler(
        tovrin::emu::MakePrinterModelHandler({.model = model, .restaurant = restaurant}));
    QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
    profile.setValue(QStringLiteral("Settings/CommPort"),
                     QString::fromStdString(printer->slavePath()));
    // Written out before the console starts, because another process cannot see settings still
    // held in memory.
    profile.sync();
    if (!console.Start(model, restaurant)) return false;
    console.Send(command::kConnect);
    // Forgets the requests made while connecting, so Commands lists only later ones.
    printer->ClearRequests();
    return console.ui.boxes.empty();
  }
  std::vector<int> Commands() const {
    std::vector<int> commands;
    for (const auto& request : printer->requests()) commands.push_back(request.command);
    return commands;
  }
  ~ConnectedConsole() { console.Send(command::kExit); }
};
