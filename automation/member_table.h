#pragma once
// The 96 members of "Tovrinhost.TovrinIface": the published schema. A member's dispatch
// id is its 1-based position; names, kinds, types and order are fixed.
#include <vector>

#include "platform/automation/server.h"

namespace tovrin::host {

class CTovrinIface;

// Runs one member (method or journal export). Properties have no handler.
using MemberHandler = automation::Variant (*)(CTovrinIface& self,
                                              const automation::MemberInfo& info,
                                              std::vector<automation::Variant>& args);

struct MemberEntry {
  automation::MemberInfo info;
  MemberHandler handler = nullptr;
};

inline constexpr int kEJPathId = 1;
inline constexpr int kConvertTextId = 2;

const std::vector<MemberEntry>& MemberTable();
const std::vector<automation::MemberInfo>& MemberInfos();

}  // namespace tovrin::host
