#pragma once
// The console's typed client of the automation object "Tovrinhost.TovrinIface": one
// method per member the console uses, each with the member's dispatch id and parameter
// types, binding late by id. By-reference arguments are written back into the caller's
// variables; an out-text replaces the caller's automation string (the old one is freed).
// Failures of the call itself (not attached, server gone, an argument that does not
// fit the member) throw tovrin::automation::AutomationError. A lost server is the one
// failure handled here: the dead object is dropped, the owner is told, the error carries
// a message for the user, and the next call creates a new object (the bus starts a new
// server), so the user goes on by connecting again.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/automation_string.h"
#include "console/client/dispatch_target.h"

inline constexpr const char* kTovrinProgId = "Tovrinhost.TovrinIface";

class CTovrinIfaceDriver {
 public:
  CTovrinIfaceDriver();
  ~CTovrinIfaceDriver();
  CTovrinIfaceDriver(const CTovrinIfaceDriver&) = delete;
  CTovrinIfaceDriver& operator=(const CTovrinIfaceDriver&) = delete;

  using ObjectFactory = std::function<std::unique_ptr<DispatchTarget>()>;

  // Creates the object by ProgID and attaches it; false when it cannot be created. The
  // same ProgID makes the new object after a lost server.
  bool CreateDispatch(const std::string& progId = kTovrinProgId);
  // Attaches an object; with `renew`, a lost server's object is replaced by one it makes
  // at the next call, without it the dead object stays attached.
  void AttachDispatch(std::unique_ptr<DispatchTarget> target, ObjectFactory renew = {});
  void ReleaseDispatch();  // lets the object go; later calls throw NotAttached
  bool IsAttached() const { return target_ != nullptr; }
  // Runs on the calling thread when a call finds the server gone, before the error is
  // thrown; the printer link went with the server.
  void SetServerLostHandler(std::function<void()> handler) { serverLost_ = std::move(handler); }

  // Property puts.
  void SetEJPath(const QString& path);  // 1
  void SetConvertText(int32_t on);      // 2

  // Methods, named like their members, with the dispatch id beside each.
  // clang-format off
  int32_t Disconnect();  // 3
  int32_t DisplayClear();  // 4
  int32_t DisplayText(int16_t line, const QString& text);  // 5
  int32_t SetHeaderFooter(int16_t line, const QString& text);  // 6
  int32_t AdvancePaper(int16_t lines, int16_t unused);  // 7
  int32_t CutPaper(int16_t* result);  // 8
  int32_t BeginFiscalBon(int32_t clerk, const QString& password, int32_t till, int16_t invoice, int16_t* allReceipts, int16_t* fiscalReceipts);  // 9
  void GetErrorString(int32_t code, tovrin::BSTR* text);  // 10
  int32_t BeginNonFiscalBon(int16_t* allReceipts, int16_t* nonFiscalReceipts);  // 11
  int32_t EndNonFiscalBon(int16_t* number);  // 12
  int32_t PrintNonFiscalText(const QString& text);  // 13
  void GetStatus(tovrin::BSTR* status);  // 15
  int32_t Sale(const QString& text, const QString& taxGroup, double price, double quantity, double discount);  // 16
  int32_t GetTaxRates(double from, double to, tovrin::BSTR* answer);  // 17
  int32_t PrintFiscalText(const QString& text);  // 18
  int32_t Total(const QString& text, const QString& paymentType, double amount, int16_t* resultChar, double* resultAmount);  // 19
  int32_t SaleAndDisplay(const QString& text, const QString& taxGroup, double price, double quantity, double discount);  // 20
  int32_t SubTotal(int16_t print, int16_t display, double discount, tovrin::BSTR* answer);  // 21
  int32_t EndFiscalBon(int16_t* allReceipts, int16_t* fiscalReceipts);  // 22
  int32_t PrintClientInfo(const QString& text1, const QString& text2, const QString& text3, const QString& text4, const QString& text5, const QString& text6);  // 23
  int32_t PrintCopyBon(int16_t copies);  // 24
  int32_t SetDateTime(double dateTime);  // 25
  int32_t GetDateTime(double* dateTime);  // 26
  int32_t DisplayDateTime();  // 27
  int32_t GetFreeClosures(int16_t* first, int16_t* second);  // 28
  int32_t SetPrintOptions(int16_t option1, int16_t option2, int16_t option3, int16_t option4);  // 29
  int32_t EnableAutoCutter(int16_t on);  // 30
  int32_t EnableLogo(int16_t on);  // 31
  int32_t GetHeader(int16_t line, tovrin::BSTR* answer);  // 32
  int32_t ServiceInputOutput(double amount, tovrin::BSTR* answer);  // 33
  int32_t DayReport(int16_t kind, int16_t flag, tovrin::BSTR* answer);  // 34
  int32_t DayPluReport(int16_t kind, int16_t flag, tovrin::BSTR* answer);  // 35
  int32_t PrintDiagnosticInfo();  // 36
  int32_t Fiscalise(const QString& serial, int16_t* number);  // 37
  int32_t PrintFiscalMemoryByDate(double from, double to);  // 38
  int32_t PrintFiscalMemoryByNum(int16_t first, int16_t last);  // 39
  int32_t PrintReportByNum(int16_t first, int16_t last);  // 40
  int32_t PrintReportByDate(double from, double to);  // 41
  int32_t GetPrnStatus(int16_t selector, tovrin::BSTR* answer);  // 42
  int32_t GetFiscalClosureStatus(int16_t flag, tovrin::BSTR* answer);  // 43
  int32_t ProgramTestArea(int16_t write, int16_t* character, int16_t* number);  // 45
  int32_t OpenDrawer(int16_t value);  // 46
  int32_t GetDiagnosticInfo(int16_t flag, tovrin::BSTR* answer);  // 47
  int32_t SetCountrySerial(int16_t number, const QString& text1, const QString& text2, tovrin::BSTR* answer);  // 48
  int32_t SetTaxNumber(const QString& text1, const QString& text2, int16_t* answerChar);  // 51
  int32_t GetTaxNumber(tovrin::BSTR* answer);  // 52
  int32_t ClerkReport();  // 53
  int32_t PluReport(int16_t kind, tovrin::BSTR* answer);  // 54
  int32_t SetClerkPassword(int16_t clerk, const QString& oldPassword, const QString& newPassword);  // 55
  int32_t SetClerkName(int16_t clerk, const QString& password, const QString& name);  // 56
  int32_t GetBonInfo(tovrin::BSTR* answer);  // 57
  int32_t TestPrinter(int16_t command, const QString& data, tovrin::BSTR* answer);  // 58
  int32_t LoadLogo(int16_t row, const QString& hexRow);  // 59
  int32_t GetCurrentTaxes(tovrin::BSTR* answer);  // 60
  int32_t GetCurrentSums(tovrin::BSTR* answer);  // 61
  int32_t GetLastClosure(tovrin::BSTR* answer);  // 62
  int32_t GetDayInfo(tovrin::BSTR* answer);  // 63
  int32_t GetClerkInfo(int16_t clerk, tovrin::BSTR* answer);  // 64
  int32_t GetDocNumber(tovrin::BSTR* answer);  // 65
  int32_t GetFMInfo(int16_t kind, int16_t first, int16_t second, tovrin::BSTR* answer);  // 66
  int32_t DeletePlu(int16_t kind, int32_t first, int32_t last, tovrin::BSTR* answer);  // 67
  int32_t GetPluInfo(int16_t kind, int32_t plu, tovrin::BSTR* answer);  // 68
  int32_t Connect(const QString& port, int32_t baud, int16_t dataBits, int16_t parity, int16_t stopBits);  // 69
  int32_t VoidAll();  // 70
  int32_t GetConstants(tovrin::BSTR* answer);  // 71
  int32_t PerReport(int16_t kind);  // 72
  int32_t DisplayFreeData(const QString& data);  // 73
  int32_t SetFonts(int16_t receiptFont, int16_t journalFont);  // 74
  int32_t EKLStore(int16_t value);  // 75
  int32_t WriteToFlash();  // 76
  int32_t LCDInit(int16_t mode, const QString& path);  // 77
  int32_t SetGlobalOptions(int16_t value);  // 80
  int32_t GetVatAccount(tovrin::BSTR* answer);  // 81
  int32_t SetVatAccount(double amount, const QString& text);  // 82
  int32_t GetDeptInfo(int16_t dept, tovrin::BSTR* answer);  // 83
  int32_t SetDeptData(int16_t dept, const QString& taxGroup, const QString& name, double price, int16_t goodsGroup, int16_t singleSale, int16_t fractionalQuantity, int16_t freePriceForbidden, tovrin::BSTR* answer);  // 84
  int32_t SaleDept(int16_t dept, double quantity, double discount, double price);  // 85
  int32_t SetPluData(int32_t plu, const QString& taxGroup, double price, const QString& name, const QString& barcode, tovrin::BSTR* answer);  // 86
  int32_t SetPluDataEx(int32_t plu, const QString& taxGroup, double price, const QString& name, const QString& barcode, int16_t dept, double quantity, int16_t goodsGroup, int16_t singleSale, int16_t fractionalQuantity, int16_t freePrice, tovrin::BSTR* answer);  // 87
  int32_t SetTaxR(const QString& rates, int16_t* answerChar);  // 88
  int32_t GetCurrentTaxR(tovrin::BSTR* answer);  // 89
  int32_t SetText(int16_t number, const QString& text);  // 91
  int32_t GetText(int16_t number, tovrin::BSTR* answer);  // 92
  int32_t SalePlu(int32_t plu, double quantity, double discount, double price);  // 93
  int32_t ReadEJ();  // 94
  int32_t PrintEKL(int32_t* number);  // 95
  // clang-format on

 private:
  template <typename... Args>
  int32_t Call(int dispId, Args... args);
  void Put(int dispId, tovrin::automation::Variant value);
  // The attached object, a new one when the server was lost, or NotAttached.
  DispatchTarget& Target();
  // Runs one call on the target, turning a lost server into its user message.
  template <typename Operation>
  auto OnTarget(Operation operation);

  std::unique_ptr<DispatchTarget> target_;
  ObjectFactory renew_;
  std::function<void()> serverLost_;
};

// The user's words for a call that found the automation server gone.
extern const char* const kServerLostMessage;
// ... and for a new object that could not be created after that.
extern const char* const kServerNotRestartedMessage;
