// The server's life on a private bus: registration and activation, one process for all
// clients, the end after the last object, the second instance, the missing library.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/automation/client.h"
#include "platform/automation/server.h"
#include "tests/automation_server/server_folder.h"
#include "tests/automation_server/stub_protocol.h"
#include "tests/support/bus_owner.h"
#include "tests/support/files.h"

namespace tovrin::host::testing {
namespace {

using automation::AutomationError;
using automation::DispatchClient;
using automation::Variant;
using test::ReadFileText;

// The pid of the process that served the latest recorded call.
std::string ServingPid(const ServerFolder& server) {
  const std::vector<std::string> lines = server.CallLogLines();
  return lines.empty() ? "" : lines.back().substr(0, lines.back().find('|'));
}

int32_t CallDisplayClear(DispatchClient& client) {
  std::vector<Variant> none;
  return client.Invoke(kDisplayClear, none).i4;
}

class ServerLife : public ::testing::Test {
 protected:
  void Register() {
    const ProgramRun run = server_.RunServer({});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  }
  ServerFolder server_{RECORDING_STUB_LIBRARY};
};

TEST_F(ServerLife, PlainStartRegistersAndEndsThenTheBusActivatesTheServer) {
  EXPECT_THROW(DispatchClient::Create(kProgId), AutomationError);

  const ProgramRun run = server_.RunServer({});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errorOutput, "");  // nothing to show, no window, no message
  EXPECT_TRUE(automation::IsRegisteredAs(kProgId, server_.ServerPath()));
  EXPECT_FALSE(server_.ServerRunning());

  auto client = DispatchClient::Create(kProgId);
  EXPECT_EQ(CallDisplayClear(*client), stub::StubResult("DisplayClear"));
  EXPECT_NE(ServingPid(server_), std::to_string(getpid()));
  EXPECT_TRUE(server_.ServerRunning());
  client->Release();
  EXPECT_TRUE(server_.WaitForServerEnd());
}

// The server has no help text: like any argument it does not know, --help only renews the
// registration, quietly.
TEST_F(ServerLife, HelpOnlyRegistersAndEnds) {
  const ProgramRun run = server_.RunServer({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errorOutput, "");
  EXPECT_TRUE(automation::IsRegisteredAs(kProgId, server_.ServerPath()));
  EXPECT_FALSE(server_.ServerRunning());
}

TEST_F(ServerLife, OneProcessServesTwoClientsEachWithItsOwnJournalPath) {
  Register();
  auto first = DispatchClient::Create(kProgId);
  auto second = DispatchClient::Create(kProgId);
  first->PutProperty(kEJPath, Variant::Bstr("/srv/журнал/"));
  EXPECT_EQ(first->GetProperty(kEJPath).Utf8(), "/srv/журнал/");
  EXPECT_EQ(second->GetProperty(kEJPath).Utf8(), "");

  CallDisplayClear(*first);
  const std::string firstPid = ServingPid(server_);
  CallDisplayClear(*second);
  EXPECT_EQ(ServingPid(server_), firstPid);

  first->Release();
  EXPECT_EQ(CallDisplayClear(*second), stub::StubResult("DisplayClear"));  // still served
  EXPECT_EQ(ServingPid(server_), firstPid);
  EXPECT_TRUE(server_.ServerRunning());
  second->Release();
  EXPECT_TRUE(server_.WaitForServerEnd());
}

// The lines of `log` that hold `part`.
std::vector<std::string> LinesWith(const std::string& log, const std::string& part) {
  std::vector<std::string> found;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

TEST_F(ServerLife, ServerEndsWhenItsOnlyClientIsKilledAndSaysSoUnderItsName) {
  Register();
  const int holder = server_.StartObjectHolder();
  EXPECT_TRUE(server_.ServerRunning());
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(server_.WaitForServerEnd());

  const std::vector<std::string> lines = LinesWith(server_.BusLog(), " vanished; ");
  ASSERT_EQ(lines.size(), 1u) << server_.BusLog();
  EXPECT_EQ(lines[0].rfind("Tovrinhost: client :", 0), 0u) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(" vanished; releasing 1 object(s)")) << lines[0];
}

// The automation runtime's own lines (here the registration's reason) speak for the
// server too.
TEST_F(ServerLife, ARefusedRegistrationIsLoggedUnderTheServersNameOnly) {
  const std::string notAFolder = server_.Folder() + "/data-file";
  std::ofstream(notAFolder) << "a file where the data folder should be\n";

  const ProgramRun run = server_.RunServer({}, {"XDG_DATA_HOME=" + notAFolder});
  EXPECT_EQ(run.exitCode, 0);  // a plain start goes on without its registration
  const std::vector<std::string> lines = LinesWith(run.errorOutput, "");
  ASSERT_EQ(lines.size(), 2u) << run.errorOutput;
  EXPECT_EQ(lines[0], "Tovrinhost: cannot create " + notAFolder + "/dbus-1/services");
  EXPECT_EQ(lines[1], "Tovrinhost: cannot write the registration of Tovrinhost.TovrinIface");
}

TEST_F(ServerLife, SecondInstanceEndsAtOnceAndLeavesTheRegistrationAlone) {
  Register();
  auto client = DispatchClient::Create(kProgId);
  const std::string serviceFile = automation::ServiceFilePath(kProgId);
  const std::string marked = ReadFileText(serviceFile) + "# left by the test\n";
  std::ofstream(serviceFile) << marked;

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"-Embedding"}, {"/Automation"}}) {
    const ProgramRun run = server_.RunServer(args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errorOutput, "");
  }
  EXPECT_EQ(ReadFileText(serviceFile), marked);
  EXPECT_EQ(CallDisplayClear(*client), stub::StubResult("DisplayClear"));
  client->Release();
  EXPECT_TRUE(server_.WaitForServerEnd());
}

// Nothing is registered, so only a server started by hand can answer: waits until it owns
// its name.
std::unique_ptr<DispatchClient> ClientOfStartedServer() {
  std::unique_ptr<DispatchClient> client;
  for (int attempt = 0; client == nullptr && attempt < 400; ++attempt) {
    try {
      client = DispatchClient::Create(kProgId);
    } catch (const AutomationError&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }
  return client;
}

TEST_F(ServerLife, StartedWithBothSwitchesServesWithoutRegisteringUntilItsObjectGoes) {
  const int server = server_.StartServer({"-Automation", "/Embedding"});
  std::unique_ptr<DispatchClient> client = ClientOfStartedServer();
  ASSERT_NE(client, nullptr) << server_.BusLog();
  EXPECT_FALSE(std::filesystem::exists(automation::ServiceFilePath(kProgId)));
  EXPECT_EQ(CallDisplayClear(*client), stub::StubResult("DisplayClear"));
  EXPECT_EQ(ServingPid(server_), std::to_string(server));
  client->Release();
  EXPECT_TRUE(server_.WaitForServerEnd());
  waitpid(server, nullptr, 0);
}

TEST_F(ServerLife, ALogLineOnAClosedStderrPipeDoesNotEndTheServer) {
  int pipeFds[2];
  ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
  close(pipeFds[0]);  // nobody reads the log
  const int server = server_.StartServer({"-Automation", "/Embedding"}, pipeFds[1]);
  close(pipeFds[1]);
  std::unique_ptr<DispatchClient> client = ClientOfStartedServer();
  ASSERT_NE(client, nullptr);
  // A second client vanishes: the server logs that to the closed pipe. Once the bus has
  // seen it go, the server hears of it before the next call reaches it.
  const int holder = server_.StartObjectHolder();
  const std::string holderName = test::BusConnectionOf(holder);
  ASSERT_NE(holderName, "");
  ASSERT_TRUE(test::KillBusNameOwner(holderName.c_str()));
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(CallDisplayClear(*client), stub::StubResult("DisplayClear"));
  EXPECT_EQ(ServingPid(server_), std::to_string(server));
  client->Release();
  EXPECT_TRUE(server_.WaitForServerEnd());
  int status = 0;
  waitpid(server, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
}

TEST(ServerWithoutLibrary, LogsTheMissingLibraryAndEndsWithoutServing) {
  ServerFolder server("");
  // A library on the search path must not stand in for the one beside the program.
  const std::string decoy = server.Folder() + "/decoy";
  std::filesystem::create_directory(decoy);
  std::filesystem::copy_file(RECORDING_STUB_LIBRARY, decoy + "/libTovrinlink.so");

  const ProgramRun run = server.RunServer({}, {"LD_LIBRARY_PATH=" + decoy});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.errorOutput.find("Not Load Library Tovrinlink"), std::string::npos)
      << run.errorOutput;
  EXPECT_TRUE(automation::IsRegisteredAs(kProgId, server.ServerPath()));  // written before

  EXPECT_THROW(DispatchClient::Create(kProgId), AutomationError);  // activated, then ends
  EXPECT_TRUE(server.WaitForServerEnd());
  EXPECT_NE(server.BusLog().find("Tovrinhost: Not Load Library Tovrinlink"), std::string::npos);
  EXPECT_EQ(server.CallLog(), "");
}

}  // namespace
}  // namespace tovrin::host::testing
