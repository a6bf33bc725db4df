/*
 * Answers automation calls on one object: a dispatch id picks an entry of the member table, and
 * the call becomes a property read, a property write or a run of that entry's handler. The journal
 * export takes the same road from inside: its printer calls are packed into variants and run
 * through the table's handlers, looked up by name. Out-values travel as reference variants in the
 * argument vector, so they are read back from it after the handler returns.
 */
#include "tovrin_iface.h"

#include <utility>

#include "member_table.h"

namespace tovrin::host {

using automation::AutomationErrc;
using automation::AutomationError;
using automation::InvokeKind;
using automation::MemberInfo;
using automation::Variant;

namespace {

// Dispatch ids are table positions counted from 1, so id 1 is table[0]. Reordering the table
// therefore changes the ids.
const MemberEntry& EntryOf(int dispId) {
  const std::vector<MemberEntry>& table = MemberTable();
  if (dispId < 1 || dispId > static_cast<int>(table.size())) {
    throw AutomationError(AutomationErrc::UnknownMember,
                          "no member with dispatch id " + std::to_string(dispId));
  }
  return table[static_cast<size_t>(dispId - 1)];
}

const MemberEntry& EntryOf(std::string_view name) {
  for (const MemberEntry& entry : MemberTable()) {
    if (entry.info.name == name) return entry;
  }
  throw AutomationError(AutomationErrc::UnknownMember, "no member " + std::string(name));
}

Variant OutText() { return Variant::Ref(Variant::NullBstr()); }

}  // namespace

CTovrinIface::CTovrinIface(const LibraryModule& library, std::function<int()> liveObjects)
    : library_(library), liveObjects_(std::move(liveObjects)) {}

const std::vector<MemberInfo>& CTovrinIface::Members() const { return MemberInfos(); }

// Properties are dealt with first, so the argument count is compared with the declared parameters
// for methods only. Handlers can rely on that count when called from here.
Variant CTovrinIface::Invoke(int dispId, InvokeKind kind, std::vector<Variant>& args) {
  const MemberEntry& entry = EntryOf(dispId);
  const bool isProperty = entry.info.kind == MemberInfo::Kind::Property;
  if (isProperty && kind == InvokeKind::PropertyGet) return PropertyGet(dispId);
  if (isProperty && kind == InvokeKind::PropertyPut && args.size() == 1) {
    PropertyPut(dispId, args[0]);
    return Variant();
  }
  if (isProperty || kind != InvokeKind::Method) {
    throw AutomationError(AutomationErrc::UnknownMember, entry.info.name + " is not used that way");
  }
  if (args.size() != entry.info.params.size()) {
    throw AutomationError(
        AutomationErrc::BadArgCount,
        entry.info.name + " takes " + std::to_string(entry.info.params.size()) + " arguments");
  }
  return entry.handler(*this, entry.info, args);
}

// Every id but kEJPathId is answered as the text switch, so this relies on Invoke passing property
// ids only; a third property needs its own branch here and in PropertyPut.
Variant CTovrinIface::PropertyGet(int dispId) const {
  if (dispId == kEJPathId) return Variant::Bstr(m_EJPath);
  return Variant::Bool(m_ConvertText);
}

void CTovrinIface::PropertyPut(int dispId, const Variant& value) {
  if (dispId == kEJPathId) {
    m_EJPath = value.Utf8();
    OnEJPathChanged();
  } else {
    // Stored before the hook runs, because OnConvertTextChanged reads the member and not the
    // argument.
    m_ConvertText = value.boolean;
    OnConvertTextChanged();
  }
}

void CTovrinIface::OnEJPathChanged() {}  // ReadEJ reads the value when it runs

void CTovrinIface::OnConvertTextChanged() {
  // The library keeps the switch; without a connection it refuses the change, and the
  // put still reports no failure.
  int32_t lastError = 0;
  using ConvertTextFunction = int32_t(int16_t);
  if (auto* convert = library_.ResolveAs<ConvertTextFunction>("ConvertText", lastError)) {
    convert(m_ConvertText ? 1 : 0);
  }
}

// The qualifier is needed: inside the class a plain ReadEJ names this member and hides the free
// function.
ResultCode CTovrinIface::ReadEJ() { return host::ReadEJ(*this, m_EJPath); }

// Goes past Invoke's checks of kind and argument count, so each caller must build exactly the
// arguments the member declares, in their order.
Variant CTovrinIface::CallOwnMember(const char* name, std::vector<Variant>& args) {
  const MemberEntry& entry = EntryOf(name);
  return entry.handler(*this, entry.info, args);
}

ResultCode CTovrinIface::GetDiagnosticInfo(int16_t flag, std::string& answer) {
  std::vector<Variant> args{Variant::I2(flag), OutText()};
  const ResultCode rc = CallOwnMember("GetDiagnosticInfo", args).i4;
  answer = args[1].Utf8();
  return rc;
}

std::string CTovrinIface::GetStatus() {
  std::vector<Variant> args{OutText()};
  CallOwnMember("GetStatus", args);
  return args[0].Utf8();
}

ResultCode CTovrinIface::GetDateTime(double& date) {
  // The caller's date goes in as the slot's starting value, and the slot is copied back whatever
  // the result code is.
  std::vector<Variant> args{Variant::Ref(Variant::Date(date))};
  const ResultCode rc = CallOwnMember("GetDateTime", args).i4;
  date = args[0].r8;
  return rc;
}

ResultCode CTovrinIface::GetLastClosure(std::string& answer) {
  std::vector<Variant> args{OutText()};
  const ResultCode rc = CallOwnMember("GetLastClosure", args).i4;
  answer = args[0].Utf8();
  return rc;
}

ResultCode CTovrinIface::TestPrinter(int16_t command, const std::string& data,
                                     std::string& answer) {
  std::vector<Variant> args{Variant::I2(command), Variant::Bstr(data), OutText()};
  const ResultCode rc = CallOwnMember("TestPrinter", args).i4;
  answer = args[2].Utf8();
  return rc;
}

}  // namespace tovrin::host
