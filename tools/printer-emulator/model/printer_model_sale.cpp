/*
 * Checks and books one sale in the open fiscal receipt, and parses the text forms in which
 * numbered sales and priced records arrive. CheckSale changes nothing and has to return kNone
 * before BookSale runs, because BookSale dereferences the tax group and indexes the operator
 * without testing them. BookSale then updates the receipt, the operator's sums and the journal
 * together.
 */
#include "printer_model_sale.h"

#include <cstdlib>

#include "printer_model_text.h"

namespace tovrin::emu::model {

Refusal CheckSale(const PrinterState& state, const Sale& sale) {
  const auto group = TaxGroupIndex(sale.taxGroup);
  // Malformed fields are reported before the receipt's state is looked at, so a bad price gives
  // kSyntax even with no receipt open.
  if (!group || sale.price < 0 || sale.price > kMaxPrice || sale.quantity <= 0 ||
      sale.quantity > kMaxQuantity || std::llabs(sale.percent) > kMaxPercent ||
      sale.text.size() > 72)
    return Refusal::kSyntax;
  if (state.receipt.kind != Receipt::Kind::kFiscal || state.receipt.paying ||
      state.rates[*group] < 0)
    return Refusal::kNotAllowed;
  const Money amount = Amount(sale.price, sale.quantity);
  if (state.receipt.Total() + amount + Percentage(amount, sale.percent) > kMaxReceiptTotal)
    return Refusal::kOverflow;
  return Refusal::kNone;
}

Money BookSale(PrinterState& state, const Sale& sale) {
  const int group = *TaxGroupIndex(sale.taxGroup);
  const Money amount = Amount(sale.price, sale.quantity);
  const Money adjustment = Percentage(amount, sale.percent);
  Receipt& receipt = state.receipt;
  // The receipt takes the net amount, while the operator's salesSum takes the gross and keeps the
  // adjustment apart. Price 150, quantity 2000 and percent -1000 give 300 and -30: the receipt
  // grows by 270, salesSum by 300, discountSum by 30.
  receipt.sums[group] += amount + adjustment;
  ++receipt.sales;

  Operator& clerk = state.operators[receipt.operatorNumber - 1];
  ++clerk.sales;
  clerk.salesSum += amount;
  if (adjustment < 0) {
    ++clerk.discounts;
    clerk.discountSum -= adjustment;
  } else if (adjustment > 0) {
    ++clerk.surcharges;
    clerk.surchargeSum += adjustment;
  }

  std::string_view text = sale.text;
  while (!text.empty()) state.Journalize(std::string(TakeUntil(text, '\n')));
  state.Journalize(Row(FormatQuantity(sale.quantity) + " x " + FormatMoney(sale.price),
                       FormatMoney(amount) + " " + TaxGroupLetter(state.codePage, group)));
  if (adjustment != 0)
    state.Journalize(
        Row(state.Text(adjustment < 0 ? "ОТСТЪПКА" : "НАДБАВКА"), FormatMoney(adjustment)));
  return amount + adjustment;
}

std::optional<NumberedSale> ParseNumberedSale(std::string_view data, bool withPrice) {
  NumberedSale sale;
  const size_t end = data.find_first_of("*,@");
  const auto number = ParseInteger(data.substr(0, end));
  if (!number) return std::nullopt;
  sale.number = *number;
  data.remove_prefix(end == std::string_view::npos ? data.size() : end);

  // The optional parts come in this order, each introduced by its sign.
  const auto part = [&data](char sign, std::string_view stops) -> std::optional<std::string_view> {
    // A missing part leaves data and the default untouched; a present one is cut from data up to
    // the next stop sign.
    if (data.empty() || data[0] != sign) return std::nullopt;
    data.remove_prefix(1);
    const size_t stop = data.find_first_of(stops);
    const std::string_view text = data.substr(0, stop);
    data.remove_prefix(stop == std::string_view::npos ? data.size() : stop);
    return text;
  };
  bool valid = true;
  if (const auto text = part('*', ",@")) {
    const auto quantity = ParseQuantity(*text);
    valid = valid && quantity;
    sale.quantity = quantity.value_or(0);
  }
  if (const auto text = part(',', "@")) {
    const auto percent = ParseMoney(*text);
    valid = valid && percent;
    sale.percent = percent.value_or(0);
  }
  if (withPrice) {
    if (const auto text = part('@', "")) {
      const auto price = ParseMoney(*text);
      // An explicit zero is refused because price 0 stands for the programmed price.
      valid = valid && price && *price > 0;
      sale.price = price.value_or(0);
    }
  }
  if (!valid || !data.empty()) return std::nullopt;
  return sale;
}

std::optional<PricedRecord> ParsePricedRecord(std::string_view data) {
  if (data.empty() || !TaxGroupIndex(static_cast<uint8_t>(data[0]))) return std::nullopt;
  PricedRecord record;
  record.taxGroup = static_cast<uint8_t>(data[0]);
  data.remove_prefix(1);
  const auto number = ParseInteger(TakeUntil(data, ','));
  const auto price = ParseMoney(TakeUntil(data, ','));
  if (!number || !price || *price < 0 || *price > kMaxPrice) return std::nullopt;
  record.number = *number;
  record.price = *price;
  // name and details are views into the caller's data and must not outlive it.
  record.name = TakeUntil(data, '\n');
  record.details = data;
  return record;
}

}  // namespace tovrin::emu::model
