#pragma once
// Server side of the automation runtime: one class factory per bus name, objects with
// their own object paths, a live-object count, and calls served one at a time.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/variant.h"

namespace tovrin::automation {

struct MemberInfo {
  int dispId;
  std::string name;
  enum class Kind { Method, Property } kind;
  VarType result;  // Empty: the member answers nothing
  std::vector<ParamType> params;
};

enum class InvokeKind { Method, PropertyGet, PropertyPut };

class DispatchObject {
 public:
  virtual ~DispatchObject();
  virtual const std::vector<MemberInfo>& Members() const = 0;
  // args arrive converted to the member's declared types; by-reference ones are writable
  // and what the callee leaves in them travels back. For PropertyPut, args[0] is the new
  // value. May throw AutomationError (or any std::exception: reported as MemberFailed).
  virtual Variant Invoke(int dispId, InvokeKind kind, std::vector<Variant>& args) = 0;
};

struct ClassFactory {
  std::string progId;   // also the bus name, e.g. "Vendor.Class"
  std::string classId;  // published in the registration and by the factory object
  std::function<std::unique_ptr<DispatchObject>()> create;
};

// Takes one line of the server side's log, without a newline. A program hosting a server
// passes its own logger so these lines read like the rest of its messages; left empty,
// they go to stderr under the runtime's own name.
using LogSink = std::function<void(std::string_view line)>;

class AutomationServer {
 public:
  explicit AutomationServer(ClassFactory factory, LogSink log = {});
  ~AutomationServer();
  AutomationServer(const AutomationServer&) = delete;
  AutomationServer& operator=(const AutomationServer&) = delete;

  // Opens the session bus (DBUS_SESSION_BUS_ADDRESS), publishes the factory and claims the
  // bus name progId. False (with a log line) when any step fails.
  bool Connect();
  // Serves calls one at a time on the calling thread. Returns when the live-object count
  // falls to zero after the first object was created, or after Stop().
  void Run();
  int LiveObjects() const;
  void Stop();  // safe from any thread and from inside a member

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Registration: $XDG_DATA_HOME/dbus-1/services/<progId>.service (default ~/.local/share)
// naming exePath with "-Embedding", and the class id. Overwrites an older registration.
// A refusal is logged with its reason.
bool RegisterServer(const ClassFactory& factory, const std::string& exePath,
                    const LogSink& log = {});
bool IsRegisteredAs(const std::string& progId, const std::string& exePath);
bool UnregisterServer(const std::string& progId);
std::string ServiceFilePath(const std::string& progId);

}  // namespace tovrin::automation
