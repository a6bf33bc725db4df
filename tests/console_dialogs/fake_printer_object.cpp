/*
 * Answers dialog calls from the scripted replies and turns arguments into text for comparison.
 * Status and error-text queries are served first and leave the record, the queues and the pending
 * failure untouched. Any other call is recorded, may fail once, then has its reply chosen and
 * written into its by-reference arguments.
 */
#include "fake_printer_object.h"

#include "common/automation_string.h"

using tovrin::automation::AutomationErrc;
using tovrin::automation::AutomationError;
using tovrin::automation::Variant;
using tovrin::automation::VarType;

namespace {
void StoreText(Variant& arg, const std::string& text) {
  *arg.BstrRef() = tovrin::AllocAutoString(text);
}
}  // namespace

Variant FakePrinterObject::Invoke(int dispId, std::vector<Variant>& args) {
  if (dispId == kGetStatus) {
    StoreText(args.at(0), status);
    return Variant();
  }
  if (dispId == kGetErrorString) {
    StoreText(args.at(1), ErrorText(args.at(0).i4));
    return Variant();
  }
  // Recorded before the failure check and before any out-value is written, so a call that throws
  // still counts.
  calls.push_back({dispId, args});
  if (failNextCall) {
    failNextCall = false;
    throw AutomationError(AutomationErrc::ServerGone, "the automation server has gone");
  }
  Reply reply = replies.count(dispId) ? replies.at(dispId) : Reply{};
  // A queued result replaces only the code and keeps the out-values from replies. A queued Reply
  // below replaces everything, yet the result taken here is still used up.
  if (auto queued = nextResults.find(dispId);
      queued != nextResults.end() && !queued->second.empty()) {
    reply.result = queued->second.front();
    queued->second.pop_front();
  }
  if (auto queued = replyQueues.find(dispId);
      queued != replyQueues.end() && !queued->second.empty()) {
    reply = queued->second.front();
    queued->second.pop_front();
  }
  // Each kind of number has its own position, so for I2&, BSTR&, I2& the numbers {3, 4} fill the
  // first and third arguments. Arguments beyond the script keep their incoming value.
  std::size_t nextNumber = 0, nextLong = 0, nextReal = 0;
  for (Variant& arg : args) {
    if (!arg.byRef) continue;
    if (arg.type == VarType::I2 && nextNumber < reply.outNumbers.size())
      arg.i2 = reply.outNumbers[nextNumber++];
    else if (arg.type == VarType::I4 && nextLong < reply.outLongs.size())
      arg.i4 = reply.outLongs[nextLong++];
    else if ((arg.type == VarType::R8 || arg.type == VarType::Date) &&
             nextReal < reply.outReals.size())
      arg.r8 = reply.outReals[nextReal++];
    else if (arg.type == VarType::Bstr && reply.outText)
      StoreText(arg, *reply.outText);
  }
  return Variant::I4(reply.result);
}

std::string Describe(const Variant& v) {
  std::string s = tovrin::automation::VarTypeName(v.type);
  if (v.byRef) s += "&";
  switch (v.type) {
    case VarType::I2: return s + "(" + std::to_string(v.i2) + ")";
    case VarType::I4: return s + "(" + std::to_string(v.i4) + ")";
    // Reals print with six decimals, so 1.5 shows as 1.500000 and smaller differences vanish when
    // descriptions are compared.
    case VarType::R8:
    case VarType::Date: return s + "(" + std::to_string(v.r8) + ")";
    case VarType::Bool: return s + (v.boolean ? "(true)" : "(false)");
    // A null string prints differently from an empty one, so comparing descriptions tells them
    // apart.
    case VarType::Bstr: return v.bstr ? s + "(\"" + v.Utf8() + "\")" : s + "(null)";
    case VarType::Empty: return s;
  }
  return s;
}

std::string Describe(const std::vector<Variant>& args) {
  std::string s;
  for (const Variant& v : args) s += (s.empty() ? "" : ", ") + Describe(v);
  return s;
}
