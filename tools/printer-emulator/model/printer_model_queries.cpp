// Information queries: clock, tax rates and sums, day and receipt information, closures
// and the fiscal memory, identity and constants.
#include <algorithm>

#include "printer_model_command.h"
#include "printer_model_state.h"
#include "printer_model_text.h"

namespace tovrin::emu::model {

namespace {

constexpr std::time_t kDay = 24 * 60 * 60;

Answer WithoutData(std::string_view data, std::string answer) {
  return data.empty() ? Accept(std::move(answer)) : Refuse(Refusal::kSyntax);
}

Answer GetDateTime(PrinterState& state, std::string_view data) {
  return WithoutData(data, FormatDateTime(state.Now()));
}

// "DD-MM-YY HH:MM:SS"; the clock never goes back before the last closure.
Answer SetDateTime(PrinterState& state, std::string_view data) {
  const auto when = ParseDateTime(data);
  if (!when) return Refuse(Refusal::kSyntax);
  if (state.receipt.kind != Receipt::Kind::kNone ||
      (!state.closures.empty() && *when < state.closures.back().when))
    return Refuse(Refusal::kNotAllowed);
  state.SetNow(*when);
  return Accept();
}

Answer GetTaxRatesNow(PrinterState& state, std::string_view data) {
  return WithoutData(data, JoinRates(state.rates));
}

// The rates in force at the end of a period: "P", the rates and the date they were set.
Answer GetTaxRatesOfPeriod(PrinterState& state, std::string_view data) {
  const auto from = ParseDdMmYy(TakeUntil(data, ','));
  const auto to = ParseDdMmYy(data);
  if (!from || !to || *from > *to) return Refuse(Refusal::kSyntax);
  const auto& history = state.rateHistory;
  const auto last = std::find_if(history.rbegin(), history.rend(),
                                 [&](const TaxRateRecord& r) { return r.when < *to + kDay; });
  if (last == history.rend()) return Accept("F");
  return Accept(std::string("P")
                    .append(JoinRates(last->rates))
                    .append(1, ',')
                    .append(FormatDdMmYy(last->when)));
}

// Net sums of the day (tax taken out), after the absent group 0.
Answer GetCurrentTaxes(PrinterState& state, std::string_view data) {
  GroupSums net{};
  for (int group = 0; group < kTaxGroups; ++group) {
    const Money gross = state.day.sums[group];
    const int rate = std::max(state.rates[group], 0);
    net[group] = RoundedQuotient(gross * 10000, 10000 + rate);
  }
  return WithoutData(data, "0.00," + JoinSums(net));
}

Answer GetCurrentSums(PrinterState& state, std::string_view data) {
  const DayTotals& day = state.day;
  Money turnover = 0;
  for (const Money sum : day.sums) turnover += sum;
  return WithoutData(data, FormatMoney(turnover) + "," + FormatMoney(day.corrections) + "," +
                               FormatMoney(day.payments[kCredit]) + "," +
                               std::to_string(day.fiscalReceipts) + "," +
                               std::to_string(day.allReceipts));
}

// The day's payments, the next fiscal-memory record and the last receipt. The restaurant
// variant gives a fourth payment, the VAT in the day's sales and the sum of the orders
// still open (the open receipt's) before the record.
Answer GetDayInfo(PrinterState& state, std::string_view data) {
  const PaymentSums& paid = state.day.payments;
  std::string payments = FormatMoney(paid[kCash]) + "," + FormatMoney(paid[kCredit]) + "," +
                         FormatMoney(paid[kCard]) + "," + FormatMoney(paid[kCheque]) + ",";
  if (state.restaurant) {
    const Money orders = state.receipt.kind == Receipt::Kind::kFiscal ? state.receipt.Total() : 0;
    payments += FormatMoney(paid[kOtherPayment]) + "," + FormatMoney(DayVat(state)) + "," +
                FormatMoney(orders) + ",";
  }
  return WithoutData(data, payments + ZeroPadded(static_cast<int>(state.closures.size()) + 1, 4) +
                               "," + std::to_string(state.counters.fiscalReceipts));
}

// The open receipt: corrections, the tax-group sums and the invoice.
Answer GetReceiptInfo(PrinterState& state, std::string_view data) {
  const Receipt& receipt = state.receipt;
  return WithoutData(data, "0.00," + JoinSums(receipt.sums) + "," + (receipt.invoice ? "1" : "0") +
                               "," + ZeroPadded(receipt.invoiceNumber, 10));
}

Answer GetLastClosure(PrinterState& state, std::string_view data) {
  const Closure last =
      state.closures.empty() ? Closure{0, state.Now(), {}, state.rates} : state.closures.back();
  return WithoutData(data, ZeroPadded(last.number, 4) + ",0.00," + JoinSums(last.sums) + "," +
                               FormatDdMmYy(last.when));
}

Answer GetFreeClosures(PrinterState& state, std::string_view data) {
  const std::string free =
      std::to_string(kFiscalMemoryRecords - static_cast<int>(state.closures.size()));
  return WithoutData(data, free + "," + free);
}

// Closures from `first` to `last`: "P" and the sums of the tax groups, or "F" for none.
Answer FiscalMemorySums(const PrinterState& state, int64_t first, int64_t last,
                        bool (*inRange)(const Closure&, int64_t, int64_t)) {
  GroupSums sums{};
  bool found = false;
  for (const Closure& closure : state.closures) {
    if (!inRange(closure, first, last)) continue;
    found = true;
    for (int group = 0; group < kTaxGroups; ++group) sums[group] += closure.sums[group];
  }
  return Accept(found ? "P," + JoinSums(sums) : "F");
}

// "first,kind[,last]": kinds 0 to 3 read one record, 4 to 6 a range.
// GCC 12 sees `*kind` as maybe uninitialized although `!kind` returns first (a known
// std::optional false positive of its optimizer); clang has no such warning.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
Answer GetFiscalMemoryInfo(PrinterState& state, std::string_view data) {
  const auto fields = SplitFields(data, ',');
  const auto first = ParseInteger(fields[0]);
  const auto kind = fields.size() > 1 ? ParseInteger(fields[1]) : std::nullopt;
  const auto last = fields.size() > 2 ? ParseInteger(fields[2]) : first;
  if (!first || !kind || *kind < 0 || *kind > 6 || fields.size() != (*kind >= 4 ? 3u : 2u) || !last)
    return Refuse(Refusal::kSyntax);
  return FiscalMemorySums(
      state, *first, *kind >= 4 ? *last : *first,
      [](const Closure& c, int64_t a, int64_t b) { return c.number >= a && c.number <= b; });
}
#pragma GCC diagnostic pop

// The same by dates, "DDMMYY,option[,DDMMYY]"; the byte also carries the global options.
Answer FiscalMemoryByDateOrGlobalOptions(PrinterState& state, std::string_view data) {
  const auto fields = SplitFields(data, ',');
  if (fields.size() == 1) {
    const auto options = ParseInteger(data);
    if (!options || *options < 0 || *options > 3) return Refuse(Refusal::kSyntax);
    state.settings.globalOptions = static_cast<int>(*options);
    return Accept();
  }
  const auto from = ParseDdMmYy(fields[0]);
  const auto kind = ParseInteger(fields[1]);
  if (!from || !kind || *kind < 0 || *kind > 6 || fields.size() != (*kind >= 4 ? 3u : 2u))
    return Refuse(Refusal::kSyntax);
  const auto to = *kind >= 4 ? ParseDdMmYy(fields[2]) : from;
  if (!to) return Refuse(Refusal::kSyntax);
  return FiscalMemorySums(state, *from, *to + kDay - 1, [](const Closure& c, int64_t a, int64_t b) {
    return c.when >= a && c.when <= b;
  });
}

// Open receipt, its sales, its sum and the sum paid (hundredths); without "T" the last
// closed receipt's.
Answer GetFiscalClosureStatus(PrinterState& state, std::string_view data) {
  if (!data.empty() && data != "T") return Refuse(Refusal::kSyntax);
  const bool open = state.receipt.kind == Receipt::Kind::kFiscal;
  const ReceiptSummary shown =
      data == "T" ? ReceiptSummary{state.receipt.sales, state.receipt.Total(), state.receipt.Paid()}
                  : state.lastFiscalReceipt;
  return Accept(std::string(open ? "1" : "0") + "," + std::to_string(shown.sales) + "," +
                std::to_string(shown.total) + "," + std::to_string(shown.paid));
}

// Version, firmware date and time, checksum, switches, country, serial number and
// fiscal memory number.
Answer GetDiagnosticInfo(PrinterState& state, std::string_view data) {
  if (!data.empty() && data != "1") return Refuse(Refusal::kSyntax);
  const Identity& id = state.identity;
  return Accept("TV1.00 15-03-24 10:30,5A3C,11110000," + std::to_string(id.country) + "," +
                id.serial + "," + id.fiscalMemory);
}

Answer GetPrinterStatus(PrinterState&, std::string_view data) {
  return data == "X" || data == "W" ? Accept("P") : Refuse(Refusal::kSyntax);
}

// Receipts, then count and sum of sales, discounts, surcharges and corrections, and the
// operator's name.
Answer GetClerkInfo(PrinterState& state, std::string_view data) {
  const auto number = ParseInteger(data);
  if (!number || *number < 1 || *number > kOperators) return Refuse(Refusal::kSyntax);
  const Operator& op = state.operators[*number - 1];
  const auto pair = [](int count, Money sum) {
    return std::to_string(count) + ";" + FormatMoney(sum);
  };
  return Accept(std::to_string(op.fiscalReceipts) + "," + pair(op.sales, op.salesSum) + "," +
                pair(op.discounts, op.discountSum) + "," + pair(op.surcharges, op.surchargeSum) +
                "," + pair(op.corrections, op.correctionSum) + "," + op.name);
}

Answer GetDocumentNumber(PrinterState& state, std::string_view data) {
  return WithoutData(data, std::to_string(state.counters.documents));
}

// Print width in dots, logo rows, tax groups, characters per line, operators, fiscal
// memory records, article places, departments.
Answer GetConstants(PrinterState&, std::string_view data) {
  return WithoutData(data, "576,96," + std::to_string(kTaxGroups) + ",42," +
                               std::to_string(kOperators) + "," +
                               std::to_string(kFiscalMemoryRecords) + "," +
                               std::to_string(kArticlePlaces) + "," + std::to_string(kDepartments));
}

// Both numbers when both are set, else the one that is (models with only the UIC).
Answer GetTaxNumber(PrinterState& state, std::string_view data) {
  const Identity& id = state.identity;
  if (id.taxNumber.empty()) return WithoutData(data, id.bulstat);
  return WithoutData(data, id.taxNumber + "," + id.bulstat);
}

// clang-format off
constexpr CommandEntry kCommands[] = {
    {0x32, GetTaxRatesOfPeriod}, {0x3D, SetDateTime},       {0x3E, GetDateTime},
    {0x40, GetLastClosure},      {0x41, GetCurrentTaxes},   {0x43, GetCurrentSums},
    {0x44, GetFreeClosures},     {0x4A, GetPrinterStatus},  {0x4C, GetFiscalClosureStatus},
    {0x5A, GetDiagnosticInfo},   {0x61, GetTaxRatesNow},    {0x63, GetTaxNumber},
    {0x67, GetReceiptInfo},      {0x6E, GetDayInfo},        {0x70, GetClerkInfo},
    {0x71, GetDocumentNumber},   {0x72, GetFiscalMemoryInfo}, {0x80, GetConstants},
    {0x92, FiscalMemoryByDateOrGlobalOptions},
};
// clang-format on

}  // namespace

std::span<const CommandEntry> QueryCommands() { return kCommands; }

}  // namespace tovrin::emu::model
