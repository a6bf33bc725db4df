#pragma once
// The two switches the server acts on; every other argument is ignored.
#include <string>
#include <vector>

namespace tovrin::host {

struct StartSwitches {
  bool embedding = false;   // started by the automation runtime (the bus)
  bool automation = false;  // started for automation by hand
  bool ForAutomation() const { return embedding || automation; }
  // A start with both switches leaves the registration as it is.
  bool RenewsRegistration() const { return !(embedding && automation); }
};

// "Embedding" and "Automation", with "/" or "-" in front, in any case.
StartSwitches ParseStartSwitches(const std::vector<std::string>& args);

}  // namespace tovrin::host
