/*
 * Turns typed C++ calls into late-bound automation calls and carries the results back. Each method
 * passes its dispatch id and arguments to Call, which packs them into variants with In, invokes
 * through OnTarget and writes by-reference results back with Out. Property puts share OnTarget but
 * have no write-back. target_ and renew_ together decide what a call meets: the attached object, a
 * newly made one, or a NotAttached error.
 */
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
// Wraps the caller's pointer so that overload choice yields a Date reference; a bare double* would
// be sent as an R8 reference.
struct AsDateRef {
  double* value;
};

// The C++ type of an argument picks the overload and so the variant type that is sent. Changing a
// method's parameter from int16_t to int32_t therefore changes the call from I2 to I4.
Variant In(int16_t v) { return Variant::I2(v); }
Variant In(int32_t v) { return Variant::I4(v); }
Variant In(double v) { return Variant::R8(v); }
Variant In(AsDate v) { return Variant::Date(v.value); }
Variant In(const QString& v) { return Variant::Bstr(v.toStdString()); }
// The pointer overloads read the current value before the call, so the pointer must not be null
// and the variable must be initialised, even when it only receives a result.
Variant In(int16_t* v) { return Variant::Ref(Variant::I2(*v)); }
Variant In(int32_t* v) { return Variant::Ref(Variant::I4(*v)); }
Variant In(double* v) { return Variant::Ref(Variant::R8(*v)); }
Variant In(AsDateRef v) { return Variant::Ref(Variant::Date(*v.value)); }
// The string pointed to may be null and then travels as a null string; otherwise its text is
// converted to UTF-8. The caller's string is left as it is until Out replaces it.
Variant In(tovrin::BSTR* v) {
  return Variant::Ref(*v ? Variant::Bstr(tovrin::AutoStringToUtf8(*v)) : Variant::NullBstr());
}

// For pointers and AsDateRef the plain overloads below win over this template. A new by-reference
// type given an In but no Out would land here, and its result would be dropped without a compile
// error.
template <typename T>
void Out(Variant&, const T&) {}  // by-value arguments do not come back
// Each overload reads the payload field of the type its In counterpart sent, so the two must be
// changed as a pair.
void Out(Variant& v, int16_t* p) { *p = v.i2; }
void Out(Variant& v, int32_t* p) { *p = v.i4; }
void Out(Variant& v, double* p) { *p = v.r8; }
// Dates share the r8 field with plain doubles.
void Out(Variant& v, AsDateRef p) { *p.value = v.r8; }
void Out(Variant& v, tovrin::BSTR* p) {
  // The old string has to go before the pointer is overwritten, or it would leak. So *p must hold
  // null or a string that may be freed, not an uninitialised pointer.
  tovrin::FreeAutoString(*p);
  *p = v.bstr;  // the caller owns the returned string now
  // Ownership has moved to the caller; leaving the pointer in the variant would give the string
  // two owners.
  v.bstr = nullptr;
}

}  // namespace

// In Bulgarian: the server has stopped and the printer connection was closed with it; choose
// Communication > Connect to connect again.
const char* const kServerLostMessage =
    "Сървърът за автоматизация Tovrinhost спря и връзката с принтера беше затворена "
    "заедно с него.\nИзберете Комуникация > Свързване, за да се свържете отново.";
// In Bulgarian: the server has stopped and cannot be started again.
const char* const kServerNotRestartedMessage =
    "Сървърът за автоматизация Tovrinhost спря и не може да бъде стартиран отново.";

// A new object is made lazily, by the first call that finds target_ empty while renew_ is set. If
// that fails, target_ stays empty and renew_ is kept, so the next call tries again.
DispatchTarget& CTovrinIfaceDriver::Target() {
  if (!target_ && renew_) {
    try {
      target_ = renew_();
    } catch (const AutomationError&) {
      // The code is CreateFailed and not ServerGone, so OnTarget passes this error on with its
      // message and does not run the lost-server handler for it.
      throw AutomationError(AutomationErrc::CreateFailed, kServerNotRestartedMessage);
    }
  }
  // Reached when nothing was attached, after ReleaseDispatch, or when the factory returned null.
  if (!target_) throw AutomationError(AutomationErrc::NotAttached, "no automation object");
  return *target_;
}

// The deduced return type lets one function serve Invoke, which gives a Variant, and PutProperty,
// which gives nothing. The operation runs at most once: after a lost server it is not repeated on
// a new object, and Put relies on that.
template <typename Operation>
auto CTovrinIfaceDriver::OnTarget(Operation operation) {
  try {
    return operation(Target());
  } catch (const AutomationError& error) {
    // Other failures go on unchanged and leave the object attached.
    if (error.code() != AutomationErrc::ServerGone) throw;
    // The dead object goes when a new one can be made; otherwise every call meets it again
    // and says so again.
    if (renew_) target_.reset();
    // Runs after the reset, so with a factory set IsAttached() is already false inside the
    // handler, and a driver call made there would create a new object. Without a factory the dead
    // object stays, and the handler runs again for each later call that finds the server gone.
    if (serverLost_) serverLost_();
    // The ServerGone code is kept, so callers can still tell this case apart; only the message is
    // replaced.
    throw AutomationError(AutomationErrc::ServerGone, kServerLostMessage);
  }
}

// Variants are packed in the order of the arguments. GetPluInfo(1, 250, &answer) becomes Call(68,
// ...) with I2 1, I4 250 and a string reference; afterwards only the third is written back.
// Pointers are copied by value here but still point at the caller's variables.
template <typename... Args>
int32_t CTovrinIfaceDriver::Call(int dispId, Args... args) {
  std::vector<Variant> variants;
  variants.reserve(sizeof...(Args));
  (variants.push_back(In(args)), ...);
  // A failure throws from here, before the write-back, so the caller's variables and strings keep
  // their old values.
  const Variant result =
      OnTarget([&](DispatchTarget& target) { return target.Invoke(dispId, variants); });
  // The fold runs from left to right, so i meets the variants in the order they were packed.
  // By-value arguments go through Out as well, which keeps the index in step.
  std::size_t i = 0;
  (Out(variants.at(i++), args), ...);
  // The member's own result code, handed on without being judged; a nonzero value does not throw.
  return result.i4;
}

// The value can be moved out of the lambda's capture only because OnTarget runs the operation
// once; a second run would send a moved-from value.
void CTovrinIfaceDriver::Put(int dispId, Variant value) {
  OnTarget([&](DispatchTarget& target) { target.PutProperty(dispId, std::move(value)); });
}

CTovrinIfaceDriver::CTovrinIfaceDriver() = default;
CTovrinIfaceDriver::~CTovrinIfaceDriver() = default;

// When creation throws, AttachDispatch is never entered, so an object and factory attached earlier
// stay in place. False thus means that nothing was replaced, not that the driver is empty.
bool CTovrinIfaceDriver::CreateDispatch(const std::string& progId) {
  try {
    // The factory outlives this call, so it captures a copy of progId; a reference to the
    // parameter could dangle by the time a lost server is replaced.
    AttachDispatch(CreateAutomationObject(progId),
                   [progId] { return CreateAutomationObject(progId); });
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

// Object and factory are replaced together. An omitted renew clears the earlier factory, which
// could otherwise replace this object with one of another kind. The lost-server handler is kept.
void CTovrinIfaceDriver::AttachDispatch(std::unique_ptr<DispatchTarget> target,
                                        ObjectFactory renew) {
  target_ = std::move(target);
  renew_ = std::move(renew);
}

// The lost-server handler stays set, and a later CreateDispatch or AttachDispatch puts the driver
// back to use.
void CTovrinIfaceDriver::ReleaseDispatch() {
  renew_ = nullptr;  // a released driver stays without an object
  target_.reset();
}

void CTovrinIfaceDriver::SetEJPath(const QString& path) { Put(1, In(path)); }

// Only zero or nonzero matters: 2 and -1 are both sent as true.
void CTovrinIfaceDriver::SetConvertText(int32_t on) { Put(2, Variant::Bool(on != 0)); }

// clang-format off
int32_t CTovrinIfaceDriver::Disconnect() { return Call(3); }
// For these wrappers the argument order and C++ types are the whole contract with the member, and
// the compiler cannot check them against it. The returned number comes from the member, while a
// call that could not be made throws.
int32_t CTovrinIfaceDriver::DisplayClear() { return Call(4); }
int32_t CTovrinIfaceDriver::DisplayText(int16_t line, const QString& text) { return Call(5, line, text); }
int32_t CTovrinIfaceDriver::SetHeaderFooter(int16_t line, const QString& text) { return Call(6, line, text); }
// The second argument is sent all the same, so the member receives two.
int32_t CTovrinIfaceDriver::AdvancePaper(int16_t lines, int16_t unused) { return Call(7, lines, unused); }
int32_t CTovrinIfaceDriver::CutPaper(int16_t* result) { return Call(8, result); }
int32_t CTovrinIfaceDriver::BeginFiscalBon(int32_t clerk, const QString& password, int32_t till, int16_t invoice, int16_t* allReceipts, int16_t* fiscalReceipts) { return Call(9, clerk, password, till, invoice, allReceipts, fiscalReceipts); }
// The answer comes back through text alone; the number from Call is dropped, as in GetStatus.
void CTovrinIfaceDriver::GetErrorString(int32_t code, tovrin::BSTR* text) { Call(10, code, text); }
int32_t CTovrinIfaceDriver::BeginNonFiscalBon(int16_t* allReceipts, int16_t* nonFiscalReceipts) { return Call(11, allReceipts, nonFiscalReceipts); }
int32_t CTovrinIfaceDriver::EndNonFiscalBon(int16_t* number) { return Call(12, number); }
int32_t CTovrinIfaceDriver::PrintNonFiscalText(const QString& text) { return Call(13, text); }
void CTovrinIfaceDriver::GetStatus(tovrin::BSTR* status) { Call(15, status); }
int32_t CTovrinIfaceDriver::Sale(const QString& text, const QString& taxGroup, double price, double quantity, double discount) { return Call(16, text, taxGroup, price, quantity, discount); }
// AsDate makes the two doubles travel as dates; passed bare they would be sent as R8.
int32_t CTovrinIfaceDriver::GetTaxRates(double from, double to, tovrin::BSTR* answer) { return Call(17, AsDate(from), AsDate(to), answer); }
int32_t CTovrinIfaceDriver::PrintFiscalText(const QString& text) { return Call(18, text); }
// The amount goes by value and is not changed; the results arrive in resultChar and resultAmount.
int32_t CTovrinIfaceDriver::Total(const QString& text, const QString& paymentType, double amount, int16_t* resultChar, double* resultAmount) { return Call(19, text, paymentType, amount, resultChar, resultAmount); }
int32_t CTovrinIfaceDriver::SaleAndDisplay(const QString& text, const QString& taxGroup, double price, double quantity, double discount) { return Call(20, text, taxGroup, price, quantity, discount); }
int32_t CTovrinIfaceDriver::SubTotal(int16_t print, int16_t display, double discount, tovrin::BSTR* answer) { return Call(21, print, display, discount, answer); }
int32_t CTovrinIfaceDriver::EndFiscalBon(int16_t* allReceipts, int16_t* fiscalReceipts) { return Call(22, allReceipts, fiscalReceipts); }
int32_t CTovrinIfaceDriver::PrintClientInfo(const QString& text1, const QString& text2, const QString& text3, const QString& text4, const QString& text5, const QString& text6) { return Call(23, text1, text2, text3, text4, text5, text6); }
int32_t CTovrinIfaceDriver::PrintCopyBon(int16_t copies) { return Call(24, copies); }
int32_t CTovrinIfaceDriver::SetDateTime(double dateTime) { return Call(25, AsDate(dateTime)); }
// The value already in *dateTime is sent along as the reference's starting content.
int32_t CTovrinIfaceDriver::GetDateTime(double* dateTime) { return Call(26, AsDateRef(dateTime)); }
int32_t CTovrinIfaceDriver::DisplayDateTime() { return Call(27); }
int32_t CTovrinIfaceDriver::GetFreeClosures(int16_t* first, int16_t* second) { return Call(28, first, second); }
int32_t CTovrinIfaceDriver::SetPrintOptions(int16_t option1, int16_t option2, int16_t option3, int16_t option4) { return Call(29, option1, option2, option3, option4); }
int32_t CTovrinIfaceDriver::EnableAutoCutter(int16_t on) { return Call(30, on); }
int32_t CTovrinIfaceDriver::EnableLogo(int16_t on) { return Call(31, on); }
int32_t CTovrinIfaceDriver::GetHeader(int16_t line, tovrin::BSTR* answer) { return Call(32, line, answer); }
int32_t CTovrinIfaceDriver::ServiceInputOutput(double amount, tovrin::BSTR* answer) { return Call(33, amount, answer); }
int32_t CTovrinIfaceDriver::DayReport(int16_t kind, int16_t flag, tovrin::BSTR* answer) { return Call(34, kind, flag, answer); }
int32_t CTovrinIfaceDriver::DayPluReport(int16_t kind, int16_t flag, tovrin::BSTR* answer) { return Call(35, kind, flag, answer); }
int32_t CTovrinIfaceDriver::PrintDiagnosticInfo() { return Call(36); }
int32_t CTovrinIfaceDriver::Fiscalise(const QString& serial, int16_t* number) { return Call(37, serial, number); }
int32_t CTovrinIfaceDriver::PrintFiscalMemoryByDate(double from, double to) { return Call(38, AsDate(from), AsDate(to)); }
int32_t CTovrinIfaceDriver::PrintFiscalMemoryByNum(int16_t first, int16_t last) { return Call(39, first, last); }
int32_t CTovrinIfaceDriver::PrintReportByNum(int16_t first, int16_t last) { return Call(40, first, last); }
int32_t CTovrinIfaceDriver::PrintReportByDate(double from, double to) { return Call(41, AsDate(from), AsDate(to)); }
int32_t CTovrinIfaceDriver::GetPrnStatus(int16_t selector, tovrin::BSTR* answer) { return Call(42, selector, answer); }
int32_t CTovrinIfaceDriver::GetFiscalClosureStatus(int16_t flag, tovrin::BSTR* answer) { return Call(43, flag, answer); }
// Ids are not consecutive: 14, 44, 49, 50, 78, 79 and 90 have no method here, so never derive an
// id from a method's position.
int32_t CTovrinIfaceDriver::ProgramTestArea(int16_t write, int16_t* character, int16_t* number) { return Call(45, write, character, number); }
int32_t CTovrinIfaceDriver::OpenDrawer(int16_t value) { return Call(46, value); }
int32_t CTovrinIfaceDriver::GetDiagnosticInfo(int16_t flag, tovrin::BSTR* answer) { return Call(47, flag, answer); }
int32_t CTovrinIfaceDriver::SetCountrySerial(int16_t number, const QString& text1, const QString& text2, tovrin::BSTR* answer) { return Call(48, number, text1, text2, answer); }
int32_t CTovrinIfaceDriver::SetTaxNumber(const QString& text1, const QString& text2, int16_t* answerChar) { return Call(51, text1, text2, answerChar); }
int32_t CTovrinIfaceDriver::GetTaxNumber(tovrin::BSTR* answer) { return Call(52, answer); }
int32_t CTovrinIfaceDriver::ClerkReport() { return Call(53); }
int32_t CTovrinIfaceDriver::PluReport(int16_t kind, tovrin::BSTR* answer) { return Call(54, kind, answer); }
int32_t CTovrinIfaceDriver::SetClerkPassword(int16_t clerk, const QString& oldPassword, const QString& newPassword) { return Call(55, clerk, oldPassword, newPassword); }
int32_t CTovrinIfaceDriver::SetClerkName(int16_t clerk, const QString& password, const QString& name) { return Call(56, clerk, password, name); }
int32_t CTovrinIfaceDriver::GetBonInfo(tovrin::BSTR* answer) { return Call(57, answer); }
// Carries a command number with its data as text; the client info dialog programs and reads its
// records this way.
int32_t CTovrinIfaceDriver::TestPrinter(int16_t command, const QString& data, tovrin::BSTR* answer) { return Call(58, command, data, answer); }
int32_t CTovrinIfaceDriver::LoadLogo(int16_t row, const QString& hexRow) { return Call(59, row, hexRow); }
int32_t CTovrinIfaceDriver::GetCurrentTaxes(tovrin::BSTR* answer) { return Call(60, answer); }
int32_t CTovrinIfaceDriver::GetCurrentSums(tovrin::BSTR* answer) { return Call(61, answer); }
int32_t CTovrinIfaceDriver::GetLastClosure(tovrin::BSTR* answer) { return Call(62, answer); }
int32_t CTovrinIfaceDriver::GetDayInfo(tovrin::BSTR* answer) { return Call(63, answer); }
int32_t CTovrinIfaceDriver::GetClerkInfo(int16_t clerk, tovrin::BSTR* answer) { return Call(64, clerk, answer); }
int32_t CTovrinIfaceDriver::GetDocNumber(tovrin::BSTR* answer) { return Call(65, answer); }
int32_t CTovrinIfaceDriver::GetFMInfo(int16_t kind, int16_t first, int16_t second, tovrin::BSTR* answer) { return Call(66, kind, first, second, answer); }
// The range bounds are I4 while kind is I2: a number such as 40000 would not fit an int16_t, which
// ends at 32767.
int32_t CTovrinIfaceDriver::DeletePlu(int16_t kind, int32_t first, int32_t last, tovrin::BSTR* answer) { return Call(67, kind, first, last, answer); }
int32_t CTovrinIfaceDriver::GetPluInfo(int16_t kind, int32_t plu, tovrin::BSTR* answer) { return Call(68, kind, plu, answer); }
// When a lost object was dropped, this call makes the new one through Target(), so connecting
// again needs no CreateDispatch. baud is 32 bits wide because rates such as 115200 exceed int16_t.
int32_t CTovrinIfaceDriver::Connect(const QString& port, int32_t baud, int16_t dataBits, int16_t parity, int16_t stopBits) { return Call(69, port, baud, dataBits, parity, stopBits); }
int32_t CTovrinIfaceDriver::VoidAll() { return Call(70); }
int32_t CTovrinIfaceDriver::GetConstants(tovrin::BSTR* answer) { return Call(71, answer); }
int32_t CTovrinIfaceDriver::PerReport(int16_t kind) { return Call(72, kind); }
int32_t CTovrinIfaceDriver::DisplayFreeData(const QString& data) { return Call(73, data); }
int32_t CTovrinIfaceDriver::SetFonts(int16_t receiptFont, int16_t journalFont) { return Call(74, receiptFont, journalFont); }
int32_t CTovrinIfaceDriver::EKLStore(int16_t value) { return Call(75, value); }
int32_t CTovrinIfaceDriver::WriteToFlash() { return Call(76); }
int32_t CTovrinIfaceDriver::LCDInit(int16_t mode, const QString& path) { return Call(77, mode, path); }
int32_t CTovrinIfaceDriver::SetGlobalOptions(int16_t value) { return Call(80, value); }
int32_t CTovrinIfaceDriver::GetVatAccount(tovrin::BSTR* answer) { return Call(81, answer); }
int32_t CTovrinIfaceDriver::SetVatAccount(double amount, const QString& text) { return Call(82, amount, text); }
int32_t CTovrinIfaceDriver::GetDeptInfo(int16_t dept, tovrin::BSTR* answer) { return Call(83, dept, answer); }
// Four int16_t values stand in a row here, so two swapped ones would still compile.
int32_t CTovrinIfaceDriver::SetDeptData(int16_t dept, const QString& taxGroup, const QString& name, double price, int16_t goodsGroup, int16_t singleSale, int16_t fractionalQuantity, int16_t freePriceForbidden, tovrin::BSTR* answer) { return Call(84, dept, taxGroup, name, price, goodsGroup, singleSale, fractionalQuantity, freePriceForbidden, answer); }
// The order is quantity, discount, price, unlike Sale with price, quantity, discount. All are
// doubles, so a mix-up compiles; SalePlu uses the same order as this method.
int32_t CTovrinIfaceDriver::SaleDept(int16_t dept, double quantity, double discount, double price) { return Call(85, dept, quantity, discount, price); }
int32_t CTovrinIfaceDriver::SetPluData(int32_t plu, const QString& taxGroup, double price, const QString& name, const QString& barcode, tovrin::BSTR* answer) { return Call(86, plu, taxGroup, price, name, barcode, answer); }
// Not SetPluData with extras at the end: the added values stand between barcode and answer.
int32_t CTovrinIfaceDriver::SetPluDataEx(int32_t plu, const QString& taxGroup, double price, const QString& name, const QString& barcode, int16_t dept, double quantity, int16_t goodsGroup, int16_t singleSale, int16_t fractionalQuantity, int16_t freePrice, tovrin::BSTR* answer) { return Call(87, plu, taxGroup, price, name, barcode, dept, quantity, goodsGroup, singleSale, fractionalQuantity, freePrice, answer); }
int32_t CTovrinIfaceDriver::SetTaxR(const QString& rates, int16_t* answerChar) { return Call(88, rates, answerChar); }
int32_t CTovrinIfaceDriver::GetCurrentTaxR(tovrin::BSTR* answer) { return Call(89, answer); }
int32_t CTovrinIfaceDriver::SetText(int16_t number, const QString& text) { return Call(91, number, text); }
int32_t CTovrinIfaceDriver::GetText(int16_t number, tovrin::BSTR* answer) { return Call(92, number, answer); }
int32_t CTovrinIfaceDriver::SalePlu(int32_t plu, double quantity, double discount, double price) { return Call(93, plu, quantity, discount, price); }
int32_t CTovrinIfaceDriver::ReadEJ() { return Call(94); }
// An I4 reference, unlike the int16_t numbers of EndNonFiscalBon and Fiscalise.
int32_t CTovrinIfaceDriver::PrintEKL(int32_t* number) { return Call(95, number); }
// clang-format on
