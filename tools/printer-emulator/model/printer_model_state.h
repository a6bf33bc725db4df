#pragma once
// Everything the in-memory printer keeps between commands. Money is counted in
// hundredths and quantities in thousandths, so sums never drift.
#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/printer-emulator/printer_model.h"

namespace tovrin::emu::model {

using Money = int64_t;     // hundredths
using Quantity = int64_t;  // thousandths

inline constexpr int kTaxGroups = 8;
using GroupSums = std::array<Money, kTaxGroups>;
// Hundredths of a percent; a negative rate switches the group off.
using TaxRates = std::array<int, kTaxGroups>;

enum PaymentKind { kCash, kCredit, kCheque, kCard, kOtherPayment, kPaymentKinds };
using PaymentSums = std::array<Money, kPaymentKinds>;

inline constexpr int kOperators = 16;
inline constexpr int kFiscalMemoryRecords = 3000;
inline constexpr uint32_t kArticlePlaces = 100000;  // article numbers 1..kArticlePlaces
inline constexpr int kDepartments = 99;
inline constexpr int kJournalCapacity = 100000;  // lines
inline constexpr int kTestAreaRecords = 50;

// The code page of the printer's texts: the DOS code page of the older models (Cyrillic
// at 0x80 to 0xBF) or Windows-1251.
enum class CodePage { kDos, kWindows1251 };

struct Operator {
  std::string name;
  std::string password;  // empty until programmed: the factory state takes any password
  int fiscalReceipts = 0;
  int sales = 0;
  Money salesSum = 0;
  int discounts = 0;
  Money discountSum = 0;
  int surcharges = 0;
  Money surchargeSum = 0;
  int corrections = 0;
  Money correctionSum = 0;
};

// Tax groups are kept as the byte they were programmed with, so answers echo the
// caller's code page.
struct Article {
  uint8_t taxGroup = 0;
  Money price = 0;
  Money secondPrice = 0;  // restaurant variant only
  std::string name;
  std::string barcode;
  int department = 1;
  int fractional = 1;
  Quantity stock = 0;
  int goodsGroup = 1;
  int singleSale = 0;
  int freePrice = 0;
  Quantity soldQuantity = 0;
  Money soldSum = 0;
  std::time_t changed = 0;
};

struct Department {
  std::string name;
  uint8_t taxGroup = 0;
  Money price = 0;
  uint32_t article = 0;  // restaurant variant: the article the department sells
  int goodsGroup = 1;
  int singleSale = 0;
  int fractional = 1;  // restaurant variant: print a second receipt
  int freePriceForbidden = 0;
  int maxDigits = 6;
  // Programmed with the flags (goods group, single sale, fraction, free price) rather
  // than the digit count: reads answer in the same form.
  bool withFlags = false;
  Quantity soldQuantity = 0;
  Money soldSum = 0;
  Quantity periodQuantity = 0;
  Money periodSum = 0;
};

struct Receipt {
  enum class Kind { kNone, kNonFiscal, kFiscal };
  Kind kind = Kind::kNone;
  int operatorNumber = 0;
  bool invoice = false;
  int invoiceNumber = 0;
  int sales = 0;
  GroupSums sums{};
  PaymentSums payments{};
  bool paying = false;  // a payment was made: no more sales

  Money Total() const;
  Money Paid() const;
};

struct ReceiptSummary {
  int sales = 0;
  Money total = 0;
  Money paid = 0;
};

struct Closure {
  int number = 0;
  std::time_t when = 0;
  GroupSums sums{};
  TaxRates rates{};
};

struct TaxRateRecord {
  std::time_t when = 0;
  TaxRates rates{};
};

struct DayTotals {
  GroupSums sums{};
  PaymentSums payments{};
  Money corrections = 0;
  int fiscalReceipts = 0;
  int allReceipts = 0;
};

struct CashDrawer {
  Money cash = 0;
  Money serviceIn = 0;
  Money serviceOut = 0;
};

struct Counters {
  int allReceipts = 0;  // every receipt, fiscal or not
  int fiscalReceipts = 0;
  int nonFiscalReceipts = 0;
  int documents = 0;  // receipts and reports
  int invoices = 0;
};

struct Identity {
  std::string serial = "AB123456";
  std::string fiscalMemory = "02123456";
  int country = 6;
  std::string taxNumber;
  std::string bulstat = "123456789";
  bool fiscal = true;
  int testAreaFree = kTestAreaRecords;
};

struct Settings {
  std::array<std::string, 10> headerLines;  // 0..7 header, 8..9 footer
  std::map<int, std::string> texts;         // numbered texts
  std::string printOptions = "0000";
  int autoCutter = 1;
  int logo = 0;
  int receiptFont = 1;
  int journalFont = 1;
  int globalOptions = 0;
  int storeAllInJournal = 1;
  std::map<int, std::string> systemParameters;
  int currencyMultiplier = 100;
  int currencyDecimals = 2;
  std::string currencyName = "BGN";
  int currencyFourth = 1;
  Money vatLimit = 0;
  std::string vatAccount;
};

// Records the console programs through its raw commands.
struct Waiter {
  std::string name;
  std::string password;
  int brigade = 1;
  std::array<int, 4> rights{};
  int linkedWaiter = 0;
};

struct Currency {
  std::string name;
  double sellRate = 1.0;
  double buyRate = 1.0;
  Quantity soldQuantity = 0;
  Money soldSum = 0;
  Quantity boughtQuantity = 0;
  Money boughtSum = 0;
};

struct Category {
  std::string name;
  Quantity soldQuantity = 0;
  Money soldSum = 0;
  Quantity periodQuantity = 0;
  Money periodSum = 0;
};

struct PaymentRate {
  std::string name;
  std::string rate;
};

struct Fuel {
  uint8_t taxGroup = 0;
  Money price = 0;
  std::string name;
  Quantity soldQuantity = 0;
  Money turnover = 0;
  std::time_t changed = 0;
};

struct RawTables {
  std::map<int, Waiter> waiters;
  std::map<int, std::array<int, 4>> tables;  // brigade and waiter, twice
  std::map<int, std::array<std::string, 6>> clients;
  std::map<int, Currency> currencies;
  std::map<int, Category> categories;
  std::map<int, PaymentRate> paymentRates;
  std::map<int, Fuel> fuels;
};

struct Journal {
  std::vector<std::string> lines;  // the day's printed lines
  size_t cursor = 0;
  std::string digest;
};

struct PrinterState {
  // One of the models the console offers (its code page follows from it).
  PrinterState(PrinterClock clock, int model, bool restaurant = false);

  // The printer's wall clock: the computer's clock moved by the last setting.
  std::time_t Now() const;
  void SetNow(std::time_t wallClock);
  // Adds a printed line to the day's electronic journal.
  void Journalize(std::string line);
  // One of the printer's own texts (UTF-8 in the sources) in its code page.
  std::string Text(std::string_view utf8) const;

  const int model;
  const CodePage codePage;
  const bool restaurant;  // the restaurant variant: its own answer layouts

  Identity identity;
  Settings settings;
  TaxRates rates{};
  std::vector<TaxRateRecord> rateHistory;
  std::array<Operator, kOperators> operators;
  std::map<uint32_t, Article> articles;
  uint32_t articleCursor = 0;
  bool articleCursorSoldOnly = false;
  std::map<int, Department> departments;
  Receipt receipt;
  ReceiptSummary lastFiscalReceipt;
  DayTotals day;
  CashDrawer drawer;
  Counters counters;
  std::vector<Closure> closures;
  Journal journal;
  RawTables tables;

 private:
  PrinterClock clock_;
  std::time_t offset_ = 0;
};

// The VAT in the day's sales, from the gross sums of the groups with a rate.
Money DayVat(const PrinterState& state);

}  // namespace tovrin::emu::model
