// `cmake --install` of this build into a temporary prefix: the programs land side by side
// in one folder, the bus registration names the installed server, nothing points back into
// the build, and a call goes through the installed server into the installed library.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "automation/tovrin_iface.h"
#include "platform/automation/client.h"
#include "platform/automation/server.h"
#include "tests/support/files.h"
#include "tests/support/program_watch.h"
#include "tools/private-bus/private_bus.h"
#include "tools/private-bus/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using tovrin::automation::DispatchClient;
using tovrin::automation::Variant;
using tovrin::host::kProgId;
using tovrin::test::ReadFileText;

struct CommandRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

class InstalledTree : public ::testing::Test {
 protected:
  InstalledTree() {
    prefix_ = tovrin::test::MakeTempDir("tovrin-install-XXXXXX");
    install_ = RunCommand(Quoted(CMAKE_PROGRAM) + " --install " + Quoted(BUILD_FOLDER) +
                          " --prefix " + Quoted(prefix_));
  }
  ~InstalledTree() override {
    std::error_code ignored;
    fs::remove_all(prefix_, ignored);
  }

  std::string Installed(const std::string& name) const {
    return prefix_ + "/" INSTALL_PROGRAM_DIR "/" + name;
  }
  std::string DataFolder() const { return prefix_ + "/" INSTALL_DATA_DIR; }
  std::string ServiceFile() const {
    return DataFolder() + "/dbus-1/services/" + std::string(kProgId) + ".service";
  }

  std::string prefix_;
  CommandRun install_;
};

TEST_F(InstalledTree, ProgramsSideBySideRegisteredAtTheirPlaceAndFreeOfTheBuild) {
  ASSERT_EQ(install_.exitCode, 0) << install_.output;
  std::vector<std::string> files{"Tovrinhost", "libTovrinlink.so", "tovrin-printer-emulator",
                                 "tovrin-card-terminal-emulator"};
  if (CONSOLE_BUILT) files.push_back("Tovrinbench");
  for (const std::string& name : files) {
    // (A library is only read: Debian installs it without the execute bit.)
    const bool library = name.ends_with(".so");
    EXPECT_EQ(access(Installed(name).c_str(), library ? R_OK : R_OK | X_OK), 0) << name;
    // The library is found beside the server by its folder, never through a search path
    // into the build; none of the files may name the build in one.
    const CommandRun dynamic = RunCommand("readelf -d " + Quoted(Installed(name)));
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.output;
    std::istringstream lines(dynamic.output);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("RPATH") != std::string::npos || line.find("RUNPATH") != std::string::npos) {
        EXPECT_EQ(line.find(BUILD_FOLDER), std::string::npos) << name << ": " << line;
      }
    }
  }
  EXPECT_FALSE(fs::exists(Installed("tovrinhost-register")));  // a tool of the install only

  const tovrin::test::ScopedEnv dataHome("XDG_DATA_HOME", DataFolder());
  EXPECT_TRUE(tovrin::automation::IsRegisteredAs(kProgId, Installed("Tovrinhost")))
      << ReadFileText(ServiceFile());
}

TEST_F(InstalledTree, TheBusStartsTheInstalledServerWhichAnswersThroughTheInstalledLibrary) {
  ASSERT_EQ(install_.exitCode, 0) << install_.output;
  const std::string registration = ReadFileText(ServiceFile());
  // The bus knows only the installed registration; the server it starts renews the
  // registration where it was found, and must write the same text the install wrote.
  const tovrin::test::ScopedEnv dataHome("XDG_DATA_HOME", DataFolder());
  tovrin::test::PrivateBus bus(DataFolder() + "/dbus-1/services");
  {
    auto client = DispatchClient::Create(kProgId);
    std::vector<Variant> args{Variant::I4(10002), Variant::Ref(Variant::Bstr(""))};
    client->Invoke(client->GetIdOfName("GetErrorString"), args);
    EXPECT_EQ(args[1].Utf8(), "Не е свързан");
    EXPECT_TRUE(tovrin::test::ProgramRunning(Installed("Tovrinhost")));
  }
  EXPECT_TRUE(tovrin::test::WaitForProgramEnd(Installed("Tovrinhost")));
  EXPECT_EQ(ReadFileText(ServiceFile()), registration);
}

}  // namespace
