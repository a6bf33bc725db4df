#pragma once
// CTovrinIface: the automation object "Tovrinhost.TovrinIface". It keeps only its two
// property values; the printer link and its state live in the shared library.
#include <functional>
#include <string>
#include <vector>

#include "journal_export.h"
#include "library_module.h"
#include "platform/automation/server.h"

namespace tovrin::host {

inline constexpr const char* kProgId = "Tovrinhost.TovrinIface";
inline constexpr const char* kClassId = "{69FBCAF8-C7EA-4241-87A8-16AA662EA25D}";

class CTovrinIface final : public automation::DispatchObject, private JournalPrinter {
 public:
  // `liveObjects` answers the server's count of live objects.
  CTovrinIface(const LibraryModule& library, std::function<int()> liveObjects);

  const std::vector<automation::MemberInfo>& Members() const override;
  automation::Variant Invoke(int dispId, automation::InvokeKind kind,
                             std::vector<automation::Variant>& args) override;

  const LibraryModule& Library() const { return library_; }
  int LiveObjects() const { return liveObjects_(); }
  ResultCode ReadEJ();

 private:
  automation::Variant PropertyGet(int dispId) const;
  void PropertyPut(int dispId, const automation::Variant& value);
  void OnEJPathChanged();
  void OnConvertTextChanged();

  // The journal export drives the printer through this object's own members.
  automation::Variant CallOwnMember(const char* name, std::vector<automation::Variant>& args);
  ResultCode GetDiagnosticInfo(int16_t flag, std::string& answer) override;
  std::string GetStatus() override;
  ResultCode GetDateTime(double& date) override;
  ResultCode GetLastClosure(std::string& answer) override;
  ResultCode TestPrinter(int16_t command, const std::string& data, std::string& answer) override;

  const LibraryModule& library_;
  std::function<int()> liveObjects_;
  std::string m_EJPath;        // empty when the object is created
  bool m_ConvertText = false;  // a get before any put answers false
};

}  // namespace tovrin::host
