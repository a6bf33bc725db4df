// Articles (PLUs) and departments: program, read, walk, delete.
#include "printer_model_command.h"
#include "printer_model_sale.h"
#include "printer_model_state.h"
#include "printer_model_text.h"

namespace tovrin::emu::model {

namespace {

constexpr size_t kMaxNameLength = 32;
constexpr size_t kMaxBarcodeLength = 20;
constexpr Quantity kMaxStock = 999999999;

std::string FreePlaces(const PrinterState& state) {
  return "P," + std::to_string(kArticlePlaces - state.articles.size());
}

// The price, sold quantity and sold sum of an article record. The restaurant variant gives
// each twice, for the first and the second price; nothing here sells at the second price,
// so its counts stay at zero.
std::string PriceAndSales(const PrinterState& state, const Article& a) {
  if (!state.restaurant)
    return FormatMoney(a.price) + "," + FormatQuantity(a.soldQuantity) + "," +
           FormatMoney(a.soldSum);
  return FormatMoney(a.price) + "," + FormatMoney(a.secondPrice) + "," +
         FormatQuantity(a.soldQuantity) + "," + FormatQuantity(0) + "," + FormatMoney(a.soldSum) +
         "," + FormatMoney(0);
}

// "P,number,date,group,price,sold quantity,sold sum,name" and, after a line feed,
// "barcode,department,fraction,stock,goods group,single sale,free price".
std::string ArticleRecord(const PrinterState& state, uint32_t number, const Article& a) {
  return "P," + std::to_string(number) + "," + FormatDateMinutes(a.changed) + "," +
         std::string(1, static_cast<char>(a.taxGroup)) + "," + PriceAndSales(state, a) + "," +
         a.name + "\n" + a.barcode + "," + std::to_string(a.department) + "," +
         std::to_string(a.fractional) + "," + FormatQuantity(a.stock) + "," +
         std::to_string(a.goodsGroup) + "," + std::to_string(a.singleSale) + "," +
         std::to_string(a.freePrice);
}

// The restaurant variant's second price, which comes before the name: "<price2>,<name>".
// The one-price form that the library's article functions send (an article list loaded
// from a file) is taken too, with no second price.
void TakeSecondPrice(std::string_view& name, Article& article) {
  const size_t comma = name.find(',');
  if (comma == std::string_view::npos) return;
  const auto price = ParseMoney(name.substr(0, comma));
  if (!price || *price < 0 || *price > kMaxPrice) return;
  article.secondPrice = *price;
  name.remove_prefix(comma + 1);
}

// The second line's fields, in order; a line may stop early, and an empty number keeps
// its default (the console sends what was typed).
bool ReadArticleDetails(std::string_view line, Article& article) {
  const auto fields = SplitFields(line, ',');
  if (fields.size() > 7) return false;
  article.barcode = std::string(fields[0]);
  if (article.barcode.size() > kMaxBarcodeLength ||
      article.barcode.find_first_not_of("0123456789") != std::string::npos)
    return false;
  int* const numbers[] = {&article.department, &article.fractional, nullptr,
                          &article.goodsGroup, &article.singleSale, &article.freePrice};
  for (size_t i = 1; i < fields.size(); ++i) {
    if (fields[i].empty()) continue;
    if (numbers[i - 1] == nullptr) {
      const auto stock = ParseQuantity(fields[i]);
      if (!stock || *stock < 0 || *stock > kMaxStock) return false;
      article.stock = *stock;
      continue;
    }
    const auto value = ParseInteger(fields[i]);
    if (!InRange(value, 0, 99)) return false;
    *numbers[i - 1] = static_cast<int>(*value);
  }
  return true;
}

// "P<group><number>,<price>,<name>[\n<details>]"; the restaurant variant has
// "<price>,<second price>,<name>".
Answer ProgramArticle(PrinterState& state, std::string_view data) {
  const auto record = ParsePricedRecord(data);
  Article article;
  std::string_view name = record ? record->name : std::string_view();
  if (state.restaurant) TakeSecondPrice(name, article);
  if (!record || record->number < 1 || record->number > kArticlePlaces || name.empty() ||
      name.size() > kMaxNameLength || !ReadArticleDetails(record->details, article))
    return Refuse(Refusal::kSyntax);
  if (state.receipt.kind == Receipt::Kind::kFiscal) return Refuse(Refusal::kNotAllowed);
  article.taxGroup = record->taxGroup;
  article.price = record->price;
  article.name = std::string(name);
  article.changed = state.Now();
  state.articles[static_cast<uint32_t>(record->number)] = std::move(article);
  return Accept(FreePlaces(state));
}

// "DA" deletes every article, "D<first>[,<last>]" one or a range.
Answer DeleteArticles(PrinterState& state, std::string_view data) {
  auto& articles = state.articles;
  if (state.receipt.kind == Receipt::Kind::kFiscal) return Refuse(Refusal::kNotAllowed);
  if (data == "A") {
    articles.clear();
    return Accept(FreePlaces(state));
  }
  const auto first = ParseInteger(TakeUntil(data, ','));
  const auto last = data.empty() ? first : ParseInteger(data);
  if (!InRange(first, 1, kArticlePlaces) || !InRange(last, *first, kArticlePlaces))
    return Refuse(Refusal::kSyntax);
  articles.erase(articles.lower_bound(static_cast<uint32_t>(*first)),
                 articles.upper_bound(static_cast<uint32_t>(*last)));
  return Accept(FreePlaces(state));
}

// The first article after `after` (all, or only those sold), or "F" when there is none.
Answer WalkArticles(PrinterState& state, uint32_t after, bool soldOnly) {
  auto it = state.articles.upper_bound(after);
  while (it != state.articles.end() && soldOnly && it->second.soldQuantity == 0) ++it;
  if (it == state.articles.end()) return Accept("F");
  state.articleCursor = it->first;
  state.articleCursorSoldOnly = soldOnly;
  return Accept(ArticleRecord(state, it->first, it->second));
}

Answer Articles(PrinterState& state, std::string_view data) {
  if (data.empty()) return Refuse(Refusal::kSyntax);
  const char kind = data[0];
  data.remove_prefix(1);
  switch (kind) {
    case 'P': return ProgramArticle(state, data);
    case 'D': return DeleteArticles(state, data);
    case 'F':
      if (!data.empty() && data != "1") return Refuse(Refusal::kSyntax);
      return WalkArticles(state, 0, data == "1");
    case 'N':
      if (!data.empty()) return Refuse(Refusal::kSyntax);
      return WalkArticles(state, state.articleCursor, state.articleCursorSoldOnly);
    case 'R': {
      const auto number = ParseInteger(data);
      if (!InRange(number, 1, kArticlePlaces)) return Refuse(Refusal::kSyntax);
      const auto found = state.articles.find(static_cast<uint32_t>(*number));
      return Accept(
          found == state.articles.end() ? "F" : ArticleRecord(state, found->first, found->second));
    }
    default: return Refuse(Refusal::kSyntax);
  }
}

// The price and the sums of a department record: "price,sold quantity,sold sum". The
// restaurant variant sells an article instead of a price: "sold quantity,sold sum,article".
std::string PriceAndSums(const PrinterState& state, const Department& d) {
  const std::string sums = FormatQuantity(d.soldQuantity) + "," + FormatMoney(d.soldSum);
  if (state.restaurant) return sums + "," + std::to_string(d.article);
  return FormatMoney(d.price) + "," + sums;
}

// "P,number,name" and, after a line feed, "group,price,sold quantity,sold sum," and then
// either the flags "goods group,single sale,fraction,free price forbidden" or
// "period quantity,period sum,digits", as the department was programmed.
std::string DepartmentRecord(const PrinterState& state, int number, const Department& d) {
  std::string record = "P," + std::to_string(number) + "," + d.name + "\n" +
                       std::string(1, static_cast<char>(d.taxGroup)) + "," +
                       PriceAndSums(state, d) + ",";
  if (d.withFlags)
    return record + std::to_string(d.goodsGroup) + "," + std::to_string(d.singleSale) + "," +
           std::to_string(d.fractional) + "," + std::to_string(d.freePriceForbidden);
  return record + FormatQuantity(d.periodQuantity) + "," + FormatMoney(d.periodSum) + "," +
         std::to_string(d.maxDigits);
}

// "P<number>,<name>\n<group>,<price>," then "goods group,single,fraction,free price
// forbidden" or "digits".
Answer ProgramDepartment(PrinterState& state, std::string_view data) {
  const auto number = ParseInteger(TakeUntil(data, ','));
  const std::string_view name = TakeUntil(data, '\n');
  const auto fields = SplitFields(data, ',');
  if (!InRange(number, 1, kDepartments) || name.empty() || name.size() > kMaxNameLength ||
      (fields.size() != 3 && fields.size() != 6) || fields[0].size() != 1 ||
      !TaxGroupIndex(static_cast<uint8_t>(fields[0][0])))
    return Refuse(Refusal::kSyntax);
  const auto found = state.departments.find(static_cast<int>(*number));
  Department changed = found == state.departments.end() ? Department{} : found->second;
  changed.name = std::string(name);
  changed.taxGroup = static_cast<uint8_t>(fields[0][0]);
  changed.withFlags = fields.size() == 6;
  std::optional<int64_t> values[4];
  for (size_t i = 2; i < fields.size(); ++i) values[i - 2] = ParseInteger(fields[i]);
  const bool valid = changed.withFlags ? InRange(values[0], 0, 99) && InRange(values[1], 0, 1) &&
                                             InRange(values[2], 0, 1) && InRange(values[3], 0, 1)
                                       : InRange(values[0], 1, 9);
  if (!valid) return Refuse(Refusal::kSyntax);
  // The restaurant variant takes the number of the article it sells where others take a price.
  if (state.restaurant) {
    const auto article = ParseInteger(fields[1]);
    if (!InRange(article, 0, kArticlePlaces)) return Refuse(Refusal::kSyntax);
    changed.article = static_cast<uint32_t>(*article);
  } else {
    const auto price = ParseMoney(fields[1]);
    if (!price || *price < 0 || *price > kMaxPrice) return Refuse(Refusal::kSyntax);
    changed.price = *price;
  }
  if (changed.withFlags) {
    changed.goodsGroup = static_cast<int>(*values[0]);
    changed.singleSale = static_cast<int>(*values[1]);
    changed.fractional = static_cast<int>(*values[2]);
    changed.freePriceForbidden = static_cast<int>(*values[3]);
  } else {
    changed.maxDigits = static_cast<int>(*values[0]);
  }
  state.departments[static_cast<int>(*number)] = std::move(changed);
  return Accept("P");
}

Answer Departments(PrinterState& state, std::string_view data) {
  if (data.empty()) return Refuse(Refusal::kSyntax);
  const char kind = data[0];
  data.remove_prefix(1);
  if (kind == 'P') return ProgramDepartment(state, data);
  if (kind != 'R') return Refuse(Refusal::kSyntax);
  const auto number = ParseInteger(data);
  if (!InRange(number, 1, kDepartments)) return Refuse(Refusal::kSyntax);
  const auto found = state.departments.find(static_cast<int>(*number));
  return Accept(found == state.departments.end()
                    ? "F"
                    : DepartmentRecord(state, found->first, found->second));
}

constexpr CommandEntry kCommands[] = {
    {0x6B, Articles},
    {0x83, Departments},
};

}  // namespace

std::span<const CommandEntry> ArticleCommands() { return kCommands; }

}  // namespace tovrin::emu::model
