#include <csignal>
#include <string>
#include <vector>

#include "tovrinhost_app.h"

int main(int argc, char** argv) {
  // A log line on a closed stderr pipe is a failed write, not the end of the process.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return tovrin::host::CTovrinhostApp().Run(args);
}
