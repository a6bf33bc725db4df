#pragma once
// Registering one sale in the open fiscal receipt, shared by free, article, department
// and fuel sales.
#include <optional>
#include <string>
#include <string_view>

#include "printer_model_command.h"
#include "printer_model_state.h"

namespace tovrin::emu::model {

inline constexpr Money kMaxPrice = 99999999;        // 999999.99
inline constexpr Quantity kMaxQuantity = 99999999;  // 99999.999
inline constexpr Money kMaxPercent = 9999;          // 99.99 %
inline constexpr Money kMaxReceiptTotal = 9999999999;

struct Sale {
  std::string text;  // one or two lines
  uint8_t taxGroup = 0;
  Money price = 0;
  Quantity quantity = 1000;
  Money percent = 0;  // discount (negative) or surcharge, hundredths of a percent
};

// Why the sale cannot be registered now, or kNone.
Refusal CheckSale(const PrinterState& state, const Sale& sale);
// Registers a checked sale; answers its amount after the percentage.
Money BookSale(PrinterState& state, const Sale& sale);

// "number[*quantity][,percent][@price]" of article, department, fuel and currency sales.
struct NumberedSale {
  int64_t number = 0;
  Quantity quantity = 1000;
  Money percent = 0;
  Money price = 0;  // 0: the programmed price
};
std::optional<NumberedSale> ParseNumberedSale(std::string_view data, bool withPrice);

// "<group><number>,<price>,<name>[<LF><details>]", the programming form of articles and
// fuels. Empty when the group, number or price do not read.
struct PricedRecord {
  uint8_t taxGroup = 0;
  int64_t number = 0;
  Money price = 0;
  std::string_view name;
  std::string_view details;
};
std::optional<PricedRecord> ParsePricedRecord(std::string_view data);

}  // namespace tovrin::emu::model
