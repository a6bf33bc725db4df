#include <string>
#include <vector>

#include "tovrinhost_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tovrin::host::CTovrinhostApp().Run(args);
}
