/*
 * Ties each published member to its id, name, types and handler, and offers the result as a full
 * table and as a bare list of descriptions. One signature per method row yields the published
 * parameter types and, for forwarded members, the argument conversion at call time. A forwarded
 * call goes from the row's handler through Forwarder to the export found under the member's name.
 * Disconnect, GetErrorString and ReadEJ have handlers of their own, and the two properties have
 * none.
 */
#include "member_table.h"

#include <string>
#include <type_traits>

#include "devicelink/tovrinlink.h"
#include "export_forwarder.h"
#include "tovrin_iface.h"

namespace tovrin::host {

namespace {

using automation::MemberInfo;
using Kind = automation::MemberInfo::Kind;

// A member that forwards to the export of its own name. When the export is missing, a
// member with a result answers the last-error code; one without a result does nothing.
template <class Signature>
Variant Forward(CTovrinIface& self, const MemberInfo& info, std::vector<Variant>& args) {
  // Set only when the lookup fails, so it is read only after Call has returned false.
  int32_t lastError = 0;
  Variant result;
  // Call must come first in this test, since it does the work. For a signature without a result
  // the second half is false, and the Empty variant is returned whether or not the export was
  // found.
  if (!Forwarder<Signature>::Call(self.Library(), info.name.c_str(), args, lastError, result) &&
      Forwarder<Signature>::kResult != VarType::Empty) {
    return Variant::I4(lastError);
  }
  return result;
}

// The shared printer link stays open while any object is live, and the calling
// client's own object always is: through automation this answers 0.
Variant ForwardDisconnect(CTovrinIface& self, const MemberInfo& info, std::vector<Variant>& args) {
  // The test comes before the lookup, so while an object is live the answer is 0 even if the
  // library lacks the export.
  if (self.LiveObjects() > 0) return Variant::I4(0);
  return Forward<int32_t()>(self, info, args);
}

// Stands in for Forward because this member has no result: with a missing export Forward would
// leave the caller's text as it was, while this handler puts a message there. The signature is
// repeated here and must stay equal to the one its table row takes from the export.
Variant ForwardGetErrorString(CTovrinIface& self, const MemberInfo& info,
                              std::vector<Variant>& args) {
  using Signature = void(int32_t, BSTR*);
  // A missing export leaves 127 here, so the caller reads "Tovrinhost ERROR No:127". The text goes
  // into args[1], the BSTR* parameter, which relies on the arguments arriving in the order and
  // number that Params() publishes.
  int32_t lastError = 0;
  Variant unused;
  if (!Forwarder<Signature>::Call(self.Library(), info.name.c_str(), args, lastError, unused)) {
    *args[1].BstrRef() = AllocAutoString("Tovrinhost ERROR No:" + std::to_string(lastError));
  }
  return Variant();
}

// Takes no arguments and looks up no export of its own name; the object's own ReadEJ supplies the
// result code.
Variant ExportJournal(CTovrinIface& self, const MemberInfo&, std::vector<Variant>&) {
  return Variant::I4(self.ReadEJ());
}

// By default the same signature describes the member and runs it. When a handler is passed, the
// signature only describes, so that handler must itself treat the arguments as the signature lays
// them out.
template <class Signature>
MemberEntry Method(int id, const char* name, MemberHandler handler = &Forward<Signature>) {
  // For int32_t(int16_t, I2AsI4, BSTR*) this publishes an I4 result and the parameters I2, I2 and
  // Bstr by reference.
  return {{id, name, Kind::Method, Forwarder<Signature>::kResult, Forwarder<Signature>::Params()},
          handler};
}

template <class Signature, class ExportFunction>
MemberEntry ForwardAs(int id, const char* name) {
  // ResolveAs casts the found symbol without a type check, so a wrong view has to be stopped at
  // compile time. For GetTaxRates the two DateAsDouble kinds become double, which gives
  // int32_t(double, double, BSTR*) to compare with the export's declaration.
  static_assert(std::is_same_v<typename Forwarder<Signature>::CFunction, ExportFunction>,
                "the member's view must call the export with its own C types");
  return Method<Signature>(id, name);
}

// The property's type takes the place of a method's result type, and the parameter list is empty.
// The handler is null, so a caller must deal with properties before it calls through the handler.
MemberEntry Property(int id, const char* name, VarType type) {
  return {{id, name, Kind::Property, type, {}}, nullptr};
}

// The member's signature is the export's own, checked against the library's header;
// AS gives the member's view where it differs from the export's C types.
#define TOVRIN_FORWARD(id, Export) Method<decltype(::Export)>(id, #Export)
// Name and type come from the same token, so the export looked up is the one whose declaration was
// checked. decltype does not evaluate ::Export, so a row needs the declaration but no link to the
// library.
#define TOVRIN_FORWARD_AS(id, Export, Signature) \
  ForwardAs<Signature, decltype(::Export)>(id, #Export)

// Ids are written by hand and must match the position: index 93 holds id 94, ReadEJ. A row
// inserted or removed in the middle breaks that for the rows after it.
std::vector<MemberEntry> BuildTable() {
  return {
      Property(kEJPathId, "EJPath", VarType::Bstr),
      Property(kConvertTextId, "ConvertText", VarType::Bool),
      Method<decltype(::Disconnect)>(3, "Disconnect", &ForwardDisconnect),
      TOVRIN_FORWARD(4, DisplayClear),
      TOVRIN_FORWARD(5, DisplayText),
      TOVRIN_FORWARD(6, SetHeaderFooter),
      TOVRIN_FORWARD(7, AdvancePaper),
      TOVRIN_FORWARD(8, CutPaper),
      TOVRIN_FORWARD(9, BeginFiscalBon),
      Method<decltype(::GetErrorString)>(10, "GetErrorString", &ForwardGetErrorString),
      TOVRIN_FORWARD(11, BeginNonFiscalBon),
      TOVRIN_FORWARD(12, EndNonFiscalBon),
      TOVRIN_FORWARD(13, PrintNonFiscalText),
      TOVRIN_FORWARD(14, SetHwnd4Message),
      TOVRIN_FORWARD(15, GetStatus),
      TOVRIN_FORWARD(16, Sale),
      TOVRIN_FORWARD_AS(17, GetTaxRates, int32_t(DateAsDouble, DateAsDouble, BSTR*)),
      TOVRIN_FORWARD(18, PrintFiscalText),
      TOVRIN_FORWARD(19, Total),
      TOVRIN_FORWARD(20, SaleAndDisplay),
      TOVRIN_FORWARD(21, SubTotal),
      TOVRIN_FORWARD(22, EndFiscalBon),
      TOVRIN_FORWARD(23, PrintClientInfo),
      TOVRIN_FORWARD(24, PrintCopyBon),
      TOVRIN_FORWARD(25, SetDateTime),
      TOVRIN_FORWARD(26, GetDateTime),
      TOVRIN_FORWARD(27, DisplayDateTime),
      TOVRIN_FORWARD(28, GetFreeClosures),
      TOVRIN_FORWARD(29, SetPrintOptions),
      TOVRIN_FORWARD(30, EnableAutoCutter),
      TOVRIN_FORWARD(31, EnableLogo),
      TOVRIN_FORWARD(32, GetHeader),
      TOVRIN_FORWARD(33, ServiceInputOutput),
      TOVRIN_FORWARD(34, DayReport),
      TOVRIN_FORWARD(35, DayPluReport),
      TOVRIN_FORWARD(36, PrintDiagnosticInfo),
      TOVRIN_FORWARD(37, Fiscalise),
      TOVRIN_FORWARD(38, PrintFiscalMemoryByDate),
      TOVRIN_FORWARD(39, PrintFiscalMemoryByNum),
      TOVRIN_FORWARD(40, PrintReportByNum),
      TOVRIN_FORWARD(41, PrintReportByDate),
      TOVRIN_FORWARD(42, GetPrnStatus),
      TOVRIN_FORWARD(43, GetFiscalClosureStatus),
      TOVRIN_FORWARD(44, SetMulDecCurRF),
      TOVRIN_FORWARD(45, ProgramTestArea),
      TOVRIN_FORWARD(46, OpenDrawer),
      TOVRIN_FORWARD(47, GetDiagnosticInfo),
      TOVRIN_FORWARD(48, SetCountrySerial),
      TOVRIN_FORWARD(49, SetTaxRates),
      TOVRIN_FORWARD(50, GetCurrentTaxRates),
      TOVRIN_FORWARD(51, SetTaxNumber),
      TOVRIN_FORWARD(52, GetTaxNumber),
      TOVRIN_FORWARD(53, ClerkReport),
      TOVRIN_FORWARD(54, PluReport),
      TOVRIN_FORWARD(55, SetClerkPassword),
      TOVRIN_FORWARD(56, SetClerkName),
      TOVRIN_FORWARD(57, GetBonInfo),
      TOVRIN_FORWARD(58, TestPrinter),
      TOVRIN_FORWARD(59, LoadLogo),
      TOVRIN_FORWARD(60, GetCurrentTaxes),
      TOVRIN_FORWARD(61, GetCurrentSums),
      TOVRIN_FORWARD(62, GetLastClosure),
      TOVRIN_FORWARD(63, GetDayInfo),
      TOVRIN_FORWARD(64, GetClerkInfo),
      TOVRIN_FORWARD(65, GetDocNumber),
      TOVRIN_FORWARD(66, GetFMInfo),
      TOVRIN_FORWARD(67, DeletePlu),
      // The article number is an I2 member argument, widened for the 32-bit export.
      TOVRIN_FORWARD_AS(68, GetPluInfo, int32_t(int16_t, I2AsI4, BSTR*)),
      TOVRIN_FORWARD(69, Connect),
      TOVRIN_FORWARD(70, VoidAll),
      TOVRIN_FORWARD(71, GetConstants),
      TOVRIN_FORWARD(72, PerReport),
      TOVRIN_FORWARD(73, DisplayFreeData),
      TOVRIN_FORWARD(74, SetFonts),
      TOVRIN_FORWARD(75, EKLStore),
      TOVRIN_FORWARD(76, WriteToFlash),
      TOVRIN_FORWARD(77, LCDInit),
      TOVRIN_FORWARD(78, DisplayTextLL),
      TOVRIN_FORWARD(79, DisplayTextUL),
      TOVRIN_FORWARD(80, SetGlobalOptions),
      TOVRIN_FORWARD(81, GetVatAccount),
      TOVRIN_FORWARD(82, SetVatAccount),
      TOVRIN_FORWARD(83, GetDeptInfo),
      TOVRIN_FORWARD(84, SetDeptData),
      TOVRIN_FORWARD(85, SaleDept),
      TOVRIN_FORWARD(86, SetPluData),
      TOVRIN_FORWARD(87, SetPluDataEx),
      TOVRIN_FORWARD(88, SetTaxR),
      TOVRIN_FORWARD(89, GetCurrentTaxR),
      TOVRIN_FORWARD(90, GetMulDecCurRF),
      TOVRIN_FORWARD(91, SetText),
      TOVRIN_FORWARD(92, GetText),
      TOVRIN_FORWARD(93, SalePlu),
      Method<int32_t()>(94, "ReadEJ", &ExportJournal),
      TOVRIN_FORWARD(95, PrintEKL),
      TOVRIN_FORWARD(96, SetReportFileName),
  };
}

#undef TOVRIN_FORWARD
#undef TOVRIN_FORWARD_AS

}  // namespace

const std::vector<MemberEntry>& MemberTable() {
  // Built on the first call and kept until the program ends, so references to its entries stay
  // valid.
  static const std::vector<MemberEntry> table = BuildTable();
  return table;
}

const std::vector<MemberInfo>& MemberInfos() {
  // Copies the descriptions without the handlers, in table order, so one index names the same
  // member in both lists.
  static const std::vector<MemberInfo> infos = [] {
    std::vector<MemberInfo> list;
    for (const MemberEntry& entry : MemberTable()) list.push_back(entry.info);
    return list;
  }();
  return infos;
}

}  // namespace tovrin::host
