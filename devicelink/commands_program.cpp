// Programming exports: tax rates and identifiers, operators, articles, departments, the VAT
// account, the country and serial numbers, currency settings and the test area.
#include <cmath>

#include "command_helpers.h"
#include "tovrinlink.h"

using namespace tovrin;

namespace {

// The tax commands answer with one character: its code, or "F" when the answer is empty.
ResultCode SendForAnswerChar(const Request& request, int16_t* answerChar) {
  return SendAndParse(request, [&](const std::string& answer) {
    // CharCode keeps codes above 127 positive: byte 0xC0 is stored as 192, not -64. The out-value
    // is written only after a successful exchange.
    Store(answerChar, answer.empty() ? int16_t{'F'} : CharCode(answer.front()));
    return kSuccess;
  });
}

// "%05d,%s,%s" of an operator and two converted texts.
Request ClerkRequest(int command, int16_t clerk, const char* text1, const char* text2) {
  // Operator 7 goes out as "00007". A null text leaves its field empty but keeps the comma, so the
  // fields stay in place. The converted strings are temporaries that live until FormatData
  // returns, which is what makes their c_str() pointers usable here.
  return {command,
          FormatData("%05d,%s,%s", clerk, DeviceText(text1).c_str(), DeviceText(text2).c_str())};
}

// "P", the tax group byte, the article, the price and the converted name.
std::string PluLine(int32_t plu, const char* taxGroup, double price, const char* name) {
  // The caller must have checked plu with FitUnsigned, since the cast would turn a negative number
  // into a huge one. The tax group is cut to one byte after conversion, and the price is padded to
  // five characters: article 12, group "A", price 1.5 and name "Tea" give "PA12,01.50,Tea".
  return FormatData("P%c%lu,%05.2lf,%s", FirstByte(DeviceText(taxGroup)),
                    static_cast<unsigned long>(plu), price, DeviceText(name).c_str());
}

Request DeletePluRequest(int16_t kind, int32_t first, int32_t last) {
  // Kind 1 ignores both article numbers, so they are not checked either.
  if (kind == 1) return {0x6B, "DA"};
  // A last number below the first means a single article: 5 and 0 give "D5", while 5 and 9 give
  // "D5,9" and 5 and 5 give "D5,5". Only the number that is sent has to fit.
  if (last < first) {
    if (!FitUnsigned({static_cast<double>(first)})) return Refuse();
    return {0x6B, FormatData("D%lu", static_cast<unsigned long>(first))};
  }
  if (!FitUnsigned({static_cast<double>(first), static_cast<double>(last)})) return Refuse();
  return {0x6B, FormatData("D%lu,%lu", static_cast<unsigned long>(first),
                           static_cast<unsigned long>(last))};
}

Request PluDataExRequest(int32_t plu, const char* taxGroup, double price, const char* name,
                         const char* barcode, int16_t dept, double quantity, int16_t goodsGroup,
                         int16_t singleSale, int16_t fractionalQuantity, int16_t freePrice) {
  if (Text(name).empty() || !FitUnsigned({static_cast<double>(plu)})) return Refuse();
  // The barcode is sent as given, without the code page conversion the name gets. Its line is
  // added even when it is empty, because the fields behind it are found by position. The floor
  // below matters: "%.0lf" alone rounds to the nearest number and would write 2.7 as "3" instead
  // of "2".
  const std::string code = Text(barcode);
  // Whole quantities go without decimals, rounded down.
  const std::string second =
      fractionalQuantity != 0
          ? FormatData("\n%s,%d,%d,%.3lf,%d,%d,%d", code.c_str(), dept, fractionalQuantity,
                       quantity, goodsGroup, singleSale, freePrice)
          : FormatData("\n%s,%d,%d,%.0lf,%d,%d,%d", code.c_str(), dept, 0, std::floor(quantity),
                       goodsGroup, singleSale, freePrice);
  return {0x6B, PluLine(plu, taxGroup, price, name) + second};
}

Request DeptDataRequest(int16_t dept, const char* taxGroup, const char* name, double price,
                        int16_t goodsGroup, int16_t singleSale, int16_t fractionalQuantity,
                        int16_t freePriceForbidden) {
  if (Text(name).empty()) return Refuse();
  // These arrive as signed 16-bit values and are later cast to unsigned, where -1 would be written
  // as 4294967295; the check has to come before the casts.
  if (!FitUnsigned({static_cast<double>(dept), static_cast<double>(goodsGroup),
                    static_cast<double>(singleSale), static_cast<double>(fractionalQuantity),
                    static_cast<double>(freePriceForbidden)}))
    return Refuse();
  // Here the name comes before the line break and the tax group after it, the other way round from
  // PluLine: department 3, "Tea" and "A" give "P3,Tea", a line break, then "A,".
  const std::string head = FormatData("P%u,%s\n%c,", static_cast<unsigned>(dept),
                                      DeviceText(name).c_str(), FirstByte(DeviceText(taxGroup)));
  const bool whole = price == std::floor(price);
  // Must precede the cast below, which is undefined for a double outside the target's range. An
  // infinite price equals its own floor, so it is caught here as well.
  if (whole && !FitUnsigned({price})) return Refuse();
  // The price has two spellings: 3.0 is sent as "3", but 2.5 as "02.50".
  const std::string priceText =
      whole ? FormatData("%lu", static_cast<unsigned long>(price)) : FormatData("%05.2lf", price);
  return {0x83, head + priceText +
                    FormatData(",%u,%u,%u,%u", static_cast<unsigned>(goodsGroup),
                               static_cast<unsigned>(singleSale),
                               static_cast<unsigned>(fractionalQuantity),
                               static_cast<unsigned>(freePriceForbidden))};
}

}  // namespace

int32_t SetTaxRates(double rate1, double rate2, double rate3, double rate4, int16_t* answerChar) {
  // Rates 20, 9, 0 and 0 give "20.00,09.00,00.00,00.00".
  return SendForAnswerChar(
      {0x60, FormatData("%05.2lf,%05.2lf,%05.2lf,%05.2lf", rate1, rate2, rate3, rate4)},
      answerChar);
}

int32_t SetTaxR(const char* rates, int16_t* answerChar) {
  // Same command as SetTaxRates, but the caller supplies the finished data text, which is neither
  // checked nor converted.
  return SendForAnswerChar({0x60, Text(rates)}, answerChar);
}

int32_t SetTaxNumber(const char* text1, const char* text2, int16_t* answerChar) {
  return SendForAnswerChar(
      {0x62, FormatData("%s,%s", DeviceText(text1).c_str(), DeviceText(text2).c_str())},
      answerChar);
}

int32_t SetClerkPassword(int16_t clerk, const char* oldPassword, const char* newPassword) {
  return Send(ClerkRequest(0x65, clerk, oldPassword, newPassword));
}

int32_t SetClerkName(int16_t clerk, const char* password, const char* name) {
  return Send(ClerkRequest(0x66, clerk, password, name));
}

int32_t DeletePlu(int16_t kind, int32_t first, int32_t last, BSTR* answer) {
  return SendForText(DeletePluRequest(kind, first, last), answer);
}

int32_t SetPluData(int32_t plu, const char* taxGroup, double price, const char* name,
                   const char* barcode, BSTR* answer) {
  // Even a refusal goes through SendForText, so the connection check and the handling of the
  // out-text stay the same as for a real command.
  if (Text(name).empty() || !FitUnsigned({static_cast<double>(plu)}))
    return SendForText(Refuse(), answer);
  const std::string code = Text(barcode);
  // Unlike in SetPluDataEx, nothing follows the barcode, so its line is left out altogether when
  // it is empty.
  return SendForText(
      {0x6B, PluLine(plu, taxGroup, price, name) + (code.empty() ? std::string() : "\n" + code)},
      answer);
}

int32_t SetPluDataEx(int32_t plu, const char* taxGroup, double price, const char* name,
                     const char* barcode, int16_t dept, double quantity, int16_t goodsGroup,
                     int16_t singleSale, int16_t fractionalQuantity, int16_t freePrice,
                     BSTR* answer) {
  return SendForText(PluDataExRequest(plu, taxGroup, price, name, barcode, dept, quantity,
                                      goodsGroup, singleSale, fractionalQuantity, freePrice),
                     answer);
}

int32_t SetDeptData(int16_t dept, const char* taxGroup, const char* name, double price,
                    int16_t goodsGroup, int16_t singleSale, int16_t fractionalQuantity,
                    int16_t freePriceForbidden, BSTR* answer) {
  return SendForText(DeptDataRequest(dept, taxGroup, name, price, goodsGroup, singleSale,
                                     fractionalQuantity, freePriceForbidden),
                     answer);
}

int32_t SetVatAccount(double amount, const char* text) {
  const std::string converted = DeviceText(text);
  // The comma belongs to the text and disappears with it: 12.5 gives "P12.50" alone, or
  // "P12.50,abc" with the text "abc".
  return Send(
      {0x93, FormatData("P%.2lf", amount) + (converted.empty() ? std::string() : "," + converted)});
}

int32_t SetCountrySerial(int16_t number, const char* text1, const char* text2, BSTR* answer) {
  return SendForText(
      {0x5B, FormatData("%d,%s,%s", number, DeviceText(text1).c_str(), DeviceText(text2).c_str())},
      answer);
}

int32_t SetMulDecCurRF(int16_t first, int16_t second, const char* currency, int16_t third,
                       BSTR* answer) {
  const std::string name = Text(currency);
  std::string data = FormatData("%d,%d", first, second);
  // With a currency the name is followed by a blank before the comma: 1, 2, "EUR" and 3 give
  // "1,2,EUR ,3". Without one the field is dropped entirely, giving "1,2,3". The name is not
  // converted to the printer's code page.
  data += name.empty() ? FormatData(",%d", third) : FormatData(",%s ,%d", name.c_str(), third);
  return SendForText({0x53, data}, answer);
}

int32_t ProgramTestArea(int16_t write, int16_t* character, int16_t* number) {
  return SendAndParse({0x59, write != 0 ? "T" : ""}, [&](const std::string& answer) {
    AnswerScanner scanner(answer);
    char c = 0;
    int64_t value = 0;
    // Reads into locals first, so that the outs change together or not at all: "A,5" stores 65 and
    // 5, while "A" alone stores nothing.
    if (scanner.Char(c) && scanner.Literal(',') && scanner.Int(value)) {
      Store(character, CharCode(c));
      Store(number, Low16(value));
    }
    return kSuccess;
  });
}
