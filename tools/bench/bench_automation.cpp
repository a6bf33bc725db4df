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
#include "tools/private-bus/private_bus.h"
#include "tools/bench/bare_echo.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGetStatus = 15;
constexpr int kDirectCalls = 20000;
constexpr int kRounds = 20;          // bus calls alternate in rounds, so a change of load
constexpr int kCallsPerRound = 100;  // on the shared machine hits both kinds alike
constexpr auto kEchoStartLimit = std::chrono::seconds(5);

template <class Call>
void AddSamples(std::vector<double>& samples, int count, Call&& call) {
  for (int i = 0; i < count; ++i) {
    const auto start = Clock::now();
    call();
    samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
  }
}

double Median(std::vector<double> samples) {
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

template <class Call>
double MedianNanoseconds(int count, Call&& call) {
  std::vector<double> samples;
  AddSamples(samples, count, call);
  return Median(std::move(samples));
}

// The echo service in a process of its own (this program re-run with a switch), stopped
// when the object goes.
class EchoProcess {
 public:
  EchoProcess() : pid_(Spawn("/proc/self/exe", tovrin::bench::kEchoServiceSwitch)) {}
  ~EchoProcess() {
    if (pid_ < 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  EchoProcess(const EchoProcess&) = delete;
  EchoProcess& operator=(const EchoProcess&) = delete;

  // True once the service answers on the bus, tried until the start limit.
  bool WaitUntilAnswering(sd_bus* bus) const {
    if (pid_ < 0) return false;
    const auto limit = Clock::now() + kEchoStartLimit;
    while (tovrin::bench::CallEcho(bus) < 0) {
      if (Clock::now() >= limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

 private:
  pid_t pid_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], tovrin::bench::kEchoServiceSwitch) == 0) {
    return tovrin::bench::RunEchoService();
  }
  namespace fs = std::filesystem;
  const std::string folder = fs::path(TOVRINHOST_PROGRAM).parent_path();
  const std::string library = folder + "/libTovrinlink.so";

  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto* getStatus =
      handle ? reinterpret_cast<void (*)(tovrin::BSTR*)>(dlsym(handle, "GetStatus")) : nullptr;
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
  std::vector<double> automationSamples;
  std::vector<double> bareSamples;
  {
    tovrin::test::PrivateBus bus;
    if (!RunToEnd(TOVRINHOST_PROGRAM)) {  // registers the server on the private bus
      std::fprintf(stderr, "cannot register %s\n", TOVRINHOST_PROGRAM);
      return 1;
    }
    auto client = tovrin::automation::DispatchClient::Create("Tovrinhost.TovrinIface");
    const EchoProcess echo;
    sd_bus* raw = nullptr;
    if (sd_bus_open_user(&raw) < 0) {
      std::fprintf(stderr, "cannot open the private bus\n");
      return 1;
    }
    const tovrin::automation::BusPtr echoBus(raw);
    if (!echo.WaitUntilAnswering(raw)) {
      std::fprintf(stderr, "the echo service did not answer\n");
      return 1;
    }
    for (int round = 0; round < kRounds; ++round) {
      AddSamples(automationSamples, kCallsPerRound, [&] {
        std::vector<tovrin::automation::Variant> args{
            tovrin::automation::Variant::Ref(tovrin::automation::Variant::NullBstr())};
        client->Invoke(kGetStatus, args);
      });
      AddSamples(bareSamples, kCallsPerRound, [&] { tovrin::bench::CallEcho(raw); });
    }
  }
  dlclose(handle);

  std::printf("GetStatus median, direct on the library:             %10.0f ns (%d calls)\n", direct,
              kDirectCalls);
  const double automation = Median(automationSamples);
  const double bare = Median(bareSamples);
  std::printf("GetStatus median, client -> bus -> server -> library: %10.0f ns (%zu calls)\n",
              automation, automationSamples.size());
  std::printf("same message shape, bare sd-bus call to an echo process: %8.0f ns (%zu calls)\n",
              bare, bareSamples.size());
  std::printf("ratio Invoke / direct: %.0f\n", automation / direct);
  std::printf("ratio Invoke / bare sd-bus: %.2f\n", automation / bare);
  return 0;
}
