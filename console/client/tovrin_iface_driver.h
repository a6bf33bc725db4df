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
  int32_t Disconnect();  // 3
  int32_t DisplayClear();  // 4
  int32_t DisplayText(int16_t, const QString&);  // 5
  int32_t SetHeaderFooter(int16_t, const QString&);  // 6
  int32_t AdvancePaper(int16_t, int16_t);  // 7
  int32_t CutPaper(int16_t*);  // 8
  int32_t BeginFiscalBon(int32_t, const QString&, int32_t, int16_t, int16_t*, int16_t*);  // 9
  void GetErrorString(int32_t, tovrin::BSTR*);  // 10
  int32_t BeginNonFiscalBon(int16_t*, int16_t*);  // 11
  int32_t EndNonFiscalBon(int16_t*);  // 12
  int32_t PrintNonFiscalText(const QString&);  // 13
  void GetStatus(tovrin::BSTR*);  // 15
  int32_t Sale(const QString&, const QString&, double, double, double);  // 16
  int32_t GetTaxRates(double, double, tovrin::BSTR*);  // 17
  int32_t PrintFiscalText(const QString&);  // 18
  int32_t Total(const QString&, const QString&, double, int16_t*, double*);  // 19
  int32_t SaleAndDisplay(const QString&, const QString&, double, double, double);  // 20
  int32_t SubTotal(int16_t, int16_t, double, tovrin::BSTR*);  // 21
  int32_t EndFiscalBon(int16_t*, int16_t*);  // 22
  int32_t PrintClientInfo(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&);  // 23
  int32_t PrintCopyBon(int16_t);  // 24
  int32_t SetDateTime(double);  // 25
  int32_t GetDateTime(double*);  // 26
  int32_t DisplayDateTime();  // 27
  int32_t GetFreeClosures(int16_t*, int16_t*);  // 28
  int32_t SetPrintOptions(int16_t, int16_t, int16_t, int16_t);  // 29
  int32_t EnableAutoCutter(int16_t);  // 30
  int32_t EnableLogo(int16_t);  // 31
  int32_t GetHeader(int16_t, tovrin::BSTR*);  // 32
  int32_t ServiceInputOutput(double, tovrin::BSTR*);  // 33
  int32_t DayReport(int16_t, int16_t, tovrin::BSTR*);  // 34
  int32_t DayPluReport(int16_t, int16_t, tovrin::BSTR*);  // 35
  int32_t PrintDiagnosticInfo();  // 36
  int32_t Fiscalise(const QString&, int16_t*);  // 37
  int32_t PrintFiscalMemoryByDate(double, double);  // 38
  int32_t PrintFiscalMemoryByNum(int16_t, int16_t);  // 39
  int32_t PrintReportByNum(int16_t, int16_t);  // 40
  int32_t PrintReportByDate(double, double);  // 41
  int32_t GetPrnStatus(int16_t, tovrin::BSTR*);  // 42
  int32_t GetFiscalClosureStatus(int16_t, tovrin::BSTR*);  // 43
  int32_t ProgramTestArea(int16_t, int16_t*, int16_t*);  // 45
  int32_t OpenDrawer(int16_t);  // 46
  int32_t GetDiagnosticInfo(int16_t, tovrin::BSTR*);  // 47
  int32_t SetCountrySerial(int16_t, const QString&, const QString&, tovrin::BSTR*);  // 48
  int32_t SetTaxNumber(const QString&, const QString&, int16_t*);  // 51
  int32_t GetTaxNumber(tovrin::BSTR*);  // 52
  int32_t ClerkReport();  // 53
  int32_t PluReport(int16_t, tovrin::BSTR*);  // 54
  int32_t SetClerkPassword(int16_t, const QString&, const QString&);  // 55
  int32_t SetClerkName(int16_t, const QString&, const QString&);  // 56
  int32_t GetBonInfo(tovrin::BSTR*);  // 57
  int32_t TestPrinter(int16_t, const QString&, tovrin::BSTR*);  // 58
  int32_t LoadLogo(int16_t, const QString&);  // 59
  int32_t GetCurrentTaxes(tovrin::BSTR*);  // 60
  int32_t GetCurrentSums(tovrin::BSTR*);  // 61
  int32_t GetLastClosure(tovrin::BSTR*);  // 62
  int32_t GetDayInfo(tovrin::BSTR*);  // 63
  int32_t GetClerkInfo(int16_t, tovrin::BSTR*);  // 64
  int32_t GetDocNumber(tovrin::BSTR*);  // 65
  int32_t GetFMInfo(int16_t, int16_t, int16_t, tovrin::BSTR*);  // 66
  int32_t DeletePlu(int16_t, int32_t, int32_t, tovrin::BSTR*);  // 67
  int32_t GetPluInfo(int16_t, int32_t, tovrin::BSTR*);  // 68
  int32_t Connect(const QString&, int32_t, int16_t, int16_t, int16_t);  // 69
  int32_t VoidAll();  // 70
  int32_t GetConstants(tovrin::BSTR*);  // 71
  int32_t PerReport(int16_t);  // 72
  int32_t DisplayFreeData(const QString&);  // 73
  int32_t SetFonts(int16_t, int16_t);  // 74
  int32_t EKLStore(int16_t);  // 75
  int32_t WriteToFlash();  // 76
  int32_t LCDInit(int16_t, const QString&);  // 77
  int32_t SetGlobalOptions(int16_t);  // 80
  int32_t GetVatAccount(tovrin::BSTR*);  // 81
  int32_t SetVatAccount(double, const QString&);  // 82
  int32_t GetDeptInfo(int16_t, tovrin::BSTR*);  // 83
  int32_t SetDeptData(int16_t, const QString&, const QString&, double, int16_t, int16_t, int16_t, int16_t, tovrin::BSTR*);  // 84
  int32_t SaleDept(int16_t, double, double, double);  // 85
  int32_t SetPluData(int32_t, const QString&, double, const QString&, const QString&, tovrin::BSTR*);  // 86
  int32_t SetPluDataEx(int32_t, const QString&, double, const QString&, const QString&, int16_t, double, int16_t, int16_t, int16_t, int16_t, tovrin::BSTR*);  // 87
  int32_t SetTaxR(const QString&, int16_t*);  // 88
  int32_t GetCurrentTaxR(tovrin::BSTR*);  // 89
  int32_t SetText(int16_t, const QString&);  // 91
  int32_t GetText(int16_t, tovrin::BSTR*);  // 92
  int32_t SalePlu(int32_t, double, double, double);  // 93
  int32_t ReadEJ();  // 94
  int32_t PrintEKL(int32_t*);  // 95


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
