// bench_service_sales [RECEIPTS [SALES [ROUNDS]]]: the service-sales series against the
// printer emulator on a pseudo-terminal, through the whole stack (the console's series ->
// automation client -> bus -> server -> library -> line) and as the same commands called
// directly on the library. The two ways alternate round by round (which goes first
// alternates too), so that a slower or faster stretch of a shared machine falls on both;
// each round gives one ratio, and the median ratio is printed with the smallest and the
// largest. It runs once at pseudo-terminal speed (RECEIPTS receipts of SALES sales a round,
// 40 of 5 by default) and once on a line paced at 9600 baud, where the emulator sends its
// answers a byte per character time (2 receipts a round); ROUNDS rounds each (default 11),
// after a warm-up round. The machine's load is printed with the figures. Runs on a private
// bus.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/cp1251.h"
#include "console/client/tovrin_iface_driver.h"
#include "console/dialogs/parts/service_sales_series.h"
#include "console/ui/scripted_ui_services.h"
#include "devicelink/tovrinlink.h"
#include "run_program.h"
#include "tools/printer-emulator/answer_frame.h"
#include "tools/printer-emulator/printer_emulator.h"
#include "tools/printer-emulator/printer_model.h"
#include "tools/private-bus/private_bus.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPtyBaud = 115200;  // what the library sets; a pseudo-terminal ignores it
constexpr int kPacedBaud = 9600;
constexpr int kPacedReceipts = 2;  // a round on the paced line
constexpr int kBitsPerByte = 10;   // start, 8 data, stop

// The series made of direct library calls, each followed by the status read as the
// console's series does. Answers false at the first failure.
bool DirectSeries(const ServiceSalesPlan& plan) {
  const std::string password = plan.password.toStdString();
  const std::string text = tovrin::Utf8ToCp1251(plan.text.toStdString());
  const std::string group = tovrin::Utf8ToCp1251(plan.taxGroup.toStdString());
  const auto ok = [](int32_t result) {
    tovrin::AutoString status;
    GetStatus(status.out());
    return result == 0 && status.utf8().rfind('2', 0) != 0;
  };
  for (int receipt = 0; receipt < plan.receipts; ++receipt) {
    int16_t all = 0, fiscal = 0, character = 0;
    double amount = 0, price = plan.price;
    if (!ok(BeginFiscalBon(plan.clerk, password.c_str(), 1, 0, &all, &fiscal))) return false;
    for (int sale = 0; sale < plan.sales; ++sale, price += plan.priceStep)
      if (!ok(SaleAndDisplay(text.c_str(), group.c_str(), price, plan.quantity, plan.percent)))
        return false;
    if (!ok(Total("", "", 0, &character, &amount))) return false;
    if (!ok(EndFiscalBon(&all, &fiscal))) return false;
  }
  return true;
}

// One way of running the series, on its own emulator, both connected all along: milliseconds
// per receipt, negative when the series failed.
using Way = std::function<bool(const ServiceSalesPlan&)>;

double TimedRun(const Way& way, const ServiceSalesPlan& plan) {
  const auto start = Clock::now();
  const bool done = way(plan);
  const auto elapsed = Clock::now() - start;
  if (!done) return -1;
  return std::chrono::duration<double, std::milli>(elapsed).count() / plan.receipts;
}

struct Rounds {
  std::vector<double> direct, stack, ratio;  // per receipt (ms) and stack / direct, per round
};

// `rounds` rounds after one warm-up round, the way that goes first alternating.
bool Alternate(const Way& direct, const Way& stack, const ServiceSalesPlan& plan, int rounds,
               Rounds& out) {
  for (int round = -1; round < rounds; ++round) {
    const bool directFirst = round % 2 == 0;
    double first = TimedRun(directFirst ? direct : stack, plan);
    double second = TimedRun(directFirst ? stack : direct, plan);
    if (first < 0 || second < 0) return false;
    if (!directFirst) std::swap(first, second);
    if (round < 0) continue;  // warm-up
    out.direct.push_back(first);
    out.stack.push_back(second);
    out.ratio.push_back(second / first);
  }
  return true;
}

// The value below which the `fraction` of the values lie, between neighbours.
double Quantile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const double position = fraction * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(position);
  const size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}
double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

// How busy the machine was: the figures of a loaded machine are not those of an idle one.
void PrintMachineLoad() {
  double load = 0;
  if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(file, "%lf", &load) != 1) load = 0;
    std::fclose(file);
  }
  std::printf("machine load (1-minute average) %.1f on %u cores\n", load,
              std::thread::hardware_concurrency());
}

void PrintRounds(const char* line, const ServiceSalesPlan& plan, const Rounds& rounds) {
  const auto [least, most] = std::minmax_element(rounds.ratio.begin(), rounds.ratio.end());
  const double lowerQuartile = Quantile(rounds.ratio, 0.25);
  const double upperQuartile = Quantile(rounds.ratio, 0.75);
  std::printf("%s, %zu rounds of %d receipts x %d sales, medians per receipt:\n", line,
              rounds.ratio.size(), plan.receipts, plan.sales);
  std::printf("  direct library calls:          %9.3f ms\n", Median(rounds.direct));
  std::printf("  console -> server -> library:  %9.3f ms\n", Median(rounds.stack));
  std::printf(
      "  ratio whole stack / direct:    %9.2f  (quartiles %.2f to %.2f, min %.2f, max %.2f)\n",
      Median(rounds.ratio), lowerQuartile, upperQuartile, *least, *most);
}

}  // namespace

int main(int argc, char** argv) {
  ServiceSalesPlan plan;
  plan.receipts = static_cast<int16_t>(argc > 1 ? std::atoi(argv[1]) : 40);
  plan.sales = static_cast<int16_t>(argc > 2 ? std::atoi(argv[2]) : 5);
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 11;
  if (plan.receipts < 1 || plan.sales < 1 || rounds < 1) {
    std::fprintf(stderr, "usage: bench_service_sales [RECEIPTS [SALES [ROUNDS]]]\n");
    return 2;
  }
  plan.password = QStringLiteral("0");
  plan.text = QStringLiteral("Sale1");
  plan.taxGroup = QStringLiteral("Б");
  plan.quantity = 2.4;
  plan.price = 1.5;
  plan.priceStep = 0.01;

  // One emulator for each way, so that both stay connected, each playing a printer of its
  // own so that both ways do the same work; the stack's counts the bytes of its answers.
  const auto directLine = tovrin::emu::PrinterEmulator::OnPty();
  const auto stackLine = tovrin::emu::PrinterEmulator::OnPty();
  directLine->setHandler(tovrin::emu::MakePrinterModelHandler());
  std::atomic<long long> answerBytes{0};
  stackLine->setHandler(
      [model = tovrin::emu::MakePrinterModelHandler(), &answerBytes](
          uint8_t command, const std::string& data, tovrin::emu::StatusBytes& status) {
        tovrin::emu::Reply reply = model(command, data, status);
        size_t bytes = 0;
        for (const std::string& line : reply.reportLines)
          bytes += tovrin::emu::BuildReportLine(line).size();
        if (!reply.silent)
          bytes += tovrin::emu::BuildAnswerFrame(0, command, reply.data, status).size();
        answerBytes += static_cast<long long>(bytes);
        return reply;
      });

  tovrin::test::PrivateBus bus;
  if (!RunToEnd(TOVRINHOST_PROGRAM)) {
    std::fprintf(stderr, "cannot register %s\n", TOVRINHOST_PROGRAM);
    return 1;
  }
  CTovrinIfaceDriver driver;
  if (!driver.CreateDispatch()) {
    std::fprintf(stderr, "cannot create the automation object\n");
    return 1;
  }
  tovrin::ui::ScriptedUiServices ui;
  const auto connectBoth = [&](int baud) {
    if (Connect(directLine->slavePath().c_str(), baud, 8, 0, 0) != 0) return false;
    return driver.Connect(QString::fromStdString(stackLine->slavePath()), baud, 8, 0, 0) == 0;
  };
  const Way direct = DirectSeries;
  const Way stack = [&](const ServiceSalesPlan& p) {
    return RunServiceSales(driver, ui, p, [](int32_t) {}) == 0 && ui.boxes.empty();
  };

  // At pseudo-terminal speed; then one more series through the stack counts its bytes.
  Rounds fast;
  if (!connectBoth(kPtyBaud) || !Alternate(direct, stack, plan, rounds, fast)) {
    std::fprintf(stderr, "a series failed at pseudo-terminal speed\n");
    return 1;
  }
  stackLine->ClearRequests();
  answerBytes = 0;
  if (TimedRun(stack, plan) < 0) return 1;
  long long lineBytes = answerBytes;
  for (const auto& request : stackLine->requests())
    lineBytes += static_cast<long long>(request.raw.size());

  // On the paced line, connected at its rate.
  ServiceSalesPlan pacedPlan = plan;
  pacedPlan.receipts = kPacedReceipts;
  directLine->setPacingBaud(kPacedBaud);
  stackLine->setPacingBaud(kPacedBaud);
  Rounds paced;
  if (!connectBoth(kPacedBaud) || !Alternate(direct, stack, pacedPlan, rounds, paced)) {
    std::fprintf(stderr, "a series failed on the paced line\n");
    return 1;
  }
  Disconnect();
  driver.Disconnect();

  PrintRounds("pseudo-terminal speed", plan, fast);
  std::printf("  bytes on the line: %.0f per receipt; at %d baud both ways they take %.1f ms\n",
              static_cast<double>(lineBytes) / plan.receipts, kPacedBaud,
              static_cast<double>(lineBytes) * kBitsPerByte * 1000 / kPacedBaud / plan.receipts);
  PrintRounds("answers paced at 9600 baud", pacedPlan, paced);
  PrintMachineLoad();
  return 0;
}
