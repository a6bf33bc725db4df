// Programming: tax rates, tax numbers, operators, VAT account, country and serial
// numbers, currency settings, test area.
#include "printer_model_command.h"
#include "printer_model_state.h"
#include "printer_model_text.h"

namespace tovrin::emu::model {

namespace {

// Rates are whole hundredths of a percent, so "20.00" arrives as 2000 and "-1.00" as -100. The
// disabled mark is the one negative value let through; GetCurrentTaxes raises it to 0 before it
// divides.
constexpr int kDisabledRate = -100;
// Stands for 99.99 percent.
constexpr int kMaxRate = 9999;

// Rates 1 to n, comma-separated; -1.00 switches a group off. Answers "P".
Answer SetTaxRates(PrinterState& state, std::string_view data) {
  const auto fields = SplitFields(data, ',');
  if (fields.size() > kTaxGroups) return Refuse(Refusal::kSyntax);
  // Works on a copy, so a bad field late in the list leaves the stored rates as they were. Groups
  // beyond the last field keep their present rate.
  TaxRates rates = state.rates;
  for (size_t group = 0; group < fields.size(); ++group) {
    const auto rate = ParseMoney(fields[group]);
    if (!rate || (*rate != kDisabledRate && (*rate < 0 || *rate > kMaxRate)))
      return Refuse(Refusal::kSyntax);
    rates[group] = static_cast<int>(*rate);
  }
  // A receipt of either kind blocks the change. The test comes after parsing, so malformed data is
  // a syntax error even while a receipt is open.
  if (state.receipt.kind != Receipt::Kind::kNone) return Refuse(Refusal::kNotAllowed);
  state.rates = rates;
  // Appended at the end because GetTaxRatesOfPeriod searches from the back and takes the first
  // record that is early enough.
  state.rateHistory.push_back({state.Now(), rates});
  return Accept("P");
}

// "tax number,UIC", or the UIC alone. Answers "P".
Answer SetTaxNumber(PrinterState& state, std::string_view data) {
  const auto fields = SplitFields(data, ',');
  // Both length checks and the count check run before anything is stored, so a refused command
  // changes neither number.
  for (const std::string_view field : fields)
    if (field.empty() || field.size() > 15) return Refuse(Refusal::kSyntax);
  if (fields.size() > 2) return Refuse(Refusal::kSyntax);
  // With the UIC alone the tax number keeps its former value, and GetTaxNumber goes on answering
  // both if it was set.
  if (fields.size() == 2) state.identity.taxNumber = std::string(fields[0]);
  state.identity.bulstat = std::string(fields.back());
  return Accept("P");
}

// Finds the operator of "number,password,..." and checks the password; a password that
// was never programmed takes any.
Refusal FindClerk(PrinterState& state, std::string_view number, std::string_view password,
                  Operator*& clerk) {
  const auto index = ParseInteger(number);
  if (!index || *index < 1 || *index > kOperators) return Refusal::kSyntax;
  // The pointer is set before the password is checked, so it also points at the operator after
  // kWrongPassword. Callers must go by the returned refusal, not by the pointer.
  clerk = &state.operators[*index - 1];
  if (!clerk->password.empty() && clerk->password != password) return Refusal::kWrongPassword;
  return Refusal::kNone;
}

// "operator,old,new" or "operator,password,name".
template <size_t kMaxLength, std::string Operator::*kField>
Answer SetClerkField(PrinterState& state, std::string_view data) {
  const auto fields = SplitFields(data, ',');
  // A comma inside the new value makes a fourth field and is refused. The new value can't be
  // empty, so a programmed password can be replaced here but not removed.
  if (fields.size() != 3 || fields[2].empty() || fields[2].size() > kMaxLength)
    return Refuse(Refusal::kSyntax);
  Operator* clerk = nullptr;
  if (const Refusal refusal = FindClerk(state, fields[0], fields[1], clerk);
      refusal != Refusal::kNone)
    return Refuse(refusal);
  // The member pointer picks the field, so one body serves both the password and the name. The
  // password set here is the one BeginFiscal compares.
  clerk->*kField = std::string(fields[2]);
  return Accept();
}

// "R" reads the VAT in the account, the limit and the account text (account, line feed,
// bank); "P<limit>[,<account text>]" programs them.
Answer VatAccount(PrinterState& state, std::string_view data) {
  Settings& settings = state.settings;
  if (data == "R")
    return Accept(FormatMoney(DayVat(state)) + "," + FormatMoney(settings.vatLimit) + "," +
                  settings.vatAccount);
  if (data.empty() || data[0] != 'P') return Refuse(Refusal::kSyntax);
  data.remove_prefix(1);
  // TakeUntil cuts the limit off the front of data, and line 'vatAccount' below keeps the
  // remainder whole. Commas and the line feed inside the account text therefore survive.
  const auto limit = ParseMoney(TakeUntil(data, ','));
  if (!limit || *limit < 0) return Refuse(Refusal::kSyntax);
  settings.vatLimit = *limit;
  settings.vatAccount = std::string(data);
  return Accept();
}

// "country,serial number,fiscal memory number": answers "P" and the country.
Answer SetCountrySerial(PrinterState& state, std::string_view data) {
  const auto fields = SplitFields(data, ',');
  // Reads the first field before the count is checked, so SplitFields must give at least one field
  // even for empty data.
  const auto country = ParseInteger(fields[0]);
  // The count has to be tested first, since the later conditions read fields 1 and 2.
  if (fields.size() != 3 || !country || *country < 0 || *country > 99 || fields[1].empty() ||
      fields[1].size() > 10 || fields[2].empty() || fields[2].size() > 10)
    return Refuse(Refusal::kSyntax);
  Identity& id = state.identity;
  id.country = static_cast<int>(*country);
  id.serial = std::string(fields[1]);
  id.fiscalMemory = std::string(fields[2]);
  // The country is answered as a plain number: "07" comes back as "P,7".
  return Accept("P," + std::to_string(id.country));
}

std::string CurrencySettings(const Settings& s) {
  return std::to_string(s.currencyMultiplier) + "," + std::to_string(s.currencyDecimals) + "," +
         s.currencyName + "," + std::to_string(s.currencyFourth);
}

// No data reads "multiplier,decimals,currency,fourth"; "m,d[,currency ],f" programs them.
Answer CurrencySettingsCommand(PrinterState& state, std::string_view data) {
  Settings& settings = state.settings;
  if (data.empty()) return Accept(CurrencySettings(settings));
  const auto fields = SplitFields(data, ',');
  if (fields.size() != 3 && fields.size() != 4) return Refuse(Refusal::kSyntax);
  const auto multiplier = ParseInteger(fields[0]);
  const auto decimals = ParseInteger(fields[1]);
  // The fourth value is the last field in both forms, at index 2 without a currency and at index 3
  // with one.
  const auto fourth = ParseInteger(fields.back());
  // For "2,2,5" the name views the stored currency, which stays; for "2,2,EUR ,5" it views the
  // third field and the loop below trims it to "EUR".
  std::string_view name = fields.size() == 4 ? fields[2] : settings.currencyName;
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (!multiplier || *multiplier < 1 || !decimals || *decimals < 0 || *decimals > 3 || !fourth ||
      name.empty() || name.size() > 3)
    return Refuse(Refusal::kSyntax);
  settings.currencyMultiplier = static_cast<int>(*multiplier);
  settings.currencyDecimals = static_cast<int>(*decimals);
  // Builds a new string before assigning, because name may be a view into currencyName itself.
  settings.currencyName = std::string(name);
  settings.currencyFourth = static_cast<int>(*fourth);
  return Accept(CurrencySettings(settings));
}

// No data reads, "T" writes one test record; answers "P" and the free records.
Answer TestArea(PrinterState& state, std::string_view data) {
  if (!data.empty() && data != "T") return Refuse(Refusal::kSyntax);
  // A reference, so the decrement below changes the stored count.
  int& free = state.identity.testAreaFree;
  if (data == "T") {
    // Refusing at zero keeps the count from going negative. With 3 records free, "T" answers
    // "P,2".
    if (free == 0) return Refuse(Refusal::kOverflow);
    --free;
  }
  return Accept("P," + std::to_string(free));
}

// The two operator commands share one template and differ in the length limit, 8 for the password
// and 24 for the name.
constexpr CommandEntry kCommands[] = {
    {0x53, CurrencySettingsCommand},
    {0x59, TestArea},
    {0x5B, SetCountrySerial},
    {0x60, SetTaxRates},
    {0x62, SetTaxNumber},
    {0x65, SetClerkField<8, &Operator::password>},
    {0x66, SetClerkField<24, &Operator::name>},
    {0x93, VatAccount},
};

}  // namespace

std::span<const CommandEntry> ProgrammingCommands() { return kCommands; }

}  // namespace tovrin::emu::model
