// Test server: serves TestObject when the bus starts it with -Embedding; a plain start
// registers it and ends.
#include <cstring>
#include <filesystem>

#include "tests/automation_runtime/test_object.h"

int main(int argc, char** argv) {
  using namespace tovrin::automation;
  bool embedding = false;
  for (int i = 1; i < argc; ++i) embedding = embedding || std::strcmp(argv[i], "-Embedding") == 0;
  const ClassFactory factory = testing::TestFactory();
  if (!embedding) {
    return RegisterServer(factory, std::filesystem::read_symlink("/proc/self/exe")) ? 0 : 1;
  }
  AutomationServer server(factory);
  if (!server.Connect()) return 1;
  server.Run();
  return 0;
}
