#pragma once
// The fixed Bulgarian texts that dialogs set on their controls when they open.
// Addressed by index; one text serves many dialogs. Nothing changes them at run time.
#include <array>
#include <cstddef>

inline constexpr std::size_t kUiTextCount = 176;
extern const std::array<const char*, kUiTextCount> g_uiTexts;

// Names for the indices the dialogs use, so a declaration reads as what it shows.
namespace ui_text {
enum : std::size_t {
  Execute = 0,
  Cancel = 1,
  Answer = 2,
  Status = 3,
  Info = 4,
  BeginFiscalBon = 6,
  BeginNonFiscalBon = 7,
  ClientInfo = 14,
  SaleOfArticle = 19,
  SaleOfCurrency = 20,
  BonInfo = 22,
  CurrentTaxesInfo = 23,
  LastClosureInfo = 24,
  FiscalMemoryInfo = 25,
  CurrentTaxRates = 27,
  GetTaxRates = 28,
  Subtotal = 29,
  Total = 37,
  VoidBon = 38,
  Number = 40,
  Password = 44,
  Payment1 = 61,  // "Плащане1" to "Плащане4" follow in order
  VatAccount = 65,
  OrdersSum = 66,
  Price = 75,
  Quantity = 76,
  DiscountSurcharge = 77,
  Option1 = 78,  // "Опция 1" to "Опция 7" follow in order
  Data = 87,
  FiscalRecord = 88,
  TaxGroup0 = 89,  // "Дан.група 0"; groups 1 to 9 follow in order
  Correction = 102,
  Invoice = 103,
  InvoiceNumber = 104,
  Date = 105,
  BlockNumber = 106,
  From = 107,
  To = 108,
  Information = 109,
  Code = 110,
  StartDate = 112,
  EndDate = 113,
  Print = 114,
  Show = 115,
  SubtotalSum = 116,
  Clerk = 127,
  Workplace = 128,
  AllBons = 129,
  FiscalBons = 130,
  Line1 = 131,
  Line2 = 132,
  Payment = 133,
  Result = 134,
  Sum = 135,
  IdentNo = 170,  // the six client-record texts follow in record order
  VatNo = 171,
  Seller = 172,
  Receiver = 173,
  Buyer = 174,
  Address = 175,
};
}  // namespace ui_text
