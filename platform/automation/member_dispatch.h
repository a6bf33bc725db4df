#pragma once
// Bus-independent part of serving a call: find the member, check the kind of access and
// the argument count, convert the arguments, call, and convert the result.
#include <string_view>
#include <vector>

#include "platform/automation/server.h"

namespace tovrin::automation {

const MemberInfo& FindMember(const DispatchObject& object, int dispId);  // throws
int FindIdOfName(const DispatchObject& object, std::string_view name);   // throws

// On return the by-reference args hold what the callee left in them (values to send back);
// the others are as given.
// Throws AutomationError before the call when an argument does not fit.
Variant DispatchCall(DispatchObject& object, int dispId, InvokeKind kind,
                     std::vector<Variant>& args);

}  // namespace tovrin::automation
