// A stand-in for libTovrinlink.so that records every call (argument values and their C
// types, in order) and answers chosen results, so the server's forwarding can be checked
// export by export without a printer.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "devicelink/tovrinlink.h"
#include "tests/automation_server/stub_protocol.h"

namespace {

using namespace tovrin::stub;

// Asks the dynamic linker which loaded file holds this very function, so the log lands beside that
// copy of the library, whatever the working directory is. Loaded as /tmp/a/libTovrinlink.so, it
// answers /tmp/a/ followed by kCallLogName, and two copies in two folders keep separate logs.
std::string CallLogPath() {
  Dl_info info{};
  // dladdr answers 0 when it finds no match. The bare name then resolves against the working
  // directory of the process.
  if (dladdr(reinterpret_cast<void*>(&CallLogPath), &info) == 0 || info.dli_fname == nullptr) {
    return kCallLogName;
  }
  std::string path = info.dli_fname;
  // Adding 1 keeps the slash. Without a slash, rfind answers npos, which wraps to 0 when 1 is
  // added, so the prefix is empty and the bare name remains.
  return path.substr(0, path.rfind('/') + 1) + kCallLogName;
}

// Overload resolution picks the tag from the exact C type: 5 as int16_t becomes "|I2:5", as
// int32_t "|I4:5". The unnamed parameter is the export's name; it is there so that Record can call
// every overload the same way, though only the BSTR* one uses it.
void Append(std::string& line, const char*, int16_t v) { line += "|I2:" + std::to_string(v); }
void Append(std::string& line, const char*, int32_t v) { line += "|I4:" + std::to_string(v); }
void Append(std::string& line, const char*, double v) { line += "|R8:" + FormatDouble(v); }
// A null pointer must be caught here, since building a std::string from it is undefined. An empty
// text gives "|S:" and so stays distinct from null.
void Append(std::string& line, const char*, const char* v) {
  line += v == nullptr ? std::string("|S:NULL") : "|S:" + std::string(v);
}
// Date and status share one field, split by a slash, so a date argument still counts as one
// argument in the line.
void Append(std::string& line, const char*, tovrin::DateTimeArg v) {
  line += "|DT:" + FormatDouble(v.date) + "/" + std::to_string(v.status);
}
// Pointer arguments carry a star in their tag and are read before they are overwritten; the other
// order would log the stub's own answer instead of the caller's value. The pointer must be valid,
// as it is dereferenced unchecked.
void Append(std::string& line, const char*, tovrin::DateTimeArg* v) {
  line += "|DT*:" + FormatDouble(v->date) + "/" + std::to_string(v->status);
  *v = {kStubOutDate, kStubOutDateStatus};
}
// The answer is computed from the incoming value, so a test can check both directions with one
// call: what arrived is in the log, what went back is in the caller's variable.
void Append(std::string& line, const char*, int16_t* v) {
  line += "|I2*:" + std::to_string(*v);
  *v = StubOutI2(*v);
}
void Append(std::string& line, const char*, int32_t* v) {
  line += "|I4*:" + std::to_string(*v);
  *v = StubOutI4(*v);
}
void Append(std::string& line, const char*, double* v) {
  line += "|R8*:" + FormatDouble(*v);
  *v = StubOutR8(*v);
}
// Like the library: a new string through the pointer, the old one left to the caller.
void Append(std::string& line, const char* name, tovrin::BSTR* v) {
  // The incoming string is logged before the pointer is replaced. The new text depends on the
  // export's name, so answers from different exports can be told apart where StubOutTextAnsi makes
  // them differ.
  line += *v == nullptr ? std::string("|S*:NULL") : "|S*:" + tovrin::AutoStringToUtf8(*v);
  *v = tovrin::AllocAutoStringFromAnsi(StubOutTextAnsi(name));
}

// The shared body of the exports. Arguments are taken by value, so each keeps the exact type
// declared by the export and no int16_t is widened on the way to Append. For pointers only the
// address is copied, so Append still writes to the caller's variable.
template <class... Args>
int32_t Record(const char* name, Args... args) {
  // The pid comes first so that tests can tell which process served a call. The comma fold below
  // runs left to right, which keeps the declared argument order: DisplayText(2, "Hi") in process
  // 41 gives "41|DisplayText|I2:2|S:Hi".
  std::string line = std::to_string(getpid()) + "|" + name;
  (Append(line, name, args), ...);
  line += "\n";
  // Opening and closing for each call flushes the line before the export returns, so a test can
  // read it at once. Append mode keeps earlier lines and creates the file again after a test has
  // removed it. If the file cannot be opened, the record is dropped and the call still answers.
  if (std::FILE* log = std::fopen(CallLogPath().c_str(), "ab")) {
    std::fwrite(line.data(), 1, line.size(), log);
    std::fclose(log);
  }
  // The result is chosen by name alone. Output arguments have already been filled in by the fold
  // above.
  return StubResult(name);
}

}  // namespace

extern "C" {
// With C linkage the symbol is the plain function name, and __func__ yields the same text, so the
// name in the log follows the export even when it is renamed.
int32_t Connect(const char* port, int32_t baud, int16_t dataBits, int16_t parity,
                int16_t stopBits) {
  return Record(__func__, port, baud, dataBits, parity, stopBits);
}
// With no arguments the fold does nothing and the line is just the pid and the name.
int32_t Disconnect() { return Record(__func__); }
int32_t SetHwnd4Message(int32_t hwnd) { return Record(__func__, hwnd); }
// A void export: the result of Record is dropped, and the caller sees only the new string behind
// the pointer.
void GetStatus(BSTR* status) { Record(__func__, status); }
void GetErrorString(int32_t code, BSTR* text) { Record(__func__, code, text); }
int32_t TestPrinter(int16_t command, const char* data, BSTR* answer) {
  return Record(__func__, command, data, answer);
}
int32_t ConvertText(int16_t on) { return Record(__func__, on); }
int32_t SetReportFileName(const char* path) { return Record(__func__, path); }
int32_t DisplayClear() { return Record(__func__); }
int32_t DisplayText(int16_t line, const char* text) { return Record(__func__, line, text); }
int32_t DisplayTextLL(const char* text) { return Record(__func__, text); }
int32_t DisplayTextUL(const char* text) { return Record(__func__, text); }
int32_t DisplayFreeData(const char* data) { return Record(__func__, data); }
int32_t DisplayDateTime() { return Record(__func__); }
// StubOutI2 is given the incoming value but not the argument's position, so a test that must tell
// the two counters apart should start them with different numbers.
int32_t BeginNonFiscalBon(int16_t* allReceipts, int16_t* nonFiscalReceipts) {
  return Record(__func__, allReceipts, nonFiscalReceipts);
}
int32_t PrintNonFiscalText(const char* text) { return Record(__func__, text); }
int32_t EndNonFiscalBon(int16_t* number) { return Record(__func__, number); }
// The clerk is an int32_t here and logs as I4, while GetClerkInfo and the SetClerk exports take it
// as int16_t and log I2.
int32_t BeginFiscalBon(int32_t clerk, const char* password, int32_t till, int16_t invoice,
                       int16_t* allReceipts, int16_t* fiscalReceipts) {
  return Record(__func__, clerk, password, till, invoice, allReceipts, fiscalReceipts);
}
// Price, quantity and discount all log as R8, so only their order in the line distinguishes them.
int32_t Sale(const char* text, const char* taxGroup, double price, double quantity,
             double discount) {
  return Record(__func__, text, taxGroup, price, quantity, discount);
}
int32_t SaleAndDisplay(const char* text, const char* taxGroup, double price, double quantity,
                       double discount) {
  return Record(__func__, text, taxGroup, price, quantity, discount);
}
// The order differs from Sale: the price comes last, after quantity and discount. Copying the
// argument list of one to the other would still compile.
int32_t SalePlu(int32_t plu, double quantity, double discount, double price) {
  return Record(__func__, plu, quantity, discount, price);
}
// The department number is an int16_t, unlike the int32_t item number of SalePlu.
int32_t SaleDept(int16_t dept, double quantity, double discount, double price) {
  return Record(__func__, dept, quantity, discount, price);
}
int32_t SubTotal(int16_t print, int16_t display, double discount, BSTR* answer) {
  return Record(__func__, print, display, discount, answer);
}
// The amount passed in logs as R8 and the one handed back as R8*, so the star separates input from
// output of the same type.
int32_t Total(const char* text, const char* paymentType, double amount, int16_t* resultChar,
              double* resultAmount) {
  return Record(__func__, text, paymentType, amount, resultChar, resultAmount);
}
int32_t PrintFiscalText(const char* text) { return Record(__func__, text); }
// A null text still writes its own "|S:NULL" field, so the later texts keep their positions in the
// line.
int32_t PrintClientInfo(const char* text1, const char* text2, const char* text3, const char* text4,
                        const char* text5, const char* text6) {
  return Record(__func__, text1, text2, text3, text4, text5, text6);
}
int32_t EndFiscalBon(int16_t* allReceipts, int16_t* fiscalReceipts) {
  return Record(__func__, allReceipts, fiscalReceipts);
}
int32_t PrintCopyBon(int16_t copies) { return Record(__func__, copies); }
int32_t VoidAll() { return Record(__func__); }
int32_t SetHeaderFooter(int16_t line, const char* text) { return Record(__func__, line, text); }
int32_t GetHeader(int16_t line, BSTR* answer) { return Record(__func__, line, answer); }
int32_t SetPrintOptions(int16_t option1, int16_t option2, int16_t option3, int16_t option4) {
  return Record(__func__, option1, option2, option3, option4);
}
int32_t EnableAutoCutter(int16_t on) { return Record(__func__, on); }
int32_t EnableLogo(int16_t on) { return Record(__func__, on); }
// The second argument is recorded like the first, so a test can see what was passed for it.
int32_t AdvancePaper(int16_t lines, int16_t unused) { return Record(__func__, lines, unused); }
int32_t CutPaper(int16_t* result) { return Record(__func__, result); }
int32_t OpenDrawer(int16_t value) { return Record(__func__, value); }
int32_t LoadLogo(int16_t row, const char* hexRow) { return Record(__func__, row, hexRow); }
int32_t SetFonts(int16_t receiptFont, int16_t journalFont) {
  return Record(__func__, receiptFont, journalFont);
}
int32_t SetText(int16_t number, const char* text) { return Record(__func__, number, text); }
int32_t GetText(int16_t number, BSTR* answer) { return Record(__func__, number, answer); }
int32_t SetGlobalOptions(int16_t value) { return Record(__func__, value); }
int32_t WriteToFlash() { return Record(__func__); }
int32_t LCDInit(int16_t mode, const char* path) { return Record(__func__, mode, path); }
int32_t GetCurrentTaxR(BSTR* answer) { return Record(__func__, answer); }
int32_t GetTaxNumber(BSTR* answer) { return Record(__func__, answer); }
int32_t GetBonInfo(BSTR* answer) { return Record(__func__, answer); }
int32_t GetCurrentTaxes(BSTR* answer) { return Record(__func__, answer); }
int32_t GetCurrentSums(BSTR* answer) { return Record(__func__, answer); }
int32_t GetLastClosure(BSTR* answer) { return Record(__func__, answer); }
int32_t GetDayInfo(BSTR* answer) { return Record(__func__, answer); }
int32_t GetDocNumber(BSTR* answer) { return Record(__func__, answer); }
int32_t GetConstants(BSTR* answer) { return Record(__func__, answer); }
int32_t GetVatAccount(BSTR* answer) { return Record(__func__, answer); }
int32_t GetPrnStatus(int16_t selector, BSTR* answer) { return Record(__func__, selector, answer); }
int32_t GetFiscalClosureStatus(int16_t flag, BSTR* answer) {
  return Record(__func__, flag, answer);
}
int32_t GetDiagnosticInfo(int16_t flag, BSTR* answer) { return Record(__func__, flag, answer); }
int32_t GetClerkInfo(int16_t clerk, BSTR* answer) { return Record(__func__, clerk, answer); }
int32_t GetDeptInfo(int16_t dept, BSTR* answer) { return Record(__func__, dept, answer); }
int32_t GetFMInfo(int16_t kind, int16_t first, int16_t second, BSTR* answer) {
  return Record(__func__, kind, first, second, answer);
}
int32_t GetPluInfo(int16_t kind, int32_t plu, BSTR* answer) {
  return Record(__func__, kind, plu, answer);
}
// The period is given as two plain doubles here, not as DateTimeArg as in PrintReportByDate, and
// logs as R8 fields.
int32_t GetTaxRates(double from, double to, BSTR* answer) {
  return Record(__func__, from, to, answer);
}
// By pointer, the incoming date logs as DT* and is then replaced; SetDateTime takes it by value,
// logs DT and hands nothing back.
int32_t GetDateTime(DateTimeArg* dateTime) { return Record(__func__, dateTime); }
int32_t GetFreeClosures(int16_t* first, int16_t* second) { return Record(__func__, first, second); }
int32_t GetCurrentTaxRates(double* rate1, double* rate2, double* rate3, double* rate4) {
  return Record(__func__, rate1, rate2, rate3, rate4);
}
// The currency is an output string here but an input text in SetMulDecCurRF, so it logs as S* in
// one and S in the other.
int32_t GetMulDecCurRF(int16_t* first, int16_t* second, BSTR* currency, int16_t* fourth) {
  return Record(__func__, first, second, currency, fourth);
}
int32_t SetDateTime(DateTimeArg dateTime) { return Record(__func__, dateTime); }
int32_t DayReport(int16_t kind, int16_t flag, BSTR* answer) {
  return Record(__func__, kind, flag, answer);
}
int32_t DayPluReport(int16_t kind, int16_t flag, BSTR* answer) {
  return Record(__func__, kind, flag, answer);
}
int32_t PerReport(int16_t kind) { return Record(__func__, kind); }
// Takes a 32-bit counter, so it logs I4*, where the receipt counters log I2*.
int32_t PrintEKL(int32_t* number) { return Record(__func__, number); }
int32_t EKLStore(int16_t value) { return Record(__func__, value); }
int32_t ClerkReport() { return Record(__func__); }
int32_t PluReport(int16_t kind, BSTR* answer) { return Record(__func__, kind, answer); }
int32_t PrintFiscalMemoryByDate(DateTimeArg from, DateTimeArg to) {
  return Record(__func__, from, to);
}
int32_t PrintReportByDate(DateTimeArg from, DateTimeArg to) { return Record(__func__, from, to); }
int32_t PrintFiscalMemoryByNum(int16_t first, int16_t last) {
  return Record(__func__, first, last);
}
int32_t PrintReportByNum(int16_t first, int16_t last) { return Record(__func__, first, last); }
int32_t PrintDiagnosticInfo() { return Record(__func__); }
int32_t ServiceInputOutput(double amount, BSTR* answer) { return Record(__func__, amount, answer); }
int32_t Fiscalise(const char* serial, int16_t* number) { return Record(__func__, serial, number); }
// The rates are inputs by value, the reverse of GetCurrentTaxRates, where the same four positions
// are pointers that get overwritten.
int32_t SetTaxRates(double rate1, double rate2, double rate3, double rate4, int16_t* answerChar) {
  return Record(__func__, rate1, rate2, rate3, rate4, answerChar);
}
int32_t SetTaxR(const char* rates, int16_t* answerChar) {
  return Record(__func__, rates, answerChar);
}
int32_t SetTaxNumber(const char* text1, const char* text2, int16_t* answerChar) {
  return Record(__func__, text1, text2, answerChar);
}
int32_t SetClerkPassword(int16_t clerk, const char* oldPassword, const char* newPassword) {
  return Record(__func__, clerk, oldPassword, newPassword);
}
int32_t SetClerkName(int16_t clerk, const char* password, const char* name) {
  return Record(__func__, clerk, password, name);
}
// The kind is 16 bits wide and the range bounds 32, giving I2, I4, I4 and then S*.
int32_t DeletePlu(int16_t kind, int32_t first, int32_t last, BSTR* answer) {
  return Record(__func__, kind, first, last, answer);
}
int32_t SetPluData(int32_t plu, const char* taxGroup, double price, const char* name,
                   const char* barcode, BSTR* answer) {
  return Record(__func__, plu, taxGroup, price, name, barcode, answer);
}
// The first five arguments match SetPluData; the extra ones sit between the barcode and the
// answer, which stays last.
int32_t SetPluDataEx(int32_t plu, const char* taxGroup, double price, const char* name,
                     const char* barcode, int16_t dept, double quantity, int16_t goodsGroup,
                     int16_t singleSale, int16_t fractionalQuantity, int16_t freePrice,
                     BSTR* answer) {
  return Record(__func__, plu, taxGroup, price, name, barcode, dept, quantity, goodsGroup,
                singleSale, fractionalQuantity, freePrice, answer);
}
// The name comes before the price here, while the SetPluData exports put the price first.
int32_t SetDeptData(int16_t dept, const char* taxGroup, const char* name, double price,
                    int16_t goodsGroup, int16_t singleSale, int16_t fractionalQuantity,
                    int16_t freePriceForbidden, BSTR* answer) {
  return Record(__func__, dept, taxGroup, name, price, goodsGroup, singleSale, fractionalQuantity,
                freePriceForbidden, answer);
}
int32_t SetVatAccount(double amount, const char* text) { return Record(__func__, amount, text); }
int32_t SetCountrySerial(int16_t number, const char* text1, const char* text2, BSTR* answer) {
  return Record(__func__, number, text1, text2, answer);
}
int32_t SetMulDecCurRF(int16_t first, int16_t second, const char* currency, int16_t third,
                       BSTR* answer) {
  return Record(__func__, first, second, currency, third, answer);
}
// The first argument is input only; the other two are logged with their starting values and then
// replaced.
int32_t ProgramTestArea(int16_t write, int16_t* character, int16_t* number) {
  return Record(__func__, write, character, number);
}
}
