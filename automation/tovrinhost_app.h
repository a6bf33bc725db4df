#pragma once
// CTovrinhostApp: the server's life. A second instance ends at once; every start but one
// with both switches renews the registration; a start without a switch only registers;
// a start for automation serves objects until the last one goes, then unloads the
// library (which closes the printer link).
#include <string>
#include <vector>

namespace tovrin::host {

class CTovrinhostApp {
 public:
  // Returns the process exit code: 0 after serving or after a registration-only start.
  int Run(const std::vector<std::string>& args);
};

}  // namespace tovrin::host
