#pragma once
// What the console's automation client talks to: the created automation object, or in
// tests a fake that records the calls. Failures are thrown as AutomationError.
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/variant.h"

class DispatchTarget {
 public:
  virtual ~DispatchTarget() = default;
  virtual tovrin::automation::Variant Invoke(int dispId,
                                             std::vector<tovrin::automation::Variant>& args) = 0;
  virtual void PutProperty(int dispId, tovrin::automation::Variant value) = 0;
};

// Creates a new object of the class registered as progId; throws AutomationError when
// it cannot be created.
std::unique_ptr<DispatchTarget> CreateAutomationObject(const std::string& progId);
