// Tables the console reads and programs through raw commands: system parameters,
// payment rates, categories, waiters and tables, client records, currencies and fuels,
// and the currency and fuel sales.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "printer_model_command.h"
#include "printer_model_sale.h"
#include "printer_model_state.h"
#include "printer_model_text.h"

namespace tovrin::emu::model {

namespace {

// Counted in bytes of the received text, since IsName compares size().
constexpr size_t kMaxNameLength = 32;
// Serves both as the highest fuel number and as the number of places from which
// FuelProgrammingMode counts the free ones.
constexpr int kFuels = 16;

// "R<number>" reads a record, "P<number>,<fields>" programs it.
struct RecordRequest {
  // The fields are a view into the request data, so a RecordRequest must not outlive the text it
  // was parsed from.
  bool program = false;
  int number = 0;
  std::string_view fields;
};

// Both bounds are inclusive. A read must consist of the number alone, so "R5,x" is refused, while
// "P5" without a comma parses with empty fields and leaves it to the caller to accept or refuse
// them.
std::optional<RecordRequest> ParseRecordRequest(std::string_view data, int low, int high) {
  if (data.empty() || (data[0] != 'P' && data[0] != 'R')) return std::nullopt;
  RecordRequest request;
  request.program = data[0] == 'P';
  data.remove_prefix(1);
  // TakeUntil also moves data past the comma, which is why data can serve as the fields below:
  // "P12,Bar" gives number 12 and leaves "Bar".
  const auto number = ParseInteger(request.program ? TakeUntil(data, ',') : data);
  if (!number || *number < low || *number > high) return std::nullopt;
  request.number = static_cast<int>(*number);
  request.fields = request.program ? data : std::string_view();
  return request;
}

// Keeps five decimals where money has two, so a rate of 1.5 is answered as "1.50000".
std::string FormatCoefficient(double rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", rate);
  return text;
}

bool IsName(std::string_view name) { return !name.empty() && name.size() <= kMaxNameLength; }

// Parameters answer "number,value" both to a read and to programming.
Answer SystemParameter(PrinterState& state, std::string_view data) {
  const auto request = ParseRecordRequest(data, 0, 99);
  // The value is free text of up to 20 bytes and is not parsed. An empty one is stored too: "P7"
  // answers "7,".
  if (!request || request->fields.size() > 20) return Refuse(Refusal::kSyntax);
  auto& parameters = state.settings.systemParameters;
  if (request->program) parameters[request->number] = std::string(request->fields);
  // The lookup comes after the store, so programming echoes what was just written. A parameter
  // that was never set reads as "0".
  const auto found = parameters.find(request->number);
  return Accept(std::to_string(request->number) + "," +
                (found == parameters.end() ? std::string("0") : found->second));
}

std::string PaymentRateRecord(int number, const PaymentRate& rate) {
  return std::to_string(number) + "," + rate.name + "\t" + rate.rate;
}

// "U" reads the first payment, "R<n>" payment n ("n,name<TAB>rate"); "P<n>,name<TAB>rate"
// programs one.
Answer PaymentRates(PrinterState& state, std::string_view data) {
  auto& rates = state.tables.paymentRates;
  // This has to come before ParseRecordRequest, which refuses anything that does not start with P
  // or R.
  if (data == "U")
    return rates.empty() ? Accept("F")
                         : Accept(PaymentRateRecord(rates.begin()->first, rates.begin()->second));
  const auto request = ParseRecordRequest(data, 1, 10);
  if (!request) return Refuse(Refusal::kSyntax);
  // A payment number that was never programmed is still accepted and answered with a default
  // PaymentRate, unlike the other tables that answer "F".
  if (!request->program) {
    const auto found = rates.find(request->number);
    return Accept(
        PaymentRateRecord(request->number, found == rates.end() ? PaymentRate{} : found->second));
  }
  std::string_view fields = request->fields;
  const std::string_view name = TakeUntil(fields, '\t');
  // After TakeUntil the fields hold just the rate. If the tab is missing they are empty and
  // ParseDecimal refuses them. The parsed number is dropped and the text itself is stored, so a
  // read returns the rate exactly as it was sent.
  if (!IsName(name) || !ParseDecimal(fields)) return Refuse(Refusal::kSyntax);
  rates[request->number] = PaymentRate{std::string(name), std::string(fields)};
  return Accept("P");
}

// With no data: store the display data in flash. Otherwise categories: "R<n>" answers
// "P,n,name<LF>sold quantity,sold sum,period quantity,period sum"; "P<n>,name".
Answer FlashOrCategory(PrinterState& state, std::string_view data) {
  if (data.empty()) return Accept();
  const auto request = ParseRecordRequest(data, 1, 99);
  if (!request) return Refuse(Refusal::kSyntax);
  auto& categories = state.tables.categories;
  if (request->program) {
    if (!IsName(request->fields)) return Refuse(Refusal::kSyntax);
    // Assigns the name alone, so renaming an existing category keeps its sold and period totals. A
    // new number gets a fresh record here.
    categories[request->number].name = std::string(request->fields);
    return Accept("P");
  }
  const auto found = categories.find(request->number);
  if (found == categories.end()) return Accept("F");
  const Category& c = found->second;
  return Accept("P," + std::to_string(request->number) + "," + c.name + "\n" +
                FormatQuantity(c.soldQuantity) + "," + FormatMoney(c.soldSum) + "," +
                FormatQuantity(c.periodQuantity) + "," + FormatMoney(c.periodSum));
}

// Demands exactly as many fields as there are values, each from 0 to 99. Values are written as
// they are read, so after a false result the span may be partly filled; callers must then discard
// it.
bool ReadFlags(std::span<const std::string_view> fields, std::span<int> values) {
  if (fields.size() != values.size()) return false;
  for (size_t i = 0; i < fields.size(); ++i) {
    const auto value = ParseInteger(fields[i]);
    if (!value || *value < 0 || *value > 99) return false;
    values[i] = static_cast<int>(*value);
  }
  return true;
}

// "P<n>,name<LF>password,brigade,four rights,linked waiter"; a read answers
// "n,P,name<LF>..." in the same order.
Answer Waiters(PrinterState& state, std::string_view data) {
  const auto request = ParseRecordRequest(data, 1, 30);
  if (!request) return Refuse(Refusal::kSyntax);
  auto& waiters = state.tables.waiters;
  // The record is built in a local Waiter and moved into the table after the checks, so a refused
  // request leaves the stored waiter as it was. For example "P3,Ann<LF>12,1,0,1,1,0,5" gives name
  // Ann, password 12, brigade 1, rights 0,1,1,0 and linked waiter 5.
  if (request->program) {
    std::string_view fields = request->fields;
    Waiter waiter;
    waiter.name = std::string(TakeUntil(fields, '\n'));
    // The cuts must follow the order of the text: the name ends at the line feed, the password at
    // the next comma, and the rest must be six numbers. A password therefore cannot contain a
    // comma.
    waiter.password = std::string(TakeUntil(fields, ','));
    int values[6] = {};
    if (!IsName(waiter.name) || waiter.password.empty() ||
        !ReadFlags(SplitFields(fields, ','), values))
      return Refuse(Refusal::kSyntax);
    waiter.brigade = values[0];
    // The end pointer is exclusive: this copies values[1] to values[4], leaving values[5] for the
    // linked waiter.
    std::copy(values + 1, values + 5, waiter.rights.begin());
    waiter.linkedWaiter = values[5];
    waiters[request->number] = std::move(waiter);
    return Accept("P");
  }
  const auto found = waiters.find(request->number);
  // An unprogrammed number is echoed before the "F", as in Tables; categories, currencies and
  // fuels answer a bare "F".
  if (found == waiters.end()) return Accept(std::to_string(request->number) + ",F");
  const Waiter& w = found->second;
  std::string record = std::to_string(request->number) + ",P," + w.name + "\n" + w.password + "," +
                       std::to_string(w.brigade);
  for (const int right : w.rights) record.append(1, ',').append(std::to_string(right));
  return Accept(record + "," + std::to_string(w.linkedWaiter));
}

// "P<n>,brigade,waiter,brigade,waiter"; a read answers "n,P," and the four numbers.
Answer Tables(PrinterState& state, std::string_view data) {
  const auto request = ParseRecordRequest(data, 1, 100);
  if (!request) return Refuse(Refusal::kSyntax);
  auto& tables = state.tables.tables;
  if (request->program) {
    // Filled locally first, because ReadFlags may fail halfway and the stored table must not end
    // up with a mix of old and new numbers.
    std::array<int, 4> pairs{};
    if (!ReadFlags(SplitFields(request->fields, ','), pairs)) return Refuse(Refusal::kSyntax);
    tables[request->number] = pairs;
    return Accept("P");
  }
  const auto found = tables.find(request->number);
  if (found == tables.end()) return Accept(std::to_string(request->number) + ",F");
  std::string record = std::to_string(request->number) + ",P";
  for (const int value : found->second) record.append(1, ',').append(std::to_string(value));
  return Accept(record);
}

// Client records of six tab-separated texts: "P<n>,texts"; a read answers "n,texts".
Answer Clients(PrinterState& state, std::string_view data) {
  const auto request = ParseRecordRequest(data, 0, 99);
  if (!request) return Refuse(Refusal::kSyntax);
  auto& clients = state.tables.clients;
  if (request->program) {
    const auto texts = SplitFields(request->fields, '\t');
    // SplitFields keeps empty texts, so a valid record has exactly five tabs even when some texts
    // are blank. The check precedes the access to clients, which would otherwise create a record
    // for a refused request.
    if (texts.size() != 6) return Refuse(Refusal::kSyntax);
    auto& record = clients[request->number];
    for (size_t i = 0; i < texts.size(); ++i) record[i] = std::string(texts[i]);
    return Accept("P");
  }
  // Lets an unprogrammed client read like a blank one: the number, a comma and five tabs.
  static const std::array<std::string, 6> kEmpty;
  const auto found = clients.find(request->number);
  const auto& texts = found == clients.end() ? kEmpty : found->second;
  std::string record = std::to_string(request->number) + ",";
  for (size_t i = 0; i < texts.size(); ++i) record += (i ? "\t" : "") + texts[i];
  return Accept(record);
}

// "P<n>,sell rate,buy rate,name"; a read answers "P,n,sell rate,sold quantity,sold sum,
// buy rate,bought quantity,bought sum,name".
Answer Currencies(PrinterState& state, std::string_view data) {
  const auto request = ParseRecordRequest(data, 1, 10);
  if (!request) return Refuse(Refusal::kSyntax);
  auto& currencies = state.tables.currencies;
  if (request->program) {
    std::string_view fields = request->fields;
    // The two cuts must stay separate statements in this order, since each one advances fields.
    // What remains is the name, which may itself contain commas.
    const auto sell = ParseDecimal(TakeUntil(fields, ','));
    const auto buy = ParseDecimal(TakeUntil(fields, ','));
    // Takes an optional so that an unreadable rate fails the same test as one that is zero,
    // negative, or 100000 and above.
    const auto isRate = [](const std::optional<double>& rate) {
      return rate && *rate > 0 && *rate < 100000;
    };
    if (!isRate(sell) || !isRate(buy) || !IsName(fields)) return Refuse(Refusal::kSyntax);
    // Reprogramming changes the name and both rates but keeps the sold and bought totals, in
    // contrast to Fuels, which replaces the whole record.
    Currency& currency = currencies[request->number];
    currency.name = std::string(fields);
    currency.sellRate = *sell;
    currency.buyRate = *buy;
    return Accept("P");
  }
  const auto found = currencies.find(request->number);
  if (found == currencies.end()) return Accept("F");
  const Currency& c = found->second;
  return Accept("P," + std::to_string(request->number) + "," + FormatCoefficient(c.sellRate) + "," +
                FormatQuantity(c.soldQuantity) + "," + FormatMoney(c.soldSum) + "," +
                FormatCoefficient(c.buyRate) + "," + FormatQuantity(c.boughtQuantity) + "," +
                FormatMoney(c.boughtSum) + "," + c.name);
}

// "number[*quantity][,percent]" in the open fiscal receipt.
Answer CurrencySale(PrinterState& state, std::string_view data) {
  const auto request = ParseNumberedSale(data, false);
  // The percent may be negative for a discount, so its size is compared without the sign. Syntax
  // is judged before the receipt state, so a malformed request gets kSyntax even when no receipt
  // is open.
  if (!request || request->quantity <= 0 || request->quantity > kMaxQuantity ||
      std::llabs(request->percent) > kMaxPercent)
    return Refuse(Refusal::kSyntax);
  const auto found = state.tables.currencies.find(static_cast<int>(request->number));
  // Needs a programmed currency and a fiscal receipt in which payment has not begun.
  if (found == state.tables.currencies.end() || state.receipt.kind != Receipt::Kind::kFiscal ||
      state.receipt.paying)
    return Refuse(Refusal::kNotAllowed);
  Currency& currency = found->second;
  // The rate is first rounded to hundredths, then multiplied by a quantity in thousandths. At rate
  // 41.25, quantity 2.000 and -10.00 percent: Amount(4125, 2000) is 8250, Percentage(8250, -1000)
  // is -825, and the sum is 7425, or 74.25.
  const Money amount = Amount(std::llround(currency.sellRate * 100), request->quantity);
  const Money sum = amount + Percentage(amount, request->percent);
  currency.soldQuantity += request->quantity;
  currency.soldSum += sum;
  state.Journalize(Row(FormatQuantity(request->quantity) + " " + currency.name, FormatMoney(sum)));
  return Accept();
}

// "P<group><n>,price,name"; a read answers "P,n,date,group,price,sold quantity,
// turnover,name".
Answer Fuels(PrinterState& state, std::string_view data) {
  auto& fuels = state.tables.fuels;
  // Programming has its own parser because the tax group stands before the number, which
  // ParseRecordRequest would refuse.
  if (!data.empty() && data[0] == 'P') {
    const auto record = ParsePricedRecord(data.substr(1));
    if (!record || record->number < 1 || record->number > kFuels || record->price == 0 ||
        !IsName(record->name) || !record->details.empty())
      return Refuse(Refusal::kSyntax);
    // Replaces the entire record: reprogramming a fuel sets its sold quantity and turnover back to
    // zero and stamps the current printer time, which a read returns as the date.
    fuels[static_cast<int>(record->number)] =
        Fuel{record->taxGroup, record->price, std::string(record->name), 0, 0, state.Now()};
    return Accept("P");
  }
  const auto request = ParseRecordRequest(data, 1, kFuels);
  if (!request || request->program) return Refuse(Refusal::kSyntax);
  const auto found = fuels.find(request->number);
  if (found == fuels.end()) return Accept("F");
  const Fuel& f = found->second;
  return Accept("P," + std::to_string(request->number) + "," + FormatDateMinutes(f.changed) + "," +
                std::string(1, static_cast<char>(f.taxGroup)) + "," + FormatMoney(f.price) + "," +
                FormatQuantity(f.soldQuantity) + "," + FormatMoney(f.turnover) + "," + f.name);
}

// Turns a fuel number into an ordinary Sale with the name, group and price from the table, so the
// limits and receipt rules come from CheckSale instead of being repeated here.
Answer FuelSale(PrinterState& state, std::string_view data) {
  const auto request = ParseNumberedSale(data, false);
  if (!request) return Refuse(Refusal::kSyntax);
  const auto found = state.tables.fuels.find(static_cast<int>(request->number));
  if (found == state.tables.fuels.end()) return Refuse(Refusal::kNotAllowed);
  Fuel& fuel = found->second;
  const Sale sale{fuel.name, fuel.taxGroup, fuel.price, request->quantity, request->percent};
  // Must come before BookSale and the totals, so that a refused sale changes neither. The reason
  // is passed on to the console unchanged.
  if (const Refusal refusal = CheckSale(state, sale); refusal != Refusal::kNone)
    return Refuse(refusal);
  // Turnover grows by the sum that BookSale returns, not by price times quantity computed again
  // here.
  fuel.turnover += BookSale(state, sale);
  fuel.soldQuantity += sale.quantity;
  return Accept();
}

// "S" starts, "A" abandons, "E" ends programming fuels; each answers the free places.
Answer FuelProgrammingMode(PrinterState& state, std::string_view data) {
  // The three letters differ in nothing but their meaning to the console: no mode is stored, and
  // Fuels works without a start. With 3 fuels programmed, each answers 13.
  if (data != "S" && data != "A" && data != "E") return Refuse(Refusal::kSyntax);
  return Accept(std::to_string(kFuels - static_cast<int>(state.tables.fuels.size())));
}

// clang-format off
constexpr CommandEntry kCommands[] = {
    {0x86, FlashOrCategory}, {0x96, SystemParameter}, {0x97, PaymentRates},
    {0xA2, Waiters},         {0xA3, Tables},          {0xA6, Clients},
    {0xA8, Currencies},      {0xA9, CurrencySale},    {0xAA, Fuels},
    {0xAB, FuelSale},        {0xB5, FuelProgrammingMode},
};
// clang-format on

}  // namespace

// The span refers to a constant array with static storage, so callers may keep it.
std::span<const CommandEntry> TableCommands() { return kCommands; }

}  // namespace tovrin::emu::model
