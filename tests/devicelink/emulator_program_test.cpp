// The emulator program as a user starts it: it prints its pseudo-terminal, answers the
// library through the --link path, and ends on SIGTERM, removing the link.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/automation_string.h"
#include "common/cp1251.h"
#include "library_instance.h"
#include "tests/support/emulator_program.h"
#include "tests/support/files.h"
#include "tools/private-bus/scoped_env.h"

namespace {

namespace fs = std::filesystem;

struct ProgramCase {
  const char* program;
  const char* name;
};
const ProgramCase kBothPrograms[] = {{EMULATOR_PROGRAM, "tovrin-printer-emulator"},
                                     {TERMINAL_PROGRAM, "tovrin-card-terminal-emulator"}};

TEST(EmulatorProgram, ServesTheLibraryThroughItsLinkUntilTerminated) {
  const std::string link =
      (std::filesystem::temp_directory_path() / ("tovrin-printer-" + std::to_string(::getpid())))
          .string();
  tovrin::test::EmulatorProgram program(EMULATOR_PROGRAM, {"--link", link});
  const std::string& pty = program.path();  // printed once the link exists
  EXPECT_EQ(pty.rfind("/dev/pts/", 0), 0u) << pty;
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), pty);

  {
    LibraryInstance lib;
    ASSERT_EQ(lib.Connect(link.c_str(), 9600, 8, 0, 0), 0);
    EXPECT_EQ(lib.DisplayClear(), 0);
    EXPECT_EQ(lib.Status().size(), 12u);
  }

  EXPECT_EQ(program.Stop(), 0);
  EXPECT_FALSE(std::filesystem::is_symlink(link));
}

// Started from a terminal, Ctrl-C ends it as SIGTERM does, and so does closing the
// terminal (SIGHUP): its link removed.
TEST(EmulatorProgram, CtrlCOrAClosedTerminalEndsItAndRemovesItsLink) {
  const fs::path folder = tovrin::test::MakeTempDir("tovrin-link-XXXXXX");
  for (const auto& p : kBothPrograms) {
    for (const int signal : {SIGINT, SIGHUP}) {
      SCOPED_TRACE(std::string(p.name) + ", " + ::strsignal(signal));
      tovrin::test::EmulatorProgram emulator(p.program, {"--link", (folder / "line").string()});
      ASSERT_NE(emulator.path(), "") << emulator.errors();
      EXPECT_EQ(emulator.Stop(signal), 0);
      EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "line")));
    }
  }
  fs::remove_all(folder);
}

// The program plays model 8 unless told another: its own texts are in the model's code
// page, which the library takes as it is for model 8 and converts for model 5.
TEST(EmulatorProgram, SpeaksTheCodePageOfTheModelItIsGiven) {
  const struct {
    std::vector<std::string> arguments;
    int16_t convert;
  } cases[] = {{{}, 0}, {{"--model", "8"}, 0}, {{"--model", "5"}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "no model" : c.arguments[1]);
    tovrin::test::EmulatorProgram program(EMULATOR_PROGRAM, c.arguments);
    LibraryInstance lib;
    ASSERT_EQ(lib.Connect(program.path().c_str(), 9600, 8, 0, 0), 0);
    ASSERT_EQ(lib.ConvertText(c.convert), 0);
    tovrin::AutoString answer;
    ASSERT_EQ(lib.TestPrinter(0x70, "00001", answer.out()), 0);
    const std::string clerk = tovrin::AutoStringToAnsi(answer.get());
    EXPECT_TRUE(clerk.ends_with(tovrin::Utf8ToCp1251(",ОПЕРАТОР 1")))
        << tovrin::Cp1251ToUtf8(clerk);
  }
}

// It says what was wrong and which models it plays before its usage line.
TEST(EmulatorProgram, RefusesAModelTheConsoleDoesNotOffer) {
  for (const std::string model : {"3", "6", "9", "x", "55"}) {
    tovrin::test::EmulatorProgram program(EMULATOR_PROGRAM, {"--model", model});
    EXPECT_EQ(program.path(), "") << model;
    EXPECT_EQ(program.Stop(), 2) << model;
    EXPECT_EQ(program.errors().substr(0, program.errors().find('\n') + 1),
              "tovrin-printer-emulator: it plays models 4, 5, 7 and 8, not \"" + model + "\"\n");
  }
}

// Only models 4 and 5 have a restaurant variant, in whichever order the switches come; the
// default model 8 has none either.
TEST(EmulatorProgram, RefusesTheRestaurantVariantOfAModelWithout) {
  const std::vector<std::string> cases[] = {
      {"--model", "7", "--restaurant"}, {"--restaurant", "--model", "8"}, {"--restaurant"}};
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.size() > 1 ? arguments[1] + arguments.back() : arguments[0]);
    tovrin::test::EmulatorProgram program(EMULATOR_PROGRAM, arguments);
    EXPECT_EQ(program.path(), "");
    EXPECT_EQ(program.Stop(), 2);
  }
}

// Told --restaurant, model 4 reads an article with its two prices and both pairs of sales.
TEST(EmulatorProgram, PlaysTheRestaurantVariantWhenTold) {
  const struct {
    std::vector<std::string> arguments;
    const char* sales;
  } cases[] = {{{"--model", "4"}, ",1.50,0.000,0.00,"},
               {{"--restaurant", "--model", "4"}, ",1.50,0.00,0.000,0.000,0.00,0.00,"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    tovrin::test::EmulatorProgram program(EMULATOR_PROGRAM, c.arguments);
    LibraryInstance lib;
    ASSERT_EQ(lib.Connect(program.path().c_str(), 9600, 8, 0, 0), 0);
    tovrin::AutoString answer;
    ASSERT_EQ(lib.TestPrinter(0x6B, "R1", answer.out()), 0);
    EXPECT_NE(tovrin::AutoStringToAnsi(answer.get()).find(c.sales), std::string::npos)
        << tovrin::AutoStringToAnsi(answer.get());
  }
}

// Both emulator programs: --help explains every switch on a line of its own and ends well;
// a mistake on the command line is named on a first line under the program's name, then
// the usage line follows, with exit code 2; a device that cannot be opened is named too.
TEST(EmulatorProgram, HelpExplainsEverySwitchAndMistakesAreNamed) {
  struct Mistake {
    std::vector<std::string> arguments;
    std::string message;
  };
  const struct {
    const char* program;
    const char* name;
    std::vector<std::string> switches;
    std::vector<Mistake> mistakes;
  } cases[] = {
      {EMULATOR_PROGRAM,
       "tovrin-printer-emulator",
       {"--model 4|5|7|8", "--restaurant"},
       {{{"--colour"}, "unknown switch --colour"},
        {{"--bogus", "--model", "5"}, "unknown switch --bogus"},
        {{"/dev/ttyUSB1"}, "unexpected argument /dev/ttyUSB1"},
        {{"--model"}, "--model needs a value (4|5|7|8)"},
        {{"--restaurant", "--link"}, "--link needs a value (PATH)"},
        {{"--link", ""}, "wrong value for --link: \"\""}}},
      {TERMINAL_PROGRAM,
       "tovrin-card-terminal-emulator",
       {"--card NUMBER", "--terminal ID", "--reference A/B", "--decline CODE",
        "--customer-time MS"},
       {{{"--colour"}, "unknown switch --colour"},
        {{"--customer-time", "abc"}, "wrong value for --customer-time: \"abc\""},
        {{"--customer-time", "-5"}, "wrong value for --customer-time: \"-5\""},
        {{"--customer-time", "12abc"}, "wrong value for --customer-time: \"12abc\""},
        {{"--customer-time", "+5"}, "wrong value for --customer-time: \"+5\""},
        {{"--customer-time", " 5"}, "wrong value for --customer-time: \" 5\""},
        {{"--customer-time", "1.5"}, "wrong value for --customer-time: \"1.5\""},
        {{"--customer-time", "86400001"}, "wrong value for --customer-time: \"86400001\""},
        {{"--customer-time", "99999999999999"},
         "wrong value for --customer-time: \"99999999999999\""},
        {{"--customer-time", "99999999999999999999999"},
         "wrong value for --customer-time: \"99999999999999999999999\""},
        {{"--decline", "8"}, "wrong value for --decline: \"8\""},
        {{"--reference", "0815"}, "wrong value for --reference: \"0815\""},
        {{"--card", "4000001234567899", "--customer-time"}, "--customer-time needs a value (MS)"},
        {{"--device"}, "--device needs a value (PATH)"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tovrin::test::FinishedProgram help = tovrin::test::RunToEnd(c.program, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.errors, "");
    const std::string usage = "usage: " + std::string(c.name) + " ";
    EXPECT_TRUE(help.output.starts_with(usage)) << help.output;
    std::vector<std::string> all = {"--device PATH", "--link PATH", "--help"};
    all.insert(all.end(), c.switches.begin(), c.switches.end());
    for (const std::string& form : all) {
      // "  --model 4|5|7|8   the printer model ...": the switch, then words about it.
      const size_t at = help.output.find("\n  " + form + "  ");
      ASSERT_NE(at, std::string::npos) << form << "\n" << help.output;
      const size_t end = help.output.find('\n', at + 1);
      EXPECT_GT(end - at, form.size() + 20) << form;
    }

    for (const Mistake& mistake : c.mistakes) {
      SCOPED_TRACE(mistake.message);
      const tovrin::test::FinishedProgram wrong =
          tovrin::test::RunToEnd(c.program, mistake.arguments);
      EXPECT_EQ(wrong.exitCode, 2);
      EXPECT_EQ(wrong.output, "");
      EXPECT_EQ(wrong.errors, std::string(c.name) + ": " + mistake.message + "\n" +
                                  help.output.substr(0, help.output.find('\n') + 1));
    }

    const tovrin::test::FinishedProgram absent =
        tovrin::test::RunToEnd(c.program, {"--device", "/nonexistent/ttyUSB1"});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(absent.output, "");
    EXPECT_EQ(absent.errors, std::string(c.name) +
                                 ": cannot open /nonexistent/ttyUSB1: No such file or directory\n");
  }
}

// --link never replaces what a user has at the path: a file, a folder or a link to
// something that exists is refused and left exactly as it was.
TEST(EmulatorProgram, LinkRefusesAPathWhereSomethingStandsAndLeavesIt) {
  for (const auto& p : kBothPrograms) {
    SCOPED_TRACE(p.name);
    const fs::path folder = tovrin::test::MakeTempDir("tovrin-link-XXXXXX");
    const fs::path notes = folder / "notes.txt";
    std::ofstream(notes) << "keep me\n";
    const fs::path empty = folder / "empty";
    fs::create_directory(empty);
    const fs::path toNotes = folder / "to-notes";
    fs::create_symlink(notes, toNotes);
    const struct {
      fs::path path;
      std::string inTheWay;
    } cases[] = {{notes, "a file"},
                 {empty, "a folder"},
                 {toNotes, "a link to " + notes.string()},
                 {"/dev/null", "a device"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.path);
      const tovrin::test::FinishedProgram run =
          tovrin::test::RunToEnd(p.program, {"--link", c.path.string()});
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.output, "");
      EXPECT_EQ(run.errors, std::string(p.name) + ": cannot link " + c.path.string() + ": " +
                                c.inTheWay + " is in the way (left as it is)\n");
    }
    EXPECT_EQ(tovrin::test::ReadFileText(notes), "keep me\n");
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(empty)));
    EXPECT_TRUE(fs::is_empty(empty));
    EXPECT_EQ(fs::read_symlink(toNotes), notes);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    fs::remove_all(folder);
  }
}

// A link to nothing, as a crashed run leaves behind, is replaced; at its end the program
// removes its own link, but nothing that was put at the path instead while it ran, even a
// new link to the same pseudo-terminal.
TEST(EmulatorProgram, LinkReplacesALinkToNothingAndRemovesOnlyItsOwn) {
  for (const auto& p : kBothPrograms) {
    SCOPED_TRACE(p.name);
    const fs::path folder = tovrin::test::MakeTempDir("tovrin-link-XXXXXX");
    const fs::path link = folder / "line";
    fs::create_symlink("/dev/pts/no-such-terminal", link);
    {
      tovrin::test::EmulatorProgram program(p.program, {"--link", link.string()});
      ASSERT_NE(program.path(), "") << program.errors();
      EXPECT_EQ(fs::read_symlink(link).string(), program.path());
      EXPECT_EQ(program.Stop(), 0);
      EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    }
    {
      tovrin::test::EmulatorProgram program(p.program, {"--link", link.string()});
      ASSERT_NE(program.path(), "") << program.errors();
      fs::remove(link);
      std::ofstream(link) << "mine\n";
      EXPECT_EQ(program.Stop(), 0);
      EXPECT_EQ(tovrin::test::ReadFileText(link), "mine\n");
      fs::remove(link);
    }
    {
      tovrin::test::EmulatorProgram program(p.program, {"--link", link.string()});
      ASSERT_NE(program.path(), "") << program.errors();
      fs::remove(link);
      fs::create_symlink(program.path(), link);
      EXPECT_EQ(program.Stop(), 0);
      EXPECT_TRUE(fs::is_symlink(link));
    }
    fs::remove_all(folder);
  }
}

// A pseudo-terminal that the test holds: something live for a link to point at.
class HeldPty {
 public:
  HeldPty() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    char name[128] = {};
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0 &&
        ::ptsname_r(master_, name, sizeof name) == 0)
      path_ = name;
  }
  ~HeldPty() {
    if (master_ >= 0) ::close(master_);
  }
  HeldPty(const HeldPty&) = delete;
  HeldPty& operator=(const HeldPty&) = delete;
  const std::string& path() const { return path_; }

 private:
  int master_;
  std::string path_;
};

// However a run ends, the next one on the same --link starts: the link that a killed run
// leaves behind is replaced, whether it points at the pseudo-terminal the next run gets
// again (as usually happens) or at a line that is still there. A link that a running
// emulator plays through is refused, naming that emulator, and stays; so does a link to a
// pseudo-terminal that no run made. At the end the runtime folder holds only what the user
// put in the emulators' own folder there: a file, one named like the emulators' own notes,
// a pipe, a folder and a link, each as it was.
TEST(EmulatorProgram, LinkLeftByAKilledRunIsReplacedAndOneInPlayIsRefused) {
  const fs::path folder = tovrin::test::MakeTempDir("tovrin-link-XXXXXX");
  const fs::path runtime = folder / "runtime";
  const fs::path notes = runtime / "tovrin-emulator-links";
  fs::create_directories(notes);
  fs::permissions(runtime, fs::perms::owner_all);
  fs::permissions(notes, fs::perms::owner_all);
  std::ofstream(notes / "mine.txt") << "keep me\n";
  std::ofstream(notes / "1-2-3.4") << "keep me too\n";
  ASSERT_EQ(::mkfifo((notes / "pipe").c_str(), 0600), 0);
  fs::create_directory(notes / "folder");
  fs::create_symlink(notes / "mine.txt", notes / "to-mine");
  const tovrin::test::ScopedEnv runtimeVariable("XDG_RUNTIME_DIR", runtime.string());
  const fs::path link = folder / "line";
  const HeldPty held;
  ASSERT_NE(held.path(), "");
  const struct {
    const char* firstRun;
    std::vector<std::string> switches;
  } ways[] = {{"on its own pseudo-terminal", {}}, {"on a line", {"--device", held.path()}}};
  for (const auto& p : kBothPrograms) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(p.name) + ", the first run " + way.firstRun);
      std::vector<std::string> switches = way.switches;
      switches.insert(switches.end(), {"--link", link.string()});
      tovrin::test::EmulatorProgram first(p.program, switches);
      ASSERT_NE(first.path(), "") << first.errors();
      const std::string line = fs::read_symlink(link).string();

      const tovrin::test::FinishedProgram refused =
          tovrin::test::RunToEnd(p.program, {"--link", link.string()});
      EXPECT_EQ(refused.exitCode, 1);
      EXPECT_EQ(refused.output, "");
      EXPECT_EQ(refused.errors, std::string(p.name) + ": cannot link " + link.string() +
                                    ": the emulator with PID " + std::to_string(first.pid()) +
                                    " still plays through it (left as it is)\n");
      EXPECT_EQ(fs::read_symlink(link).string(), line);

      EXPECT_EQ(first.Stop(SIGKILL), -1);
      ASSERT_EQ(fs::read_symlink(link).string(), line);  // left behind
      tovrin::test::EmulatorProgram next(p.program, {"--link", link.string()});
      ASSERT_NE(next.path(), "") << next.errors();
      EXPECT_EQ(next.errors(), "");
      EXPECT_EQ(fs::read_symlink(link).string(), next.path());
      EXPECT_EQ(next.Stop(), 0);
      EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    }

    fs::create_symlink(held.path(), link);
    const tovrin::test::FinishedProgram refused =
        tovrin::test::RunToEnd(p.program, {"--link", link.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.errors, std::string(p.name) + ": cannot link " + link.string() +
                                  ": a link to " + held.path() +
                                  " is in the way (left as it is)\n");
    EXPECT_EQ(fs::read_symlink(link).string(), held.path());
    fs::remove(link);
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(runtime))
    left.push_back(entry.path().lexically_relative(notes).string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{".", "1-2-3.4", "folder", "mine.txt", "pipe", "to-mine"}));
  EXPECT_EQ(tovrin::test::ReadFileText(notes / "mine.txt"), "keep me\n");
  EXPECT_EQ(tovrin::test::ReadFileText(notes / "1-2-3.4"), "keep me too\n");
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(notes / "pipe")));
  EXPECT_EQ(fs::read_symlink(notes / "to-mine"), notes / "mine.txt");
  fs::remove_all(folder);
}

// Where the run's link cannot be noted (here the runtime folder is a file), the emulator
// still runs and links, and says that a kill would leave the link in the way.
TEST(EmulatorProgram, SaysSoWhenItsLinkCannotBeNotedAndRunsAllTheSame) {
  const fs::path folder = tovrin::test::MakeTempDir("tovrin-link-XXXXXX");
  const fs::path notAFolder = folder / "runtime";
  std::ofstream(notAFolder) << "a file\n";
  const tovrin::test::ScopedEnv runtimeVariable("XDG_RUNTIME_DIR", notAFolder.string());
  const fs::path link = folder / "line";
  for (const auto& p : kBothPrograms) {
    SCOPED_TRACE(p.name);
    tovrin::test::EmulatorProgram program(p.program, {"--link", link.string()});
    ASSERT_NE(program.path(), "") << program.errors();
    EXPECT_EQ(fs::read_symlink(link).string(), program.path());
    EXPECT_EQ(program.errors(), std::string(p.name) + ": the link " + link.string() +
                                    " is not noted as this run's (" + notAFolder.string() +
                                    "/tovrin-emulator-links: Not a directory): should this run "
                                    "be killed, it stays in the way of the next\n");
    EXPECT_EQ(program.Stop(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  }
  fs::remove_all(folder);
}

}  // namespace
