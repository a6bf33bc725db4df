// tovrinhost-register <server path>: writes the server's bus registration naming the given
// path, as the server itself writes it naming its own, and prints the file written. The
// install runs it for the path the server is installed at; it is not installed itself.
#include <cstdio>

#include "platform/automation/server.h"
#include "tovrin_iface.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tovrinhost-register <absolute path of Tovrinhost>\n");
    return 2;
  }
  const tovrin::automation::ClassFactory factory{tovrin::host::kProgId, tovrin::host::kClassId, {}};
  if (!tovrin::automation::RegisterServer(factory, argv[1])) return 1;
  std::printf("%s", tovrin::automation::ServiceFilePath(factory.progId).c_str());
  return 0;
}
