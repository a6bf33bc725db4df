// What the automation road costs: the median time of one GetStatus call made by a client
// through the bus and the server into the library, against the same call made directly
// on the library, measured in one run. Runs on a private bus; touches no user session.
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/automation_string.h"
#include "run_program.h"
#include "platform/automation/client.h"
#include "tests/support/private_bus.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGetStatus = 15;
constexpr int kDirectCalls = 20000;
constexpr int kAutomationCalls = 2000;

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


}  // namespace

int main() {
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
  }
  dlclose(handle);

  std::printf("GetStatus median, direct on the library:             %10.0f ns (%d calls)\n",
              direct, kDirectCalls);
  std::printf("GetStatus median, client -> bus -> server -> library: %10.0f ns (%d calls)\n",
              automation, kAutomationCalls);
  std::printf("ratio automation / direct: %.0f\n", automation / direct);
  return 0;
}
