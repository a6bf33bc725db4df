// Reports (day, period, operators, articles, fiscal memory, diagnostics, journal print),
// service cash and fiscalisation.
#include <algorithm>
#include <cstdlib>

#include "printer_model_command.h"
#include "printer_model_state.h"
#include "printer_model_text.h"

namespace tovrin::emu::model {

namespace {

using Lines = std::vector<std::string>;

// Builds both results of a report: data is the answer, lines pass through FinishReport to become
// the printed text.
Answer Report(std::string data, Lines lines) {
  Answer answer = Accept(std::move(data));
  answer.reportLines = FinishReport(std::move(lines));
  return answer;
}

Lines ReportHead(const PrinterState& state, std::string_view title) {
  return {state.settings.headerLines[0], state.Text(title), FormatDateMinutes(state.Now())};
}

// Rates come as a parameter because a closure must be printed with the rates stored in it, not
// with those in force now.
void AddGroupRows(const PrinterState& state, Lines& lines, const GroupSums& sums,
                  const TaxRates& rates) {
  Money total = 0;
  for (int group = 0; group < kTaxGroups; ++group) {
    // A negative rate means the group is off: it gets no row and adds nothing to the turnover. A
    // zero rate is printed, so the factory rates give four rows.
    if (rates[group] < 0) continue;
    const std::string letter(1, TaxGroupLetter(state.codePage, group));
    lines.push_back(Row(letter + " " + FormatRate(rates[group]) + "%", FormatMoney(sums[group])));
    total += sums[group];
  }
  lines.push_back(Row(state.Text("ОБОРОТ"), FormatMoney(total)));
}

// Each article takes exactly two lines, number with name and then quantity with sum. ArticleReport
// halves the line count to get the number of articles, so keep the two in step.
Lines ArticleRows(const PrinterState& state, bool soldOnly) {
  Lines lines;
  for (const auto& [number, article] : state.articles) {
    if (soldOnly && article.soldQuantity == 0) continue;
    lines.push_back(ZeroPadded(number, 5) + " " + article.name);
    lines.push_back(Row(FormatQuantity(article.soldQuantity), FormatMoney(article.soldSum)));
  }
  return lines;
}

// Stores the day's sums with the rates in force and then zeroes the day, so whatever a report
// needs from state.day must be read before this call.
void CloseDay(PrinterState& state, bool keepOperators, bool clearArticles) {
  // The number is computed before push_back adds the element, so numbering starts at 1: with 12
  // stored, the new closure gets 13.
  state.closures.push_back(
      {static_cast<int>(state.closures.size()) + 1, state.Now(), state.day.sums, state.rates});
  state.day = DayTotals{};
  state.drawer = CashDrawer{};
  state.journal.lines.clear();
  state.journal.cursor = 0;
  // Just the daily pair is cleared; periodQuantity and periodSum run on over closures until a kind
  // 8 report.
  for (auto& [number, department] : state.departments) {
    department.soldQuantity = 0;
    department.soldSum = 0;
  }
  if (!keepOperators)
    for (Operator& op : state.operators) op = Operator{op.name, op.password};
  if (clearArticles)
    for (auto& [number, article] : state.articles) {
      article.soldQuantity = 0;
      article.soldSum = 0;
    }
}

// Kinds: 0 and 1 close the day (Z), 2 and 3 only print it (X), 5 prints the journal,
// 8 and 9 the period with and without clearing. "N" keeps the operators' sums.
Answer DayReportOf(PrinterState& state, std::string_view data, bool withArticles) {
  // The suffix goes first, so "0N" is kind 0 with the operators kept, and a lone "N" leaves empty
  // data, which means kind 2.
  const bool keepOperators = !data.empty() && data.back() == 'N';
  if (keepOperators) data.remove_suffix(1);
  const auto kind = data.empty() ? std::optional<int64_t>(2) : ParseInteger(data);
  if (!kind || *kind < 0 || *kind > 9 || *kind == 4 || *kind == 6 || *kind == 7 ||
      (*kind == 5 && withArticles))
    return Refuse(Refusal::kSyntax);
  if (state.receipt.kind != Receipt::Kind::kNone) return Refuse(Refusal::kNotAllowed);

  if (*kind == 5) {
    Lines lines = state.journal.lines;
    // Answers the lines still free: 250 stored lines give 99750. Journalize stops at
    // kJournalCapacity, which keeps this unsigned subtraction from wrapping.
    return Report(std::to_string(kJournalCapacity - state.journal.lines.size()), lines);
  }
  ++state.counters.documents;
  if (*kind >= 8) {
    const bool clear = *kind == 8;
    Lines lines = ReportHead(state, clear ? "ПЕРИОДИЧЕН ОТЧЕТ С НУЛИРАНЕ" : "ПЕРИОДИЧЕН ОТЧЕТ");
    for (auto& [number, department] : state.departments) {
      lines.push_back(Row(department.name, FormatMoney(department.periodSum)));
      if (clear) {
        department.periodQuantity = 0;
        department.periodSum = 0;
      }
    }
    return Report({}, lines);
  }
  const bool close = *kind <= 1;
  // A full fiscal memory refuses a closing, while kinds 2 and 3 still print because they store no
  // record.
  if (close && static_cast<int>(state.closures.size()) >= kFiscalMemoryRecords)
    return Refuse(Refusal::kNotAllowed);
  // This is the number CloseDay will give the next closure. With 12 stored, X and Z both show
  // 0013, and an X report leaves it unused.
  const int number = static_cast<int>(state.closures.size()) + 1;
  Lines lines = ReportHead(state, close ? "ДНЕВЕН ОТЧЕТ С НУЛИРАНЕ" : "ДНЕВЕН ОТЧЕТ");
  lines.push_back(Row(state.Text("ЗАПИС ФП"), ZeroPadded(number, 4)));
  AddGroupRows(state, lines, state.day.sums, state.rates);
  lines.push_back(Row(state.Text("ФИСКАЛНИ БОНОВЕ"), std::to_string(state.day.fiscalReceipts)));
  if (withArticles) {
    const Lines articles = ArticleRows(state, true);
    lines.insert(lines.end(), articles.begin(), articles.end());
  }
  // Must be built before CloseDay, which resets state.day; the lines above are finished by then
  // for the same reason.
  const std::string answer = ZeroPadded(number, 4) + ",0.00," + JoinSums(state.day.sums);
  // Passing withArticles on means that article sales are zeroed just when they were printed; a
  // plain Z report lets them accumulate.
  if (close) CloseDay(state, keepOperators, withArticles);
  return Report(answer, lines);
}

Answer DayReport(PrinterState& state, std::string_view data) {
  return DayReportOf(state, data, false);
}

Answer DayArticleReport(PrinterState& state, std::string_view data) {
  return DayReportOf(state, data, true);
}

Answer ClerkReport(PrinterState& state, std::string_view data) {
  if (!data.empty()) return Refuse(Refusal::kSyntax);
  Lines lines = ReportHead(state, "ОТЧЕТ ПО ОПЕРАТОРИ");
  for (const Operator& op : state.operators)
    if (op.fiscalReceipts > 0 || op.sales > 0)
      lines.push_back(Row(op.name, FormatMoney(op.salesSum)));
  return Report({}, lines);
}

// 0: sold articles, 1: every programmed article. Answers how many were printed.
Answer ArticleReport(PrinterState& state, std::string_view data) {
  const auto all = ParseFlag(data);
  if (!all) return Refuse(Refusal::kSyntax);
  Lines lines = ReportHead(state, "ОТЧЕТ ПО АРТИКУЛИ");
  const Lines rows = ArticleRows(state, *all == 0);
  lines.insert(lines.end(), rows.begin(), rows.end());
  return Report(std::to_string(rows.size() / 2), lines);
}

// Closures between two bounds, in full or one line each.
Answer FiscalMemoryReport(PrinterState& state, int64_t first, int64_t last, bool byDate,
                          bool brief) {
  Lines lines = ReportHead(state, brief ? "КРАТЪК ОТЧЕТ НА ФП" : "ОТЧЕТ НА ФП");
  GroupSums totals{};
  bool found = false;
  for (const Closure& closure : state.closures) {
    // The bounds are inclusive and in the unit of the key: time_t values by date, closure numbers
    // otherwise.
    const int64_t key = byDate ? closure.when : closure.number;
    if (key < first || key > last) continue;
    found = true;
    for (int group = 0; group < kTaxGroups; ++group) totals[group] += closure.sums[group];
    lines.push_back(Row(ZeroPadded(closure.number, 4), FormatDdMmYy(closure.when)));
    if (!brief) AddGroupRows(state, lines, closure.sums, closure.rates);
  }
  // An empty range is still a successful report, with one line saying that there are no records.
  if (!found)
    lines.push_back(state.Text("НЯМА ЗАПИСИ"));
  else
    AddGroupRows(state, lines, totals, state.rates);
  return Report({}, lines);
}

template <bool kBrief>
Answer FiscalMemoryByNumber(PrinterState& state, std::string_view data) {
  // TakeUntil shortens data past the comma, so first must be read before last. Equal bounds such
  // as "3,3" select one closure.
  const auto first = ParseInteger(TakeUntil(data, ','));
  const auto last = ParseInteger(data);
  if (!first || !last || *first < 1 || *last < *first) return Refuse(Refusal::kSyntax);
  return FiscalMemoryReport(state, *first, *last, false, kBrief);
}

template <bool kBrief>
Answer FiscalMemoryByDate(PrinterState& state, std::string_view data) {
  const auto first = ParseDdMmYy(TakeUntil(data, ','));
  const auto last = ParseDdMmYy(data);
  if (!first || !last || *last < *first) return Refuse(Refusal::kSyntax);
  // Adding 86399 seconds moves the upper bound from the start of the last day to its final second,
  // so closures made during that day count.
  return FiscalMemoryReport(state, *first, *last + 24 * 60 * 60 - 1, true, kBrief);
}

Answer PrintDiagnostics(PrinterState& state, std::string_view data) {
  if (!data.empty()) return Refuse(Refusal::kSyntax);
  const Identity& id = state.identity;
  Lines lines = ReportHead(state, "ДИАГНОСТИКА");
  lines.push_back(Row(state.Text("ВЕРСИЯ"), "TV1.00"));
  lines.push_back(Row(state.Text("СЕРИЕН N"), id.serial));
  lines.push_back(Row(state.Text("ФП N"), id.fiscalMemory));
  // With 12 closures 2988 remain; DayReportOf refuses to close at the limit, so this unsigned
  // difference does not wrap.
  lines.push_back(Row(state.Text("СВОБОДНИ ЗАПИСИ ФП"),
                      std::to_string(kFiscalMemoryRecords - state.closures.size())));
  return Report({}, lines);
}

Answer StoreReceiptsInJournal(PrinterState& state, std::string_view data) {
  const auto flag = ParseFlag(data);
  if (!flag) return Refuse(Refusal::kSyntax);
  state.settings.storeAllInJournal = *flag;
  return Accept();
}

// An amount puts cash in (positive) or takes it out (negative); answers "P", the cash in
// the drawer and the sums put in and taken out.
Answer ServiceCash(PrinterState& state, std::string_view data) {
  // Empty data means a zero amount, which changes nothing and just reads the drawer.
  const auto amount = data.empty() ? std::optional<Money>(0) : ParseMoney(data);
  if (!amount) return Refuse(Refusal::kSyntax);
  CashDrawer& drawer = state.drawer;
  if (state.receipt.kind != Receipt::Kind::kNone || drawer.cash + *amount < 0)
    return Refuse(Refusal::kNotAllowed);
  if (*amount != 0) {
    // serviceOut is kept positive: taking 500 from 2000 leaves cash 1500 and adds 500 to
    // serviceOut.
    drawer.cash += *amount;
    (*amount > 0 ? drawer.serviceIn : drawer.serviceOut) += std::llabs(*amount);
    ++state.counters.documents;
    state.Journalize(Row(state.Text(*amount > 0 ? "СЛУЖЕБНО ВЪВЕДЕНИ" : "СЛУЖЕБНО ИЗВЕДЕНИ"),
                         FormatMoney(std::llabs(*amount))));
  }
  return Accept("P," + FormatMoney(drawer.cash) + "," + FormatMoney(drawer.serviceIn) + "," +
                FormatMoney(drawer.serviceOut));
}

// This printer left the factory fiscalised, so fiscalising it again is refused.
Answer Fiscalise(PrinterState&, std::string_view data) {
  return Refuse(data.empty() ? Refusal::kSyntax : Refusal::kNotAllowed);
}

// Commands 0x49 and 0x5F print by number, 0x5E and 0x4F by date, the second of each pair in brief.
// The template argument carries that choice because a handler receives just the state and the
// data.
constexpr CommandEntry kCommands[] = {
    {0x45, DayReport},
    {0x46, ServiceCash},
    {0x47, PrintDiagnostics},
    {0x48, Fiscalise},
    {0x49, FiscalMemoryByNumber<false>},
    {0x4F, FiscalMemoryByDate<true>},
    {0x5E, FiscalMemoryByDate<false>},
    {0x5F, FiscalMemoryByNumber<true>},
    {0x69, ClerkReport},
    {0x6C, DayArticleReport},
    {0x6F, ArticleReport},
    {0x90, StoreReceiptsInJournal},
};

}  // namespace

std::span<const CommandEntry> ReportCommands() { return kCommands; }

}  // namespace tovrin::emu::model
