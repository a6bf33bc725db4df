/*
 * Checks and carries out a call on a DispatchObject. DispatchCall looks the member up by id,
 * derives the parameters that the kind of call needs, converts the arguments to them, invokes the
 * object and converts the result to the declared type. Failures are thrown as AutomationError, and
 * those found before the invocation leave both the object and the caller's arguments untouched.
 */
#include "platform/automation/member_dispatch.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tovrin::automation {

namespace {

// The four-iterator form of equal also compares lengths, so a mere prefix of a name does not
// match.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

void RequireCount(const MemberInfo& member, size_t expected, size_t given) {
  if (given != expected) {
    throw AutomationError(AutomationErrc::BadArgCount,
                          member.name + " takes " + std::to_string(expected) + " argument(s), " +
                              std::to_string(given) + " given");
  }
}

// The test throws when both sides agree: a method call on a property (true, true) or a property
// access on a method (false, false). A get takes no arguments; a put takes exactly one, by value,
// of the property's own type.
std::vector<ParamType> DeclaredParams(const MemberInfo& member, InvokeKind kind) {
  const bool isProperty = member.kind == MemberInfo::Kind::Property;
  if ((kind == InvokeKind::Method) == isProperty) {
    throw AutomationError(AutomationErrc::UnknownMember,
                          member.name + (isProperty ? " is a property, not a method"
                                                    : " is a method, not a property"));
  }
  switch (kind) {
    case InvokeKind::Method: return member.params;
    case InvokeKind::PropertyGet: return {};
    case InvokeKind::PropertyPut: return {ParamType{member.result}};
  }
  return {};
}

}  // namespace

// The reference points into the list that Members() hands out, so it is good only as long as that
// list. If an id occurs twice, the first entry wins.
const MemberInfo& FindMember(const DispatchObject& object, int dispId) {
  const auto& members = object.Members();
  const auto found = std::find_if(members.begin(), members.end(),
                                  [dispId](const MemberInfo& m) { return m.dispId == dispId; });
  if (found == members.end()) {
    throw AutomationError(AutomationErrc::UnknownMember,
                          "no member with dispatch id " + std::to_string(dispId));
  }
  return *found;
}

int FindIdOfName(const DispatchObject& object, std::string_view name) {
  for (const MemberInfo& m : object.Members()) {
    if (SameNameIgnoringCase(m.name, name)) return m.dispId;
  }
  throw AutomationError(AutomationErrc::UnknownMember,
                        "no member named \"" + std::string(name) + "\"");
}

Variant DispatchCall(DispatchObject& object, int dispId, InvokeKind kind,
                     std::vector<Variant>& args) {
  const MemberInfo& member = FindMember(object, dispId);
  const std::vector<ParamType> params = DeclaredParams(member, kind);
  RequireCount(member, params.size(), args.size());

  // Convert every argument before the call, so a misfit leaves the member uncalled.
  std::vector<Variant> converted;
  converted.reserve(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    try {
      converted.push_back(ConvertTo(args[i], params[i]));
    } catch (const AutomationError& e) {
      // Keeps the error code and adds the member and the position, counted from 1.
      throw AutomationError(e.code(),
                            member.name + ", argument " + std::to_string(i + 1) + ": " + e.what());
    }
  }

  // The member works on the converted copies; if it throws, args has not been changed.
  Variant result = object.Invoke(dispId, kind, converted);
  // Only by-reference parameters carry writes back; an argument given by reference to a
  // by-value parameter stays exactly as the caller sent it.
  for (size_t i = 0; i < args.size(); ++i) {
    if (params[i].byRef) args[i] = std::move(converted[i]);
  }
  // Returns early because ConvertTo has no conversion to Empty and would throw a type mismatch.
  if (kind == InvokeKind::PropertyPut || member.result == VarType::Empty) return Variant();
  return ConvertTo(result, ParamType{member.result});
}

}  // namespace tovrin::automation
