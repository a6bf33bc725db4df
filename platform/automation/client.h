#pragma once
// Client side of the automation runtime. Each client owns its own bus connection and is
// used only from the thread that created it. Calls wait without a time-out.
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/variant.h"

namespace tovrin::automation {

class DispatchClient {
 public:
  // Creates a new object of the class registered as progId; the bus starts the server
  // when needed. Throws AutomationError (CreateFailed) when that is not possible.
  static std::unique_ptr<DispatchClient> Create(const std::string& progId);
  ~DispatchClient();  // releases the object
  DispatchClient(const DispatchClient&) = delete;
  DispatchClient& operator=(const DispatchClient&) = delete;

  // Invokes a method; arguments marked byRef are updated in place from the callee.
  Variant Invoke(int dispId, std::vector<Variant>& args);
  void PutProperty(int dispId, Variant value);
  Variant GetProperty(int dispId);
  int GetIdOfName(const std::string& name);  // throws UnknownMember when absent
  void Release();                            // later calls throw NotAttached

 private:
  struct Impl;
  explicit DispatchClient(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tovrin::automation
