// scripts/run.sh on a build folder of the test's own: the build and package steps are
// stand-ins that only note they were called, the emulators and the bus are the real ones,
// and the console is a stand-in that stays open until the run is ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "devicelink/tovrinlink.h"
#include "devicelink/tovrinlink_commands.h"
#include "tests/run_script/readme_commands.h"
#include "tests/run_script/script_run.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using tovrin::test::ReadFileText;
using tovrin::test::ScriptRun;
using tovrin::test::WriteProgram;

// The line the script prints once everything but the console has started.
constexpr const char* kOpen = "in the console:";
constexpr const char* kCardHint = "a card payment:";
constexpr const char* kPrinterLog = "tovrin-printer-emulator.log";
constexpr const char* kRunStart = "===== run started ";

ino_t Inode(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(entry.path().lexically_relative(folder).string());
  return names;
}

class RunScript : public ::testing::Test {
 protected:
  RunScript() : root_(tovrin::test::MakeTempDir("tovrin-run-XXXXXX")) {
    fs::create_directories(bin());
    fs::create_directories(root_ / "tools");
    // What would build or install packages only notes the call.
    for (const char* tool : {"cmake", "apt-get", "sudo"})
      WriteProgram(root_ / "tools" / tool, "echo \"${0##*/} $*\" >>'" + calls().string() + "'\n");
    for (const char* emulator : {"tovrin-printer-emulator", "tovrin-card-terminal-emulator"})
      fs::create_symlink(fs::path(PROGRAM_FOLDER) / emulator, bin() / emulator);
    // The console notes its process in the run's folder, so a test can close it.
    WriteProgram(bin() / "Tovrinbench",
                 "echo $$ >\"$XDG_CONFIG_HOME/../console.pid\"\nexec sleep 600\n");
  }
  ~RunScript() override {
    runs_.clear();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path build() const { return root_ / "build"; }
  fs::path bin() const { return build() / "bin"; }
  fs::path run() const { return build() / "run"; }
  fs::path calls() const { return root_ / "calls"; }

  ScriptRun& Start(std::map<std::string, std::string> environment = {}) {
    environment.emplace("TOVRIN_BUILD_DIR", build().string());
    environment.emplace("PATH", (root_ / "tools").string() + ":" + std::getenv("PATH"));
    // A display, so the stand-in console is started directly and not under Xvfb.
    environment.emplace("DISPLAY", ":tovrin-test");
    for (const char* unset : {"XDG_RUNTIME_DIR", "TOVRIN_MODEL", "TOVRIN_RESTAURANT",
                              "TOVRIN_TERMINAL_OPTIONS", "WAYLAND_DISPLAY"})
      environment.emplace(unset, "");
    const std::string stem = (root_ / ("run" + std::to_string(runs_.size()))).string();
    runs_.push_back(
        std::make_unique<ScriptRun>(SOURCE_FOLDER "/scripts/run.sh", environment, stem));
    return *runs_.back();
  }

  // Waits until the run is open: everything started, the console included, which the run
  // knows by the process number it noted. Answers that number, 0 when the script ended or
  // a minute passed first.
  int WaitForConsole(ScriptRun& script) {
    if (!script.WaitForOutput(kOpen)) return 0;
    for (int tries = 0; tries < 1200; ++tries) {
      const std::string noted = ReadFileText(run() / "console.pid");
      if (noted.ends_with('\n')) return std::atoi(noted.c_str());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }

  // Closes the open run's console as its user would; false when it never started.
  bool CloseConsole(ScriptRun& script) {
    const int pid = WaitForConsole(script);
    return pid > 0 && ::kill(pid, SIGTERM) == 0;
  }

  fs::path root_;
  std::vector<std::unique_ptr<ScriptRun>> runs_;
};

TEST_F(RunScript, ASecondStartWhileARunIsOpenStopsWithOneLineAndLeavesTheRunAlone) {
  ScriptRun& first = Start();
  ASSERT_GT(WaitForConsole(first), 0) << first.output() << first.errors();
  const ino_t log = Inode(run() / kPrinterLog);
  ASSERT_NE(log, 0u);
  const std::string ports = ReadFileText(run() / "config/tovrin/ports.conf");
  const std::string lock = ReadFileText(build() / "run.lock");
  const std::set<std::string> files = Listing(run());
  const std::string called = ReadFileText(calls());

  ScriptRun& second = Start();
  EXPECT_EQ(second.Wait(), 3);
  const std::string line = second.errors();
  const std::string opening = "a run is already open on the build folder " + build().string() +
                              " (PID " + std::to_string(first.pid()) + ", started ";
  EXPECT_EQ(line.substr(0, opening.size()), opening);
  EXPECT_TRUE(line.ends_with("): end it before starting another\n")) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  EXPECT_EQ(second.output(), "");

  // Nothing built, nothing of the open run removed or rewritten, and it still runs.
  EXPECT_EQ(ReadFileText(calls()), called);
  EXPECT_EQ(Inode(run() / kPrinterLog), log);
  EXPECT_EQ(ReadFileText(run() / "config/tovrin/ports.conf"), ports);
  EXPECT_EQ(ReadFileText(build() / "run.lock"), lock);
  EXPECT_EQ(Listing(run()), files);
  EXPECT_EQ(::kill(first.pid(), 0), 0);
}

TEST_F(RunScript,
       AKilledScriptBlocksOnlyUntilItsConsoleClosesAndTheNextKeepsItsPrinterLogAndAFreshProfile) {
  ScriptRun& first = Start();
  ASSERT_GT(WaitForConsole(first), 0) << first.output() << first.errors();
  const ino_t log = Inode(run() / kPrinterLog);
  ASSERT_NE(log, 0u);
  const fs::path profile = run() / "config/Verkon Technology/Tovrinbench.conf";
  fs::create_directories(profile.parent_path());
  std::ofstream(profile) << "[Settings]\nCommPort=COM5\n";

  // Killed so that it cannot clean up: the emulators, the bus and the console live on. The
  // console still open keeps its run open, since a new run would rewrite the port map it reads.
  first.KillScript(SIGKILL);
  ASSERT_TRUE(first.GroupAlive());
  ScriptRun& refused = Start();
  EXPECT_EQ(refused.Wait(), 3) << refused.errors();
  ASSERT_TRUE(CloseConsole(first));

  // The printer log goes on: the same file, the killed run's part first.
  const std::string printed = ReadFileText(run() / kPrinterLog);
  ScriptRun& next = Start();
  ASSERT_GT(WaitForConsole(next), 0) << next.output() << next.errors();
  EXPECT_EQ(Inode(run() / kPrinterLog), log);
  EXPECT_TRUE(ReadFileText(run() / kPrinterLog).starts_with(printed));
  EXPECT_FALSE(fs::exists(profile));

  // A run that ends the ordinary way, its console closed, stops what it started and leaves
  // the folder free too.
  ASSERT_TRUE(CloseConsole(next));
  next.Wait();
  EXPECT_FALSE(next.GroupAlive());
  ScriptRun& third = Start();
  EXPECT_GT(WaitForConsole(third), 0) << third.output() << third.errors();
}

// The line naming the run's bus, pasted into another shell as it stands, lets busctl reach
// that bus.
TEST_F(RunScript, TheBusLineItPrintsLetsBusctlReachTheRunsBus) {
  ScriptRun& script = Start();
  ASSERT_GT(WaitForConsole(script), 0) << script.output() << script.errors();
  const std::string output = script.output();
  const size_t at = output.find("export DBUS_SESSION_BUS_ADDRESS=");
  ASSERT_NE(at, std::string::npos) << output;
  const std::string line = output.substr(at, output.find('\n', at) - at);
  const std::string address = ReadFileText(run() / "bus.out");
  EXPECT_EQ(line,
            "export DBUS_SESSION_BUS_ADDRESS='" + address.substr(0, address.find('\n')) + "'");

  const std::string listing = (root_ / "busctl.out").string();
  const std::string command = "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR sh -c \"" + line +
                              "; busctl --user --no-pager list\" >" + listing;
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(ReadFileText(listing).find("org.freedesktop.DBus"), std::string::npos)
      << ReadFileText(listing);
}

// What the printer printed in the first of three runs is still in the printer log after
// the two others printed nothing, each run's part opened by its own start line.
TEST_F(RunScript, ReceiptsOfEveryEarlierRunStayInThePrinterLog) {
  const std::string receipt = "RECEIPT OF THE FIRST RUN";
  for (int number = 1; number <= 3; ++number) {
    SCOPED_TRACE(number);
    ScriptRun& script = Start();
    ASSERT_GT(WaitForConsole(script), 0) << script.output() << script.errors();
    if (number == 1) {
      // Printed as the console prints: through the library on the run's COM2.
      const std::string ports = ReadFileText(run() / "config/tovrin/ports.conf");
      const std::string printer = ports.substr(5, ports.find('\n') - 5);
      ASSERT_EQ(::Connect(printer.c_str(), 9600, 8, 0, 0), 0) << ports;
      EXPECT_EQ(::BeginNonFiscalBon(nullptr, nullptr), 0);
      EXPECT_EQ(::PrintNonFiscalText(receipt.c_str()), 0);
      EXPECT_EQ(::EndNonFiscalBon(nullptr), 0);
      ::Disconnect();
    }
    ASSERT_TRUE(CloseConsole(script));
    script.Wait();
  }
  const std::string log = ReadFileText(run() / kPrinterLog);
  std::vector<size_t> starts;
  for (size_t at = log.find(kRunStart); at != std::string::npos; at = log.find(kRunStart, at + 1))
    starts.push_back(at);
  ASSERT_EQ(starts.size(), 3u) << log;
  const size_t printed = log.find(receipt);
  EXPECT_GT(printed, starts[0]) << log;
  EXPECT_LT(printed, starts[1]) << log;
}

// A run's build folder has README's settings, so that README's build and a run on the same
// folder never rebuild each other's work; the number of compilers at once is the cores or
// what CMAKE_BUILD_PARALLEL_LEVEL says.
TEST_F(RunScript, BuildsWithReadmesSettingsAndAsManyCompilersAsItIsTold) {
  const std::string readme = tovrin::test::ReadmeConfigureOptions();
  ASSERT_NE(readme, "");
  const struct {
    const char* level;
    std::string jobs;
  } cases[] = {{"", tovrin::test::MachineCores()}, {"2", "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    fs::remove(calls());
    ScriptRun& script = Start({{"CMAKE_BUILD_PARALLEL_LEVEL", c.level}});
    ASSERT_GT(WaitForConsole(script), 0) << script.output() << script.errors();
    const std::string called = ReadFileText(calls());
    const size_t configure = called.find("cmake -S ");
    ASSERT_NE(configure, std::string::npos) << called;
    const std::string line = called.substr(configure, called.find('\n', configure) - configure);
    EXPECT_TRUE(line.ends_with(" " + readme)) << line;
    EXPECT_NE(called.find("cmake --build " + build().string() + " -j" + c.jobs + " "),
              std::string::npos)
        << called;
    script.KillGroup();
  }
  ScriptRun& refused = Start({{"CMAKE_BUILD_PARALLEL_LEVEL", "many"}});
  EXPECT_EQ(refused.Wait(), 2);
  EXPECT_EQ(
      refused.errors(),
      "CMAKE_BUILD_PARALLEL_LEVEL is how many compilers run at once, such as 2, not \"many\"\n");
}

// Ctrl-C in the terminal of a run without a display: the real console, on the run's own X
// server, ends before its display does, so it says nothing of a broken connection; then
// everything the run started ends, and the script's status is Ctrl-C's.
TEST_F(RunScript, CtrlCWithoutADisplayEndsTheConsoleQuietlyAndLeavesNothingRunning) {
#ifndef TOVRIN_CONSOLE_BUILT
  GTEST_SKIP() << "the console is not built";
#else
  fs::remove(bin() / "Tovrinbench");
  fs::create_symlink(fs::path(PROGRAM_FOLDER) / "Tovrinbench", bin() / "Tovrinbench");
  ScriptRun& script = Start({{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}, {"XAUTHORITY", ""}});
  ASSERT_TRUE(script.WaitForOutput(kOpen)) << script.output() << script.errors();
  // The console is up once the bus has started the server for it: it connects to its
  // display before it creates the printer's object.
  const std::string started = "Successfully activated service 'Tovrinhost.TovrinIface'";
  for (int tries = 0; tries < 1200; ++tries) {
    if (ReadFileText(run() / "bus.log").find(started) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_NE(ReadFileText(run() / "bus.log").find(started), std::string::npos)
      << ReadFileText(run() / "bus.log");
  ASSERT_FALSE(tovrin::test::ProcessesWithEnvironmentHolding(root_.string()).empty());

  script.Interrupt();
  EXPECT_EQ(script.Wait(), 130);
  EXPECT_EQ(script.errors().find("X11"), std::string::npos) << script.errors();
  const std::vector<std::string> left =
      tovrin::test::ProcessesWithEnvironmentHolding(root_.string());
  EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
#endif
}

// Ctrl-C typed in the run's terminal reaches the whole foreground group, but only the
// script acts on it: the console ends first, while the emulators, the bus and the X server
// it started for a run without a display all still run.
TEST_F(RunScript, CtrlCEndsTheConsoleWhileEverythingElseTheRunStartedStillRuns) {
  const fs::path started = root_ / "started";
  const fs::path alive = root_ / "alive-as-the-console-ends";
  // The console, as it is told to end, notes which of what the run started still runs.
  WriteProgram(bin() / "Tovrinbench",
               "trap 'for p in $(cat \"" + started.string() +
                   "\"); do ps -o stat= -p $p | grep -qv Z && echo $p; done >\"" + alive.string() +
                   "\"; kill $!; exit 0' TERM\n"
                   "echo $$ >\"$XDG_CONFIG_HOME/../console.pid\"\nsleep 600 &\nwait\n");
  ScriptRun& script = Start({{"DISPLAY", ""}, {"XAUTHORITY", ""}});
  ASSERT_GT(WaitForConsole(script), 0) << script.output() << script.errors();
  std::string pids;
  for (const std::string& process : tovrin::test::ProcessesWithEnvironmentHolding(root_.string()))
    for (const char* program :
         {"tovrin-printer-emulator ", "tovrin-card-terminal-emulator ", "dbus-daemon ", "Xvfb "})
      if (process.find(program) != std::string::npos)
        pids += process.substr(0, process.find(' ')) + "\n";
  ASSERT_EQ(std::count(pids.begin(), pids.end(), '\n'), 4) << pids;
  std::ofstream(started) << pids;

  script.Interrupt();
  EXPECT_EQ(script.Wait(), 130);
  EXPECT_EQ(ReadFileText(alive), pids);
  const std::vector<std::string> left =
      tovrin::test::ProcessesWithEnvironmentHolding(root_.string());
  EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

// Closing the run's terminal sends SIGHUP to all of it, twice (the terminal program and the
// kernel's hangup each send one): the script still ends everything it started, the X server
// and the bus among them, and its status is SIGHUP's.
TEST_F(RunScript, ClosingItsTerminalLeavesNothingRunning) {
  ScriptRun& script = Start({{"DISPLAY", ""}, {"XAUTHORITY", ""}});
  ASSERT_GT(WaitForConsole(script), 0) << script.output() << script.errors();
  ASSERT_FALSE(tovrin::test::ProcessesWithEnvironmentHolding(root_.string()).empty());
  script.HangUp();
  script.HangUp();
  EXPECT_EQ(script.Wait(), 129);
  const std::vector<std::string> left =
      tovrin::test::ProcessesWithEnvironmentHolding(root_.string());
  EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

TEST_F(RunScript, RestaurantIsPassedToTheEmulatorAndNamedInTheModelChoice) {
  // The emulator stand-in notes its switches, so this holds whatever the emulator accepts.
  fs::remove(bin() / "tovrin-printer-emulator");
  const fs::path arguments = root_ / "printer-arguments";
  WriteProgram(bin() / "tovrin-printer-emulator",
               "echo \"$*\" >'" + arguments.string() + "'\necho /dev/null\nexec sleep 600\n");
  struct Case {
    const char* model;
    const char* restaurant;
    const char* switches;
    const char* choice;
    bool cardPayment;
  };
  // Model 4's restaurant variant greys Продажби, so no card payment is offered there.
  const Case cases[] = {
      {"4", "1", "--model 4 --restaurant", "choose \"Verkon Nimbo\" with \"Ресторант\" ticked in",
       false},
      {"5", "1", "--model 5 --restaurant", "choose \"RB902\" with \"Ресторант\" ticked in", true},
      {"5", "0", "--model 5", "choose \"RB902\" in", true},
      {"4", "0", "--model 4", "choose \"Verkon Nimbo\" in", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.restaurant);
    ScriptRun& run = Start({{"TOVRIN_MODEL", c.model}, {"TOVRIN_RESTAURANT", c.restaurant}});
    ASSERT_GT(WaitForConsole(run), 0) << run.output() << run.errors();
    EXPECT_EQ(ReadFileText(arguments), std::string(c.switches) + "\n");
    EXPECT_NE(run.output().find(c.choice), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find(kCardHint) != std::string::npos, c.cardPayment) << run.output();
    run.KillGroup();
  }
}

TEST_F(RunScript, ARefusedSettingStopsBeforeAnythingIsBuiltOrStarted) {
  struct Case {
    const char* model;
    const char* restaurant;
    const char* line;
  };
  const Case cases[] = {
      {"8", "1", "TOVRIN_RESTAURANT=1 needs TOVRIN_MODEL 4 or 5, not 8\n"},
      {"7", "1", "TOVRIN_RESTAURANT=1 needs TOVRIN_MODEL 4 or 5, not 7\n"},
      {"4", "yes", "TOVRIN_RESTAURANT is 0 or 1, not \"yes\"\n"},
      {"6", "", "TOVRIN_MODEL is 4, 5, 7 or 8, not \"6\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.restaurant);
    ScriptRun& run = Start({{"TOVRIN_MODEL", c.model}, {"TOVRIN_RESTAURANT", c.restaurant}});
    EXPECT_EQ(run.Wait(), 2);
    EXPECT_EQ(run.errors(), c.line);
    EXPECT_EQ(run.output(), "");
  }
  EXPECT_FALSE(fs::exists(calls()));
  EXPECT_FALSE(fs::exists(build() / "run.lock"));
  EXPECT_FALSE(fs::exists(run()));
}

}  // namespace
