// bench_service_sales [RECEIPTS [SALES]]: the service-sales series (200 receipts of 5 sales
// by default) against the printer emulator on a pseudo-terminal, once through the whole
// stack (the console's series -> automation client -> bus -> server -> library -> line)
// and once as the same commands called directly on the library, in one run. Prints the
// time per receipt of both, their ratio, and what the bytes exchanged would take on a
// 9600-baud line. Runs on a private bus; the emulator answers at full speed.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/cp1251.h"
#include "console/dialogs/parts/service_sales_series.h"
#include "devicelink/tovrinlink.h"
#include "tools/printer-emulator/printer_emulator.h"
#include "tools/printer-emulator/printer_model.h"
#include "run_program.h"
#include "tools/private-bus/private_bus.h"
#include "console/client/tovrin_iface_driver.h"
#include "console/ui/scripted_ui_services.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLineBaud = 9600;
constexpr int kBitsPerByte = 10;   // start, 8 data, stop
constexpr int kAnswerOverhead = 17;  // SOH, length, sequence, command, separators, status, check, ETX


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

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  ServiceSalesPlan plan;
  plan.receipts = static_cast<int16_t>(argc > 1 ? std::atoi(argv[1]) : 200);
  plan.sales = static_cast<int16_t>(argc > 2 ? std::atoi(argv[2]) : 5);
  plan.password = QStringLiteral("0");
  plan.text = QStringLiteral("Sale1");
  plan.taxGroup = QStringLiteral("Б");
  plan.quantity = 2.4;
  plan.price = 1.5;
  plan.priceStep = 0.01;

  auto emulator = tovrin::emu::PrinterEmulator::OnPty();
  std::atomic<long long> answerBytes{0};
  emulator->setHandler([model = tovrin::emu::MakePrinterModelHandler(), &answerBytes](
                           uint8_t command, const std::string& data, tovrin::emu::StatusBytes& status) {
    tovrin::emu::Reply reply = model(command, data, status);
    long long bytes = static_cast<long long>(reply.data.size()) + kAnswerOverhead;
    for (const std::string& line : reply.reportLines) bytes += static_cast<long long>(line.size()) + 3;
    answerBytes += bytes;
    return reply;
  });
  const std::string pty = emulator->slavePath();
  const auto lineBytes = [&] {
    long long bytes = answerBytes;
    for (const auto& request : emulator->requests()) bytes += static_cast<long long>(request.raw.size());
    return bytes;
  };

  // Directly on the library.
  if (Connect(pty.c_str(), 115200, 8, 0, 0) != 0) {
    std::fprintf(stderr, "Connect failed on %s\n", pty.c_str());
    return 1;
  }
  emulator->clearRequests();
  answerBytes = 0;
  auto start = Clock::now();
  const bool directDone = DirectSeries(plan);
  const double direct = Seconds(Clock::now() - start);
  const long long directBytes = lineBytes();
  Disconnect();
  if (!directDone) {
    std::fprintf(stderr, "the direct series failed\n");
    return 1;
  }

  // Through the whole stack, on a private bus.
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
  if (driver.Connect(QString::fromStdString(pty), 115200, 8, 0, 0) != 0) {
    std::fprintf(stderr, "the server cannot connect to %s\n", pty.c_str());
    return 1;
  }
  tovrin::ui::ScriptedUiServices ui;
  emulator->clearRequests();
  answerBytes = 0;
  start = Clock::now();
  const int32_t result = RunServiceSales(driver, ui, plan, [](int32_t) {});
  const double stack = Seconds(Clock::now() - start);
  const long long stackBytes = lineBytes();
  driver.Disconnect();
  if (result != 0 || !ui.boxes.empty()) {
    std::fprintf(stderr, "the series through the stack failed (%d)\n", result);
    return 1;
  }

  const double receipts = plan.receipts;
  const double lineLimit = static_cast<double>(stackBytes) * kBitsPerByte / kLineBaud;
  std::printf("series: %d receipts x %d sales, emulator at full speed\n", plan.receipts, plan.sales);
  std::printf("direct library calls:            %8.3f ms per receipt (%.2f s)\n",
              direct * 1000 / receipts, direct);
  std::printf("console -> server -> library:    %8.3f ms per receipt (%.2f s)\n",
              stack * 1000 / receipts, stack);
  std::printf("ratio whole stack / direct:      %8.2f\n", stack / direct);
  std::printf("bytes on the line: %lld direct, %lld through the stack\n", directBytes, stackBytes);
  std::printf("the same bytes at %d baud:     %8.3f ms per receipt (%.2f s)\n", kLineBaud,
              lineLimit * 1000 / receipts, lineLimit);
  return 0;
}
