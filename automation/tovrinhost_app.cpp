#include "tovrinhost_app.h"

#include <memory>
#include <optional>

#include "command_line.h"
#include "library_module.h"
#include "platform/automation/server.h"
#include "server_log.h"
#include "single_instance.h"
#include "tovrin_iface.h"

namespace tovrin::host {

namespace {
constexpr int kExitFailure = 1;
constexpr const char* kInstanceMarkName = "Tovrinhost";
}  // namespace

int CTovrinhostApp::Run(const std::vector<std::string>& args) {
  // Declared in reverse order of release: objects go before the library, the mark last.
  std::optional<SingleInstanceMark> instanceMark;
  std::string failure;
  switch (SingleInstanceMark::Acquire(kInstanceMarkName, instanceMark, failure)) {
    case SingleInstanceMark::Outcome::AlreadyRunning:
      return 0;  // the running server serves everyone; leave its registration alone
    case SingleInstanceMark::Outcome::Failed:
      LogMessage("cannot create the instance mark: " + failure);
      return kExitFailure;
    case SingleInstanceMark::Outcome::Acquired: break;
  }

  const StartSwitches switches = ParseStartSwitches(args);
  const std::optional<std::string> programPath = OwnProgramPath();
  if (!programPath) {
    LogMessage("cannot find the program's own path");
    return kExitFailure;
  }

  std::optional<LibraryModule> library;
  std::optional<automation::AutomationServer> server;
  automation::ClassFactory factory{kProgId, kClassId,
                                   [&]() -> std::unique_ptr<automation::DispatchObject> {
                                     return std::make_unique<CTovrinIface>(
                                         *library, [&server] { return server->LiveObjects(); });
                                   }};

  if (switches.RenewsRegistration() &&
      !automation::RegisterServer(factory, *programPath, LogMessage)) {
    LogMessage("cannot write the registration of " + std::string(kProgId));
  }

  library = LibraryModule::LoadFrom(FolderOf(*programPath), failure);
  if (!library) {
    LogMessage("Not Load Library Tovrinlink");
    LogMessage(failure);
    return kExitFailure;
  }
  if (!switches.ForAutomation()) return 0;  // a plain start only registers

  // The bus name is claimed only once the server can serve, so an activation never
  // reaches a process that is about to end.
  server.emplace(std::move(factory), LogMessage);
  if (!server->Connect()) {
    LogMessage("Ole init failed");
    return kExitFailure;
  }
  server->Run();
  return 0;
}

}  // namespace tovrin::host
