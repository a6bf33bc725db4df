#pragma once
// A small automation class with members of every type, served by the test server and
// called in-process by the dispatch tests.
#include <memory>
#include <vector>

#include "platform/automation/server.h"

namespace tovrin::automation::testing {

inline constexpr const char* kTestProgId = "Tovrin.RuntimeTest";
inline constexpr const char* kTestClassId = "{0B7E4C2A-5D1F-4E3B-9A6C-2F8D1E4B7A90}";

enum TestMember : int {
  kText = 1,         // property BSTR, starts empty
  kFlag = 2,         // property BOOL, starts false
  kAddShort = 3,     // (I2, I2) -> I4
  kBump = 4,         // (I2*, I4*, R8*, DATE*, BOOL*): +1, *2, /2, +1 day, negated
  kFillText = 5,     // (I2 mode, BSTR*) -> I4: byte length of the text in, -1 for null
  kInvocations = 6,  // () -> I4: members run in this process before this call
  kProcessId = 7,    // () -> I4
  kFail = 8,         // () raises an error
  kHalf = 9,         // (R8) -> R8
  kWait = 10,        // (I4 milliseconds): returns after that time
};

// kFillText modes: what the member does with its BSTR* argument.
enum FillMode : int16_t {
  kLeave = 0,       // writes nothing
  kStoreFresh = 1,  // stores "filled" through the pointer, as a library out-text does
  kStoreNull = 2,   // stores a null string through the pointer
  kAssign = 3,      // replaces the whole variant with "assigned"
};

class TestObject : public DispatchObject {
 public:
  const std::vector<MemberInfo>& Members() const override;
  Variant Invoke(int dispId, InvokeKind kind, std::vector<Variant>& args) override;

 private:
  Variant text_ = Variant::Bstr("");
  bool flag_ = false;
};

ClassFactory TestFactory();

}  // namespace tovrin::automation::testing
