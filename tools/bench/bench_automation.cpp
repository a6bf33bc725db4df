// What the automation road costs: the median time of one GetStatus call made by a client
// through the bus and the server into the library, against the same call made directly
// on the library and against a bare sd-bus call of the same message shape to an echo
// process (this program re-run with a switch), measured in one run. Runs on a private
// bus; touches no user session.
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/automation_string.h"
#include "run_program.h"
#include "platform/automation/client.h"
#include "platform/automation/sd_bus_ptr.h"
#include "tests/support/private_bus.h"
#include "tools/bench/bare_echo.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGetStatus = 15;
constexpr int kDirectCalls = 20000;
constexpr int kAutomationCalls = 2000;
constexpr int kBareCalls = 2000;
constexpr auto kEchoStartLimit = std::chrono::seconds(5);

template <class Call>
double MedianNanoseconds(int count, Call&& call) {
  std::vector<double> samples;
  samples.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto start = Clock::now();
    call();
    samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
  }
  std::nth_element(samples.begin(), samples.begin() + count / 2, samples.end());
  return samples[static_cast<size_t>(count / 2)];
}

// The echo process's median call time on the current (private) bus, or a negative value.
double BareMedianNanoseconds() {
  const pid_t echo = Spawn("/proc/self/exe", tovrin::bench::kEchoServiceSwitch);
  if (echo < 0) return -1;
  double median = -1;
  sd_bus* raw = nullptr;
  if (sd_bus_open_user(&raw) >= 0) {
    tovrin::automation::BusPtr bus(raw);
    const auto limit = Clock::now() + kEchoStartLimit;
    bool ready = false;
    while (!(ready = tovrin::bench::CallEcho(raw) >= 0) && Clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ready) median = MedianNanoseconds(kBareCalls, [&] { tovrin::bench::CallEcho(raw); });
  }
  kill(echo, SIGTERM);
  waitpid(echo, nullptr, 0);
  return median;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], tovrin::bench::kEchoServiceSwitch) == 0) {
    return tovrin::bench::RunEchoService();
  }
  namespace fs = std::filesystem;
  const std::string folder = fs::path(TOVRINHOST_PROGRAM).parent_path();
  const std::string library = folder + "/libTovrinlink.so";

  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto* getStatus = handle ? reinterpret_cast<void (*)(tovrin::BSTR*)>(dlsym(handle, "GetStatus")) : nullptr;
  if (getStatus == nullptr) {
    std::fprintf(stderr, "cannot load GetStatus from %s\n", library.c_str());
    return 1;
  }
  const double direct = MedianNanoseconds(kDirectCalls, [&] {
    tovrin::AutoString status;
    getStatus(status.out());
  });

  // A private bus (with its own runtime folder for the instance mark), inherited by the
  // activated server.
  double automation = 0;
  double bare = 0;
  {
    tovrin::test::PrivateBus bus;
    if (!RunToEnd(TOVRINHOST_PROGRAM)) {  // registers the server on the private bus
      std::fprintf(stderr, "cannot register %s\n", TOVRINHOST_PROGRAM);
      return 1;
    }
    auto client = tovrin::automation::DispatchClient::Create("Tovrinhost.TovrinIface");
    automation = MedianNanoseconds(kAutomationCalls, [&] {
      std::vector<tovrin::automation::Variant> args{
          tovrin::automation::Variant::Ref(tovrin::automation::Variant::NullBstr())};
      client->Invoke(kGetStatus, args);
    });
    bare = BareMedianNanoseconds();
    if (bare <= 0) {
      std::fprintf(stderr, "the echo service did not answer\n");
      return 1;
    }
  }
  dlclose(handle);

  std::printf("GetStatus median, direct on the library:             %10.0f ns (%d calls)\n",
              direct, kDirectCalls);
  std::printf("GetStatus median, client -> bus -> server -> library: %10.0f ns (%d calls)\n",
              automation, kAutomationCalls);
  std::printf("same message shape, bare sd-bus call to an echo process: %8.0f ns (%d calls)\n",
              bare, kBareCalls);
  std::printf("ratio automation / direct: %.0f\n", automation / direct);
  std::printf("ratio automation / bare sd-bus: %.2f\n", automation / bare);
  return 0;
}
