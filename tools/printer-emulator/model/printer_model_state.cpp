/*
 * Builds the printer's starting state and implements the small operations on it: receipt totals,
 * the adjustable clock, text conversion, the journal and the day's VAT. The constructor sets
 * model, code page, variant and clock first and then loads the factory data, which already relies
 * on Text and Now. The clock and its offset are private: SetNow writes the offset and Now adds it.
 */
#include "printer_model_state.h"

#include <numeric>

#include "common/printer_models.h"
#include "printer_model_text.h"

namespace tovrin::emu::model {

namespace {

constexpr int kGroupB = 1;  // tax group Б
constexpr int kGroupG = 3;  // Г

uint8_t GroupByte(const PrinterState& state, int group) {
  return static_cast<uint8_t>(TaxGroupLetter(state.codePage, group));
}

void AddArticle(PrinterState& state, uint32_t number, std::string_view name, Money price,
                std::string barcode) {
  Article& article = state.articles[number];
  article.taxGroup = GroupByte(state, kGroupB);
  article.price = price;
  article.name = state.Text(name);
  article.barcode = std::move(barcode);
  // Counted in thousandths, so this is 100 units.
  article.stock = 100000;
  article.changed = state.Now();
}

// What a printer fresh from fiscalisation holds: a few articles, departments and
// tables to try the console with.
void LoadFactoryState(PrinterState& state) {
  // Hundredths of a percent: 0, 20, 20 and 9 percent, with the last four groups off.
  state.rates = {0, 2000, 2000, 900, -100, -100, -100, -100};
  state.rateHistory.push_back({state.Now(), state.rates});
  for (int i = 0; i < kOperators; ++i)
    state.operators[i].name = state.Text("ОПЕРАТОР ") + std::to_string(i + 1);
  AddArticle(state, 1, "ХЛЯБ", 150, "3800000000017");
  AddArticle(state, 2, "МЛЯКО", 240, "");
  AddArticle(state, 3, "ВОДА", 80, "");
  state.departments[1] = Department{state.Text("ОТДЕЛ 1"), GroupByte(state, kGroupB)};
  state.departments[2] = Department{state.Text("ОТДЕЛ 2"), GroupByte(state, kGroupG)};
  // In the form the model's own department dialogs read; a restaurant department sells the
  // article of its number.
  for (auto& [number, department] : state.departments) {
    department.withFlags = !ModelHasPeriodSums(state.model);
    // Departments 1 and 2 thus point to articles 1 and 2, which the calls above have added.
    if (state.restaurant) department.article = static_cast<uint32_t>(number);
  }
  state.settings.headerLines[0] = state.Text("МАГАЗИН ТОВРИН");
  state.settings.headerLines[1] = state.Text("ГР. СОФИЯ");
  state.settings.headerLines[8] = state.Text("БЛАГОДАРИМ ВИ!");
  state.settings.systemParameters = {{2, "2"}, {3, "1"}, {8, "0"}, {9, "0"}};
  state.tables.currencies[1] = Currency{"EUR", 1.95583, 1.95583};
  state.tables.paymentRates[1] = PaymentRate{state.Text("В БРОЙ"), "1.000"};
  state.tables.paymentRates[2] = PaymentRate{state.Text("КАРТА"), "1.000"};
  if (state.restaurant) {
    state.tables.waiters[1] = Waiter{state.Text("СЕРВИТЬОР 1"), "1", 1, {1, 1, 0, 0}, 0};
    state.tables.tables[1] = {1, 1, 0, 0};
  }
}

}  // namespace

// Money{0} makes the addition run in 64 bits; a plain 0 would accumulate in int.
Money Receipt::Total() const { return std::accumulate(sums.begin(), sums.end(), Money{0}); }
Money Receipt::Paid() const { return std::accumulate(payments.begin(), payments.end(), Money{0}); }

PrinterState::PrinterState(PrinterClock clock, int printerModel, bool restaurantVariant)
    : model(printerModel),
      codePage(ModelSpeaksWindows1251(printerModel) ? CodePage::kWindows1251 : CodePage::kDos),
      restaurant(restaurantVariant),
      clock_(std::move(clock)) {
  LoadFactoryState(*this);
}

std::time_t PrinterState::Now() const { return clock_() + offset_; }
// Stores a difference, so time keeps running after a setting: set to 1600 when the clock reads
// 1000, the offset is 600, and at 1010 Now gives 1610.
void PrinterState::SetNow(std::time_t wallClock) { offset_ = wallClock - clock_(); }

std::string PrinterState::Text(std::string_view utf8) const { return PrinterText(codePage, utf8); }

void PrinterState::Journalize(std::string line) {
  // A journal line beginning with "E" would read as the end of the journal.
  if (!line.empty() && line[0] == 'E') line.insert(0, 1, ' ');
  // A full journal drops further lines without telling the caller, whose operation goes on.
  if (journal.lines.size() < kJournalCapacity) journal.lines.push_back(std::move(line));
}

Money DayVat(const PrinterState& state) {
  Money vat = 0;
  for (int group = 0; group < kTaxGroups; ++group) {
    const Money gross = state.day.sums[group];
    // Sums include the VAT, so it is taken out: gross 12000 at rate 2000 leaves 12000 * 10000 /
    // 12000 = 10000 net and 2000 VAT. Groups with a zero or negative rate add nothing, and
    // rounding is done per group.
    if (state.rates[group] > 0)
      vat += gross - RoundedQuotient(gross * 10000, 10000 + state.rates[group]);
  }
  return vat;
}

}  // namespace tovrin::emu::model
