// The runtime end to end: a private bus, the test server started by activation, clients.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/automation/client.h"
#include "platform/automation/sd_bus_ptr.h"
#include "platform/automation/server.h"
#include "platform/automation/wire.h"
#include "tests/automation_runtime/test_object.h"
#include "tools/private-bus/private_bus.h"
#include "tools/private-bus/scoped_env.h"

namespace tovrin::automation {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// True once the process has ended (gone, or a zombie awaiting its parent). The wait is
// only a guard against hanging; a working server ends well before it.
bool EndsSoon(pid_t pid) {
  // 1500 rounds of 10 ms give the process about 15 seconds; the loop ends as soon as either sign
  // shows.
  for (int i = 0; i < 1500; ++i) {
    // Signal 0 delivers nothing and only asks whether the pid exists. A zombie still exists by
    // that measure, so the state, third field of the stat line, is read as well.
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, comm, state;
    if (stat >> pidField >> comm >> state && state == "Z") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Hands back the code of the AutomationError that the call raises. A call that raises nothing is
// recorded as a failure and yields a value-initialised code; an exception of another type passes
// through to the test.
template <typename Call>
AutomationErrc ErrorOf(Call call) {
  try {
    call();
  } catch (const AutomationError& e) {
    return e.code();
  }
  ADD_FAILURE() << "no AutomationError";
  return AutomationErrc{};
}

// Asks the object itself: its kProcessId member runs getpid() where the object lives. The answer
// tells an activated server from this process and one server from the next.
int ServerPid(DispatchClient& client) {
  std::vector<Variant> none;
  return client.Invoke(kProcessId, none).i4;
}

// Each test gets a fresh fixture, and with it a bus of its own. bus_ is constructed before SetUp()
// registers the test server, and clients declared in a test body are gone before bus_ is
// destroyed.
class AutomationBus : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(RegisterServer(TestFactory(), TOVRIN_TEST_SERVER)); }
  test::PrivateBus bus_;
};

TEST_F(AutomationBus, CreateStartsARegisteredServerOnly) {
  ASSERT_TRUE(UnregisterServer(kTestProgId));
  EXPECT_EQ(ErrorOf([] { DispatchClient::Create(kTestProgId); }), AutomationErrc::CreateFailed);

  ASSERT_TRUE(RegisterServer(TestFactory(), TOVRIN_TEST_SERVER));
  auto client = DispatchClient::Create(kTestProgId);
  EXPECT_NE(ServerPid(*client), getpid());
}

TEST_F(AutomationBus, ServerPathWithSpacesAndQuotesIsActivated) {
  // Spaces and quotes have a meaning in a command line, so the copy starts only if this path is
  // escaped on its way there.
  const fs::path folder = fs::path(bus_.TempDir()) / "a folder with 'quotes'";
  fs::create_directories(folder);
  const fs::path copy = folder / "test server";
  fs::copy_file(TOVRIN_TEST_SERVER, copy);
  ASSERT_TRUE(RegisterServer(TestFactory(), copy.string()));
  EXPECT_TRUE(IsRegisteredAs(kTestProgId, copy.string()));
  EXPECT_FALSE(IsRegisteredAs(kTestProgId, TOVRIN_TEST_SERVER));

  auto client = DispatchClient::Create(kTestProgId);
  // The exe link in /proc names the binary that is really running, so this tells the copy from the
  // original, which would answer calls just the same.
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(ServerPid(*client)) + "/exe"), copy);
}

TEST_F(AutomationBus, ClassIdIsPublishedInTheFileAndByTheFactory) {
  std::ifstream file(ServiceFilePath(kTestProgId));
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(kTestClassId), std::string::npos) << text;

  auto client = DispatchClient::Create(kTestProgId);  // starts the server
  // A second, raw connection reads the property as any other bus user would. `client` is held
  // meanwhile because the server ends with its last object.
  sd_bus* raw = nullptr;
  ASSERT_GE(sd_bus_open_user(&raw), 0);
  char* classId = nullptr;
  sd_bus_error error{};
  EXPECT_GE(
      sd_bus_get_property_string(raw, kTestProgId, "/org/tovrin/Automation/Factory",
                                 "org.tovrin.Automation.Factory", "ClassId", &error, &classId),
      0)
      << (error.message ? error.message : "");
  EXPECT_STREQ(classId, kTestClassId);
  // sd-bus hands the string over as the caller's own allocation. If the read failed, the pointer
  // is still null, which EXPECT_STREQ reports and free() accepts.
  free(classId);
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(raw);
}

TEST_F(AutomationBus, ByRefNumbersTravelBothWays) {
  auto client = DispatchClient::Create(kTestProgId);
  std::vector<Variant> args{Variant::Ref(Variant::I2(5)), Variant::Ref(Variant::I4(-7)),
                            Variant::Ref(Variant::R8(3.0)), Variant::Ref(Variant::Date(45000.5)),
                            Variant::Ref(Variant::Bool(true))};
  // kBump writes through all five references: 5 + 1 = 6, -7 * 2 = -14, 3.0 / 2 = 1.5, one day onto
  // the date, and the flag negated. It declares no result, so the call returns an empty variant.
  EXPECT_EQ(client->Invoke(kBump, args), Variant());
  EXPECT_EQ(args[0], Variant::Ref(Variant::I2(6)));
  EXPECT_EQ(args[1], Variant::Ref(Variant::I4(-14)));
  EXPECT_EQ(args[2], Variant::Ref(Variant::R8(1.5)));
  EXPECT_EQ(args[3], Variant::Ref(Variant::Date(45001.5)));
  EXPECT_EQ(args[4], Variant::Ref(Variant::Bool(false)));

  // By-reference arguments to by-value parameters are only read: they come back as sent.
  std::vector<Variant> readOnly{Variant::Ref(Variant::I4(20)), Variant::Ref(Variant::R8(22.0))};
  // 20 and 22.0 are converted to the declared I2 for the member, giving 42, but the caller's
  // variants must keep their own types, I4 and R8.
  EXPECT_EQ(client->Invoke(kAddShort, readOnly), Variant::I4(42));
  EXPECT_EQ(readOnly[0], Variant::Ref(Variant::I4(20)));
  EXPECT_EQ(readOnly[1], Variant::Ref(Variant::R8(22.0)));
}

TEST_F(AutomationBus, ByRefStringsKeepNullApartFromEmpty) {
  struct Case {
    const char* name;
    Variant in;
    int16_t mode;
    int lengthSeen;  // -1: the member saw a null string
    Variant out;
  };
  // Lengths are UTF-8 bytes: the four Cyrillic letters of one row take two each, hence 8.
  const Case cases[] = {
      {"null left alone", Variant::NullBstr(), kLeave, -1, Variant::NullBstr()},
      {"empty left alone", Variant::Bstr(""), kLeave, 0, Variant::Bstr("")},
      {"text left alone", Variant::Bstr("Дата"), kLeave, 8, Variant::Bstr("Дата")},
      {"null filled like an out-text", Variant::NullBstr(), kStoreFresh, -1,
       Variant::Bstr("filled")},
      {"text replaced like an out-text", Variant::Bstr("old"), kStoreFresh, 3,
       Variant::Bstr("filled")},
      {"empty replaced by null", Variant::Bstr(""), kStoreNull, 0, Variant::NullBstr()},
      {"text replaced by assignment", Variant::Bstr("old"), kAssign, 3, Variant::Bstr("assigned")},
  };
  auto client = DispatchClient::Create(kTestProgId);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Variant> args{Variant::I2(c.mode), Variant::Ref(c.in)};
    // The result shows what reached the member and args[1] what came back, so a null turned into
    // an empty string is noticed in either direction.
    EXPECT_EQ(client->Invoke(kFillText, args), Variant::I4(c.lengthSeen));
    EXPECT_EQ(args[0], Variant::I2(c.mode));  // by value: untouched
    EXPECT_EQ(args[1], Variant::Ref(c.out));
  }
}

TEST_F(AutomationBus, FailedCallsRaiseAutomationErrors) {
  auto client = DispatchClient::Create(kTestProgId);
  std::vector<Variant> none;
  // kInvocations returns the count as it stood before its own run. Its two calls here therefore
  // differ by exactly 1 if nothing ran between them; each refused call that still reached a member
  // would add another 1.
  const int before = client->Invoke(kInvocations, none).i4;

  std::vector<Variant> tooBig{Variant::I4(40000), Variant::I2(1)};
  EXPECT_EQ(ErrorOf([&] { client->Invoke(kAddShort, tooBig); }), AutomationErrc::Overflow);
  std::vector<Variant> text{Variant::Bstr("1"), Variant::I2(1)};
  EXPECT_EQ(ErrorOf([&] { client->Invoke(kAddShort, text); }), AutomationErrc::TypeMismatch);
  std::vector<Variant> byValue{Variant::I2(kStoreFresh), Variant::NullBstr()};
  EXPECT_EQ(ErrorOf([&] { client->Invoke(kFillText, byValue); }), AutomationErrc::TypeMismatch);
  std::vector<Variant> one{Variant::I2(1)};
  EXPECT_EQ(ErrorOf([&] { client->Invoke(kAddShort, one); }), AutomationErrc::BadArgCount);
  EXPECT_EQ(ErrorOf([&] { client->Invoke(77, none); }), AutomationErrc::UnknownMember);
  EXPECT_EQ(client->Invoke(kInvocations, none).i4, before + 1);  // none of them ran a member

  // This member does run and throws inside the server. The calls after it show that the server
  // goes on serving.
  EXPECT_EQ(ErrorOf([&] { client->Invoke(kFail, none); }), AutomationErrc::MemberFailed);
  std::vector<Variant> fits{Variant::I4(25000), Variant::I2(1)};
  EXPECT_EQ(client->Invoke(kAddShort, fits), Variant::I4(25001));
  std::vector<Variant> real{Variant::I4(3)};
  EXPECT_EQ(client->Invoke(kHalf, real), Variant::R8(1.5));
}

TEST_F(AutomationBus, PropertiesArePutAndGotPerObject) {
  auto first = DispatchClient::Create(kTestProgId);
  auto second = DispatchClient::Create(kTestProgId);
  EXPECT_EQ(ServerPid(*first), ServerPid(*second));  // one process serves both

  // With both objects in one process, the second one keeping its empty text and false flag shows
  // that the values belong to the object, not to the server.
  first->PutProperty(kText, Variant::Bstr("Здравей"));
  first->PutProperty(kFlag, Variant::I2(1));  // converted to BOOL
  EXPECT_EQ(first->GetProperty(kText), Variant::Bstr("Здравей"));
  EXPECT_EQ(first->GetProperty(kFlag), Variant::Bool(true));
  EXPECT_EQ(second->GetProperty(kText), Variant::Bstr(""));
  EXPECT_EQ(second->GetProperty(kFlag), Variant::Bool(false));

  first->PutProperty(kText, Variant::NullBstr());
  EXPECT_EQ(first->GetProperty(kText), Variant::NullBstr());
  EXPECT_EQ(ErrorOf([&] { first->PutProperty(kFlag, Variant::Bstr("yes")); }),
            AutomationErrc::TypeMismatch);
}

// A printer exchange can take minutes: the client must not give up at sd-bus's default
// time-out, shortened here so the test stays short.
TEST_F(AutomationBus, CallsOutlastTheBusLibraryDefaultTimeOut) {
  const tovrin::test::ScopedEnv busTimeout("SYSTEMD_BUS_TIMEOUT", "100ms");
  auto client = DispatchClient::Create(kTestProgId);
  // The member sleeps 600 ms, six times the shortened default of 100 ms, so a client relying on
  // that default would raise an error here.
  std::vector<Variant> args{Variant::I4(600)};
  EXPECT_NO_THROW(client->Invoke(kWait, args));
}

TEST_F(AutomationBus, MembersAreFoundByName) {
  auto client = DispatchClient::Create(kTestProgId);
  EXPECT_EQ(client->GetIdOfName("FillText"), kFillText);
  EXPECT_EQ(client->GetIdOfName("filltext"), kFillText);
  EXPECT_EQ(ErrorOf([&] { client->GetIdOfName("Missing"); }), AutomationErrc::UnknownMember);
}

TEST_F(AutomationBus, ServerEndsAfterTheLastRelease) {
  auto first = DispatchClient::Create(kTestProgId);
  auto second = DispatchClient::Create(kTestProgId);
  const pid_t server = ServerPid(*first);

  first->Release();
  std::vector<Variant> none;
  EXPECT_EQ(ErrorOf([&] { first->Invoke(kProcessId, none); }), AutomationErrc::NotAttached);
  EXPECT_EQ(ServerPid(*second), server);  // still serving the second client

  second.reset();  // releases
  // Waited for before the next Create, which might otherwise still be answered by the process that
  // is ending.
  EXPECT_TRUE(EndsSoon(server));

  // The next client gets a fresh server.
  auto third = DispatchClient::Create(kTestProgId);
  EXPECT_NE(ServerPid(*third), server);
}

TEST_F(AutomationBus, OnlyTheCreatorReleasesItsObject) {
  auto creator = DispatchClient::Create(kTestProgId);
  const pid_t server = ServerPid(*creator);  // a fresh server: its first object
  const std::string path = std::string(wire::kObjectPathPrefix) + "/1";
  // sd_bus_open_user opens a new connection, so this caller differs from the creator in its
  // connection only: process and user are the same. Release has to be refused on that ground
  // alone.
  sd_bus* raw = nullptr;
  ASSERT_GE(sd_bus_open_user(&raw), 0);
  BusPtr other(raw);
  BusError error;
  EXPECT_LT(sd_bus_call_method(other.get(), kTestProgId, path.c_str(), wire::kDispatchInterface,
                               "Release", error.get(), nullptr, ""),
            0);
  EXPECT_EQ(wire::ErrorFromBus(error.error, -EACCES).code(), AutomationErrc::AccessDenied);
  EXPECT_EQ(ServerPid(*creator), server);  // still the creator's

  creator->Release();
  EXPECT_TRUE(EndsSoon(server));
}

TEST_F(AutomationBus, ServerEndsWhenItsOnlyClientIsKilled) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    // Stays -1 if creating the object or asking for the pid throws; it is sent all the same, so
    // the parent gets an answer and fails on the value.
    int32_t server = -1;
    try {
      auto client = DispatchClient::Create(kTestProgId);
      server = ServerPid(*client);
      [[maybe_unused]] auto n = write(pipeFds[1], &server, sizeof server);
      pause();  // killed here, holding its object
    } catch (...) {
      [[maybe_unused]] auto n = write(pipeFds[1], &server, sizeof server);
    }
    // _exit keeps the child from running on into the parent's half of the test and from destroying
    // bus_, which the parent still uses.
    _exit(1);
  }
  // With the parent's copy of the write end closed, a child that dies without writing gives end of
  // file below instead of a read that never returns.
  close(pipeFds[1]);
  int32_t server = -1;
  ASSERT_EQ(read(pipeFds[0], &server, sizeof server), static_cast<ssize_t>(sizeof server));
  close(pipeFds[0]);
  ASSERT_GT(server, 0) << "the child could not create the object";

  // SIGKILL leaves no chance to call Release, so the server has to end on the loss of the client's
  // connection.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(EndsSoon(server));
}

TEST_F(AutomationBus, ServerStaysWhileAnotherClientHoldsAnObject) {
  auto survivor = DispatchClient::Create(kTestProgId);
  const pid_t server = ServerPid(*survivor);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto client = DispatchClient::Create(kTestProgId);
    // _exit runs no destructors, so `client` sends no release; the exit code carries the
    // comparison of the two pids to the parent.
    _exit(ServerPid(*client) == server ? 0 : 1);  // vanishes without releasing
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ServerPid(*survivor), server);
  survivor.reset();
  EXPECT_TRUE(EndsSoon(server));
}

// The child nodes that Introspect on `path` names, sorted.
std::vector<std::string> ChildNodes(sd_bus* bus, const char* path) {
  BusError error;
  sd_bus_message* raw = nullptr;
  if (sd_bus_call_method(bus, kTestProgId, path, "org.freedesktop.DBus.Introspectable",
                         "Introspect", error.get(), &raw, "") < 0) {
    ADD_FAILURE() << path << ": " << (error.error.message ? error.error.message : "");
    return {};
  }
  MessagePtr reply(raw);
  const char* xml = "";
  EXPECT_GE(sd_bus_message_read(reply.get(), "s", &xml), 0);
  const std::string text = xml;
  const std::string open = "<node name=\"";
  std::vector<std::string> nodes;
  // Each match moves `at` to the first character of a name, which ends at the next quote. An
  // enclosing node without a name attribute does not match.
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    at += open.size();
    nodes.push_back(text.substr(at, text.find('"', at) - at));
  }
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

TEST_F(AutomationBus, IntrospectionWalksFromTheRootToTheLiveObjects) {
  auto first = DispatchClient::Create(kTestProgId);
  auto second = DispatchClient::Create(kTestProgId);  // a fresh server: objects 1 and 2
  sd_bus* raw = nullptr;
  ASSERT_GE(sd_bus_open_user(&raw), 0);
  BusPtr viewer(raw);

  using Nodes = std::vector<std::string>;
  // clang-format off
  const struct { const char* path; Nodes children; } walk[] = {
      {"/",                             {"org"}},
      {"/org",                          {"tovrin"}},
      {"/org/tovrin",                   {"Automation"}},
      {"/org/tovrin/Automation",        {"Factory", "Object"}},
      {"/org/tovrin/Automation/Object", {"1", "2"}},
  };
  // clang-format on
  for (const auto& step : walk) {
    EXPECT_EQ(ChildNodes(viewer.get(), step.path), step.children) << step.path;
  }

  first->Release();
  // Paths are not renumbered: with 1 released, the second object is still found as 2.
  EXPECT_EQ(ChildNodes(viewer.get(), wire::kObjectPathPrefix), Nodes{"2"});
  second->Release();
}

TEST(AutomationServerStop, StopEndsRunFromAnotherThread) {
  test::PrivateBus bus;
  AutomationServer server(TestFactory());
  // Connected before the thread starts, so the name is taken when Create looks for it. Nothing is
  // registered on this fresh bus, so no other process could be started to answer.
  ASSERT_TRUE(server.Connect());
  std::thread serving([&] { server.Run(); });
  {
    auto client = DispatchClient::Create(kTestProgId);  // served in this process
    EXPECT_EQ(ServerPid(*client), getpid());
    EXPECT_EQ(server.LiveObjects(), 1);
  }
  // Released: Run ended by itself. A second server may still be stopped before use.
  serving.join();
  EXPECT_EQ(server.LiveObjects(), 0);

  AutomationServer idle(TestFactory());
  ASSERT_TRUE(idle.Connect());
  std::thread waiting([&] { idle.Run(); });
  // Stop() may come before the new thread has entered Run(); the join returns only if Run() ends
  // in that order too.
  idle.Stop();
  waiting.join();
}

TEST(Registration, RefusesNamesThatAreNoBusNamesAndLogsWhyToTheHostsLog) {
  test::PrivateBus bus;
  std::vector<std::string> logged;
  const LogSink log = [&logged](std::string_view line) { logged.emplace_back(line); };
  // Bus names need at least two elements separated by dots, none of them empty or starting with a
  // digit, and no slashes; each entry breaks at least one of these rules.
  for (const char* progId : {"", "Single", "../escape.x", "a..b", "a.1b", "a/b.c"}) {
    SCOPED_TRACE(progId);
    logged.clear();
    EXPECT_FALSE(RegisterServer(ClassFactory{progId, kTestClassId, {}}, TOVRIN_TEST_SERVER, log));
    EXPECT_EQ(logged, std::vector<std::string>{"no data folder, or \"" + std::string(progId) +
                                               "\" is no bus name"});
  }
  EXPECT_FALSE(RegisterServer(TestFactory(), "relative/path"));
  EXPECT_TRUE(fs::is_empty(bus.ServiceDir()));
}

}  // namespace
}  // namespace tovrin::automation
