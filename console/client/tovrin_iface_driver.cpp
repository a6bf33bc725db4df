#include "console/client/tovrin_iface_driver.h"

#include <tuple>
#include <utility>
#include <vector>

using tovrin::automation::AutomationErrc;
using tovrin::automation::AutomationError;
using tovrin::automation::Variant;

namespace {

// Automation dates travel as their own type though they are doubles here.
struct AsDate {
  double value;
};
struct AsDateRef {
  double* value;
};

Variant In(int16_t v) { return Variant::I2(v); }
Variant In(int32_t v) { return Variant::I4(v); }
Variant In(double v) { return Variant::R8(v); }
Variant In(AsDate v) { return Variant::Date(v.value); }
Variant In(const QString& v) { return Variant::Bstr(v.toStdString()); }
Variant In(int16_t* v) { return Variant::Ref(Variant::I2(*v)); }
Variant In(int32_t* v) { return Variant::Ref(Variant::I4(*v)); }
Variant In(double* v) { return Variant::Ref(Variant::R8(*v)); }
Variant In(AsDateRef v) { return Variant::Ref(Variant::Date(*v.value)); }
Variant In(tovrin::BSTR* v) {
  return Variant::Ref(*v ? Variant::Bstr(tovrin::AutoStringToUtf8(*v)) : Variant::NullBstr());
}

template <typename T>
void Out(Variant&, const T&) {}  // by-value arguments do not come back
void Out(Variant& v, int16_t* p) { *p = v.i2; }
void Out(Variant& v, int32_t* p) { *p = v.i4; }
void Out(Variant& v, double* p) { *p = v.r8; }
void Out(Variant& v, AsDateRef p) { *p.value = v.r8; }
void Out(Variant& v, tovrin::BSTR* p) {
  tovrin::FreeAutoString(*p);
  *p = v.bstr;  // the caller owns the returned string now
  v.bstr = nullptr;
}

}  // namespace

const char* const kServerLostMessage =
    "Сървърът за автоматизация Tovrinhost спря и връзката с принтера беше затворена "
    "заедно с него.\nИзберете Комуникация > Свързване, за да се свържете отново.";
const char* const kServerNotRestartedMessage =
    "Сървърът за автоматизация Tovrinhost спря и не може да бъде стартиран отново.";

DispatchTarget& CTovrinIfaceDriver::Target() {
  if (!target_ && renew_) {
    try {
      target_ = renew_();
    } catch (const AutomationError&) {
      throw AutomationError(AutomationErrc::CreateFailed, kServerNotRestartedMessage);
    }
  }
  if (!target_) throw AutomationError(AutomationErrc::NotAttached, "no automation object");
  return *target_;
}

template <typename Operation>
auto CTovrinIfaceDriver::OnTarget(Operation operation) {
  try {
    return operation(Target());
  } catch (const AutomationError& error) {
    if (error.code() != AutomationErrc::ServerGone) throw;
    // The dead object goes when a new one can be made; otherwise every call meets it again
    // and says so again.
    if (renew_) target_.reset();
    if (serverLost_) serverLost_();
    throw AutomationError(AutomationErrc::ServerGone, kServerLostMessage);
  }
}

template <typename... Args>
int32_t CTovrinIfaceDriver::Call(int dispId, Args... args) {
  std::vector<Variant> variants;
  variants.reserve(sizeof...(Args));
  (variants.push_back(In(args)), ...);
  const Variant result =
      OnTarget([&](DispatchTarget& target) { return target.Invoke(dispId, variants); });
  std::size_t i = 0;
  (Out(variants.at(i++), args), ...);
  return result.i4;
}

void CTovrinIfaceDriver::Put(int dispId, Variant value) {
  OnTarget([&](DispatchTarget& target) { target.PutProperty(dispId, std::move(value)); });
}

CTovrinIfaceDriver::CTovrinIfaceDriver() = default;
CTovrinIfaceDriver::~CTovrinIfaceDriver() = default;

bool CTovrinIfaceDriver::CreateDispatch(const std::string& progId) {
  try {
    AttachDispatch(CreateAutomationObject(progId),
                   [progId] { return CreateAutomationObject(progId); });
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

void CTovrinIfaceDriver::AttachDispatch(std::unique_ptr<DispatchTarget> target,
                                        ObjectFactory renew) {
  target_ = std::move(target);
  renew_ = std::move(renew);
}

void CTovrinIfaceDriver::ReleaseDispatch() {
  renew_ = nullptr;  // a released driver stays without an object
  target_.reset();
}

void CTovrinIfaceDriver::SetEJPath(const QString& path) { Put(1, In(path)); }

void CTovrinIfaceDriver::SetConvertText(int32_t on) { Put(2, Variant::Bool(on != 0)); }

int32_t CTovrinIfaceDriver::Disconnect() { return Call(3); }
int32_t CTovrinIfaceDriver::DisplayClear() { return Call(4); }
int32_t CTovrinIfaceDriver::DisplayText(int16_t a1, const QString& a2) { return Call(5, a1, a2); }
int32_t CTovrinIfaceDriver::SetHeaderFooter(int16_t a1, const QString& a2) { return Call(6, a1, a2); }
int32_t CTovrinIfaceDriver::AdvancePaper(int16_t a1, int16_t a2) { return Call(7, a1, a2); }
int32_t CTovrinIfaceDriver::CutPaper(int16_t* a1) { return Call(8, a1); }
int32_t CTovrinIfaceDriver::BeginFiscalBon(int32_t a1, const QString& a2, int32_t a3, int16_t a4, int16_t* a5, int16_t* a6) { return Call(9, a1, a2, a3, a4, a5, a6); }
void CTovrinIfaceDriver::GetErrorString(int32_t a1, tovrin::BSTR* a2) { Call(10, a1, a2); }
int32_t CTovrinIfaceDriver::BeginNonFiscalBon(int16_t* a1, int16_t* a2) { return Call(11, a1, a2); }
int32_t CTovrinIfaceDriver::EndNonFiscalBon(int16_t* a1) { return Call(12, a1); }
int32_t CTovrinIfaceDriver::PrintNonFiscalText(const QString& a1) { return Call(13, a1); }
void CTovrinIfaceDriver::GetStatus(tovrin::BSTR* a1) { Call(15, a1); }
int32_t CTovrinIfaceDriver::Sale(const QString& a1, const QString& a2, double a3, double a4, double a5) { return Call(16, a1, a2, a3, a4, a5); }
int32_t CTovrinIfaceDriver::GetTaxRates(double a1, double a2, tovrin::BSTR* a3) { return Call(17, AsDate(a1), AsDate(a2), a3); }
int32_t CTovrinIfaceDriver::PrintFiscalText(const QString& a1) { return Call(18, a1); }
int32_t CTovrinIfaceDriver::Total(const QString& a1, const QString& a2, double a3, int16_t* a4, double* a5) { return Call(19, a1, a2, a3, a4, a5); }
int32_t CTovrinIfaceDriver::SaleAndDisplay(const QString& a1, const QString& a2, double a3, double a4, double a5) { return Call(20, a1, a2, a3, a4, a5); }
int32_t CTovrinIfaceDriver::SubTotal(int16_t a1, int16_t a2, double a3, tovrin::BSTR* a4) { return Call(21, a1, a2, a3, a4); }
int32_t CTovrinIfaceDriver::EndFiscalBon(int16_t* a1, int16_t* a2) { return Call(22, a1, a2); }
int32_t CTovrinIfaceDriver::PrintClientInfo(const QString& a1, const QString& a2, const QString& a3, const QString& a4, const QString& a5, const QString& a6) { return Call(23, a1, a2, a3, a4, a5, a6); }
int32_t CTovrinIfaceDriver::PrintCopyBon(int16_t a1) { return Call(24, a1); }
int32_t CTovrinIfaceDriver::SetDateTime(double a1) { return Call(25, AsDate(a1)); }
int32_t CTovrinIfaceDriver::GetDateTime(double* a1) { return Call(26, AsDateRef(a1)); }
int32_t CTovrinIfaceDriver::DisplayDateTime() { return Call(27); }
int32_t CTovrinIfaceDriver::GetFreeClosures(int16_t* a1, int16_t* a2) { return Call(28, a1, a2); }
int32_t CTovrinIfaceDriver::SetPrintOptions(int16_t a1, int16_t a2, int16_t a3, int16_t a4) { return Call(29, a1, a2, a3, a4); }
int32_t CTovrinIfaceDriver::EnableAutoCutter(int16_t a1) { return Call(30, a1); }
int32_t CTovrinIfaceDriver::EnableLogo(int16_t a1) { return Call(31, a1); }
int32_t CTovrinIfaceDriver::GetHeader(int16_t a1, tovrin::BSTR* a2) { return Call(32, a1, a2); }
int32_t CTovrinIfaceDriver::ServiceInputOutput(double a1, tovrin::BSTR* a2) { return Call(33, a1, a2); }
int32_t CTovrinIfaceDriver::DayReport(int16_t a1, int16_t a2, tovrin::BSTR* a3) { return Call(34, a1, a2, a3); }
int32_t CTovrinIfaceDriver::DayPluReport(int16_t a1, int16_t a2, tovrin::BSTR* a3) { return Call(35, a1, a2, a3); }
int32_t CTovrinIfaceDriver::PrintDiagnosticInfo() { return Call(36); }
int32_t CTovrinIfaceDriver::Fiscalise(const QString& a1, int16_t* a2) { return Call(37, a1, a2); }
int32_t CTovrinIfaceDriver::PrintFiscalMemoryByDate(double a1, double a2) { return Call(38, AsDate(a1), AsDate(a2)); }
int32_t CTovrinIfaceDriver::PrintFiscalMemoryByNum(int16_t a1, int16_t a2) { return Call(39, a1, a2); }
int32_t CTovrinIfaceDriver::PrintReportByNum(int16_t a1, int16_t a2) { return Call(40, a1, a2); }
int32_t CTovrinIfaceDriver::PrintReportByDate(double a1, double a2) { return Call(41, AsDate(a1), AsDate(a2)); }
int32_t CTovrinIfaceDriver::GetPrnStatus(int16_t a1, tovrin::BSTR* a2) { return Call(42, a1, a2); }
int32_t CTovrinIfaceDriver::GetFiscalClosureStatus(int16_t a1, tovrin::BSTR* a2) { return Call(43, a1, a2); }
int32_t CTovrinIfaceDriver::ProgramTestArea(int16_t a1, int16_t* a2, int16_t* a3) { return Call(45, a1, a2, a3); }
int32_t CTovrinIfaceDriver::OpenDrawer(int16_t a1) { return Call(46, a1); }
int32_t CTovrinIfaceDriver::GetDiagnosticInfo(int16_t a1, tovrin::BSTR* a2) { return Call(47, a1, a2); }
int32_t CTovrinIfaceDriver::SetCountrySerial(int16_t a1, const QString& a2, const QString& a3, tovrin::BSTR* a4) { return Call(48, a1, a2, a3, a4); }
int32_t CTovrinIfaceDriver::SetTaxNumber(const QString& a1, const QString& a2, int16_t* a3) { return Call(51, a1, a2, a3); }
int32_t CTovrinIfaceDriver::GetTaxNumber(tovrin::BSTR* a1) { return Call(52, a1); }
int32_t CTovrinIfaceDriver::ClerkReport() { return Call(53); }
int32_t CTovrinIfaceDriver::PluReport(int16_t a1, tovrin::BSTR* a2) { return Call(54, a1, a2); }
int32_t CTovrinIfaceDriver::SetClerkPassword(int16_t a1, const QString& a2, const QString& a3) { return Call(55, a1, a2, a3); }
int32_t CTovrinIfaceDriver::SetClerkName(int16_t a1, const QString& a2, const QString& a3) { return Call(56, a1, a2, a3); }
int32_t CTovrinIfaceDriver::GetBonInfo(tovrin::BSTR* a1) { return Call(57, a1); }
int32_t CTovrinIfaceDriver::TestPrinter(int16_t a1, const QString& a2, tovrin::BSTR* a3) { return Call(58, a1, a2, a3); }
int32_t CTovrinIfaceDriver::LoadLogo(int16_t a1, const QString& a2) { return Call(59, a1, a2); }
int32_t CTovrinIfaceDriver::GetCurrentTaxes(tovrin::BSTR* a1) { return Call(60, a1); }
int32_t CTovrinIfaceDriver::GetCurrentSums(tovrin::BSTR* a1) { return Call(61, a1); }
int32_t CTovrinIfaceDriver::GetLastClosure(tovrin::BSTR* a1) { return Call(62, a1); }
int32_t CTovrinIfaceDriver::GetDayInfo(tovrin::BSTR* a1) { return Call(63, a1); }
int32_t CTovrinIfaceDriver::GetClerkInfo(int16_t a1, tovrin::BSTR* a2) { return Call(64, a1, a2); }
int32_t CTovrinIfaceDriver::GetDocNumber(tovrin::BSTR* a1) { return Call(65, a1); }
int32_t CTovrinIfaceDriver::GetFMInfo(int16_t a1, int16_t a2, int16_t a3, tovrin::BSTR* a4) { return Call(66, a1, a2, a3, a4); }
int32_t CTovrinIfaceDriver::DeletePlu(int16_t a1, int32_t a2, int32_t a3, tovrin::BSTR* a4) { return Call(67, a1, a2, a3, a4); }
int32_t CTovrinIfaceDriver::GetPluInfo(int16_t a1, int32_t a2, tovrin::BSTR* a3) { return Call(68, a1, a2, a3); }
int32_t CTovrinIfaceDriver::Connect(const QString& a1, int32_t a2, int16_t a3, int16_t a4, int16_t a5) { return Call(69, a1, a2, a3, a4, a5); }
int32_t CTovrinIfaceDriver::VoidAll() { return Call(70); }
int32_t CTovrinIfaceDriver::GetConstants(tovrin::BSTR* a1) { return Call(71, a1); }
int32_t CTovrinIfaceDriver::PerReport(int16_t a1) { return Call(72, a1); }
int32_t CTovrinIfaceDriver::DisplayFreeData(const QString& a1) { return Call(73, a1); }
int32_t CTovrinIfaceDriver::SetFonts(int16_t a1, int16_t a2) { return Call(74, a1, a2); }
int32_t CTovrinIfaceDriver::EKLStore(int16_t a1) { return Call(75, a1); }
int32_t CTovrinIfaceDriver::WriteToFlash() { return Call(76); }
int32_t CTovrinIfaceDriver::LCDInit(int16_t a1, const QString& a2) { return Call(77, a1, a2); }
int32_t CTovrinIfaceDriver::SetGlobalOptions(int16_t a1) { return Call(80, a1); }
int32_t CTovrinIfaceDriver::GetVatAccount(tovrin::BSTR* a1) { return Call(81, a1); }
int32_t CTovrinIfaceDriver::SetVatAccount(double a1, const QString& a2) { return Call(82, a1, a2); }
int32_t CTovrinIfaceDriver::GetDeptInfo(int16_t a1, tovrin::BSTR* a2) { return Call(83, a1, a2); }
int32_t CTovrinIfaceDriver::SetDeptData(int16_t a1, const QString& a2, const QString& a3, double a4, int16_t a5, int16_t a6, int16_t a7, int16_t a8, tovrin::BSTR* a9) { return Call(84, a1, a2, a3, a4, a5, a6, a7, a8, a9); }
int32_t CTovrinIfaceDriver::SaleDept(int16_t a1, double a2, double a3, double a4) { return Call(85, a1, a2, a3, a4); }
int32_t CTovrinIfaceDriver::SetPluData(int32_t a1, const QString& a2, double a3, const QString& a4, const QString& a5, tovrin::BSTR* a6) { return Call(86, a1, a2, a3, a4, a5, a6); }
int32_t CTovrinIfaceDriver::SetPluDataEx(int32_t a1, const QString& a2, double a3, const QString& a4, const QString& a5, int16_t a6, double a7, int16_t a8, int16_t a9, int16_t a10, int16_t a11, tovrin::BSTR* a12) { return Call(87, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12); }
int32_t CTovrinIfaceDriver::SetTaxR(const QString& a1, int16_t* a2) { return Call(88, a1, a2); }
int32_t CTovrinIfaceDriver::GetCurrentTaxR(tovrin::BSTR* a1) { return Call(89, a1); }
int32_t CTovrinIfaceDriver::SetText(int16_t a1, const QString& a2) { return Call(91, a1, a2); }
int32_t CTovrinIfaceDriver::GetText(int16_t a1, tovrin::BSTR* a2) { return Call(92, a1, a2); }
int32_t CTovrinIfaceDriver::SalePlu(int32_t a1, double a2, double a3, double a4) { return Call(93, a1, a2, a3, a4); }
int32_t CTovrinIfaceDriver::ReadEJ() { return Call(94); }
int32_t CTovrinIfaceDriver::PrintEKL(int32_t* a1) { return Call(95, a1); }

