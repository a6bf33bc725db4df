// Creates a "Tovrinhost.TovrinIface" object and holds it until killed, so a test can
// make a client vanish without releasing its object.
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "platform/automation/client.h"

int main() {
  try {
    auto client = tovrin::automation::DispatchClient::Create("Tovrinhost.TovrinIface");
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) pause();
  } catch (const std::exception& e) {
    std::printf("%s\n", e.what());
    return 1;
  }
}
