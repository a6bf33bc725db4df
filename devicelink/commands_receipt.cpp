// Receipt exports: non-fiscal and fiscal receipts, sales, totals, copies and voiding.
#include <array>

#include "command_helpers.h"
#include "tovrinlink.h"

using namespace tovrin;

namespace {

Request SaleRequest(int command, const char* text, const char* taxGroup, double price,
                    double quantity, double discount) {
  // Without a tax group there would be no byte to put between the tab and the price, so the sale
  // is refused.
  if (Text(taxGroup).empty()) return Refuse();
  // "Tea", "A", price 1.5, quantity 2 and no discount give "Tea", a tab, then "A1.50*2.000,0.00".
  // The discount is written even when it is zero, unlike in SaleParts.
  return {command, FormatData("%s\t%c%.2lf*%.3lf,%.2lf", DeviceText(text).c_str(),
                              FirstByte(DeviceText(taxGroup)), price, quantity, discount)};
}

// The optional "*quantity", ",discount" and "@price" parts of an article or department sale.
std::string SaleParts(double quantity, double discount, double price) {
  std::string parts;
  if (quantity != 0) parts += FormatData("*%.3lf", quantity);
  if (discount != 0) parts += FormatData(",%05.2lf", discount);
  if (price != 0) parts += FormatData("@%.2lf", price);
  return parts;
}

// The payment part of a total: the given type, or "P" for an amount without one.
std::string PaymentPart(const char* paymentType, double amount) {
  const std::string type = Text(paymentType);
  // Only a missing type together with a zero amount leaves the part out: amount 5 alone gives
  // "P05.00", and type "N" with amount 0 gives "N00.00".
  if (type.empty() && amount == 0) return {};
  return FormatData("%c%05.2lf", type.empty() ? 'P' : type.front(), amount);
}

}  // namespace

int32_t BeginNonFiscalBon(int16_t* allReceipts, int16_t* nonFiscalReceipts) {
  return SendAndParse({0x26, {}}, [&](const std::string& answer) {
    std::array<int64_t, 2> counts{};
    // One number is enough here, unlike in StoreBothInts. The array starts zeroed, so the answer
    // "12" stores 12 and 0.
    if (ScanInts(answer, counts) >= 1) {
      Store(allReceipts, Low16(counts[0]));
      Store(nonFiscalReceipts, Low16(counts[1]));
    }
    return kSuccess;
  });
}

int32_t PrintNonFiscalText(const char* text) { return Send({0x2A, DeviceText(text)}); }

int32_t EndNonFiscalBon(int16_t* number) {
  return SendAndParse({0x27, {}}, [&](const std::string& answer) {
    std::array<int64_t, 1> value{};
    if (ScanInts(answer, value) == 1) Store(number, Low16(value[0]));
    return kSuccess;
  });
}

int32_t BeginFiscalBon(int32_t clerk, const char* password, int32_t till, int16_t invoice,
                       int16_t* allReceipts, int16_t* fiscalReceipts) {
  const std::string pass = Text(password);
  // Only the low byte counts: 73 adds ",I", while 0 or 256 adds nothing.
  const auto invoiceChar = static_cast<char>(invoice & 0xFF);
  Request request;
  // The range check must come before the unsigned casts below. Clerk 1, password "pw" and till 2
  // give "00001,pw,00002".
  if (pass.empty() || till == 0 ||
      !FitUnsigned({static_cast<double>(clerk), static_cast<double>(till)})) {
    request = Refuse();
  } else {
    request = {0x30, FormatData("%05lu,%s,%05lu", static_cast<unsigned long>(clerk), pass.c_str(),
                                static_cast<unsigned long>(till))};
    if (invoiceChar != '\0') request.data += FormatData(",%c", invoiceChar);
  }
  return SendAndParse(request, [&](const std::string& answer) {
    return StoreBothInts(answer, allReceipts, fiscalReceipts);
  });
}

int32_t Sale(const char* text, const char* taxGroup, double price, double quantity,
             double discount) {
  // Differs from SaleAndDisplay only in the command byte; the data text is the same.
  return Send(SaleRequest(0x31, text, taxGroup, price, quantity, discount));
}

int32_t SaleAndDisplay(const char* text, const char* taxGroup, double price, double quantity,
                       double discount) {
  return Send(SaleRequest(0x34, text, taxGroup, price, quantity, discount));
}

int32_t SalePlu(int32_t plu, double quantity, double discount, double price) {
  // Article 5 with quantity 2 and nothing else gives "5*2.000". The number is written signed, so
  // it needs no FitUnsigned check.
  return Send(
      {0x3A, FormatData("%ld", static_cast<long>(plu)) + SaleParts(quantity, discount, price)});
}

int32_t SaleDept(int16_t dept, double quantity, double discount, double price) {
  return Send({0x8A, FormatData("%d", dept) + SaleParts(quantity, discount, price)});
}

int32_t SubTotal(int16_t print, int16_t display, double discount, BSTR* answer) {
  // The two flags stand side by side without a separator, so each must be a single digit: 1, 0 and
  // discount 5 give "10,05.00".
  return SendForText({0x33, FormatData("%d%d,%05.2lf", print, display, discount)}, answer);
}

int32_t Total(const char* text, const char* paymentType, double amount, int16_t* resultChar,
              double* resultAmount) {
  // The tab stays even when the text is empty or no payment part follows.
  const Request request{
      0x35, FormatData("%s\t", DeviceText(text).c_str()) + PaymentPart(paymentType, amount)};
  return SendAndParse(request, [&](const std::string& answer) {
    AnswerScanner scanner(answer);
    char type = 0;
    double value = 0;
    // The first character is taken as it is, even a blank, and the amount follows directly:
    // "D12.50" stores 68 and 12.5. If either is missing, neither out is written.
    if (scanner.Char(type) && scanner.Double(value)) {
      Store(resultChar, CharCode(type));
      Store(resultAmount, value);
    }
    return kSuccess;
  });
}

int32_t PrintFiscalText(const char* text) { return Send({0x36, DeviceText(text)}); }

int32_t PrintClientInfo(const char* text1, const char* text2, const char* text3, const char* text4,
                        const char* text5, const char* text6) {
  // A null text becomes an empty field but keeps its tab, so the later texts do not move up.
  return Send({0x39, FormatData("%s\t%s\t%s\t%s\t%s\t%s", DeviceText(text1).c_str(),
                                DeviceText(text2).c_str(), DeviceText(text3).c_str(),
                                DeviceText(text4).c_str(), DeviceText(text5).c_str(),
                                DeviceText(text6).c_str())});
}

int32_t EndFiscalBon(int16_t* allReceipts, int16_t* fiscalReceipts) {
  return SendAndParse({0x38, {}}, [&](const std::string& answer) {
    // Stores both counts or neither, as when the receipt was opened.
    return StoreBothInts(answer, allReceipts, fiscalReceipts);
  });
}

int32_t PrintCopyBon(int16_t copies) { return Send({0x6D, FormatData("%d", copies)}); }

int32_t VoidAll() { return Send({0x82, {}}); }
