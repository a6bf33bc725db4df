// Every method through the bus into a stand-in library: arguments reach the export in the
// member's order with the export's C types, results and by-reference values come back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "platform/automation/client.h"
#include "tests/automation_server/published_members.h"
#include "tests/automation_server/server_folder.h"
#include "tests/automation_server/stub_protocol.h"

namespace tovrin::host::testing {
namespace {

using automation::AutomationError;
using automation::DispatchClient;
using automation::Variant;
using automation::VarType;
using stub::FormatDouble;

// Splits on whitespace, so runs of blanks count as one and an empty text gives an empty vector. A
// member published without parameters therefore makes Plan build a call with no arguments.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Ids 1 and 2 are the two properties, which have their own test below. kReadEJ is left out because
// one call of it makes a series of printer queries, so it has no single record to compare.
bool IsForwardedMethod(const PublishedMember& m) { return m.id > 2 && m.id != kReadEJ; }

// One call of a member: distinct argument values by position, what the export must see,
// and what must come back in the by-reference arguments.
struct PlannedCall {
  std::vector<Variant> args;
  std::string record;  // "<Name>|<arg>|..." as the recording stub writes it
  std::vector<Variant> returned;
};

// Walks the published parameter types and builds three things in step: the argument to send, the
// text the recording stub should log, and the value expected back. Each value is derived from the
// 1-based position k, so two swapped arguments of the same type show up as a mismatch. For "I2
// I4", the arguments are 101 and 70002 and the record ends in "|I2:101|I4:70002".
PlannedCall Plan(const PublishedMember& m) {
  PlannedCall call;
  call.record = m.name;
  const std::string name = m.name;
  int k = 0;
  for (const std::string& type : Split(m.params)) {
    ++k;
    Variant arg, back;
    std::string seen;
    if (type == "I2") {
      arg = Variant::I2(static_cast<int16_t>(100 + k));
      // The article number of GetPluInfo is widened for the export's 32-bit parameter.
      seen = (name == "GetPluInfo" && k == 2 ? "I4:" : "I2:") + std::to_string(100 + k);
    } else if (type == "I4") {
      arg = Variant::I4(70000 + k);
      seen = "I4:" + std::to_string(70000 + k);
    } else if (type == "R8") {
      // Quarters and halves are exact in binary, so the values survive the bus unchanged and can
      // be compared for equality.
      arg = Variant::R8(k + 0.25);
      seen = "R8:" + FormatDouble(k + 0.25);
    } else if (type == "DATE") {
      arg = Variant::Date(45000.5 + k);
      // GetTaxRates takes plain doubles; the others a valid date-time record by value.
      seen = name == "GetTaxRates" ? "R8:" + FormatDouble(45000.5 + k)
                                   : "DT:" + FormatDouble(45000.5 + k) + "/0";
    } else if (type == "BSTR") {
      // Cyrillic text makes the code page visible: by value the record must hold Windows-1251
      // bytes, while the by-reference branch below expects its incoming text in the record as
      // UTF-8.
      const std::string text = "текст " + std::to_string(k);
      arg = Variant::Bstr(text);
      seen = "S:" + Utf8ToCp1251(text);
    } else if (type == "I2*") {
      arg = Variant::Ref(Variant::I2(static_cast<int16_t>(200 + k)));
      // The expected value comes from the same stub_protocol.h function that defines the stub's
      // answer, applied to the value sent, so a parameter that comes back untouched or from
      // another position fails the comparison.
      back = Variant::Ref(Variant::I2(stub::StubOutI2(static_cast<int16_t>(200 + k))));
      seen = "I2*:" + std::to_string(200 + k);
    } else if (type == "I4*") {
      arg = Variant::Ref(Variant::I4(80000 + k));
      back = Variant::Ref(Variant::I4(stub::StubOutI4(80000 + k)));
      seen = "I4*:" + std::to_string(80000 + k);
    } else if (type == "R8*") {
      arg = Variant::Ref(Variant::R8(k + 0.5));
      back = Variant::Ref(Variant::R8(stub::StubOutR8(k + 0.5)));
      seen = "R8*:" + FormatDouble(k + 0.5);
    } else if (type == "DATE*") {
      // The record starts as 0.0 / 0 whatever the caller holds; only its date comes back.
      arg = Variant::Ref(Variant::Date(123.25));
      back = Variant::Ref(Variant::Date(stub::kStubOutDate));
      seen = "DT*:0/0";
    } else if (type == "BSTR*") {
      const std::string before = "преди " + std::to_string(k);
      arg = Variant::Ref(Variant::Bstr(before));
      back = Variant::Ref(Variant::Bstr(Cp1251ToUtf8(stub::StubOutTextAnsi(name))));
      seen = "S*:" + before;
    } else {
      // ADD_FAILURE reports and carries on. An Empty argument is still added for the unknown type,
      // so later arguments keep their positions.
      ADD_FAILURE() << "unknown type " << type;
    }
    // An Empty back marks a by-value argument, which must come back as it was sent. This copy of
    // arg has to be taken before the next line moves it away.
    call.returned.push_back(back.type == VarType::Empty ? arg : back);
    call.args.push_back(std::move(arg));
    call.record += "|" + seen;
  }
  return call;
}

// Runs the server once without switches, expecting a clean exit, then creates the client by its
// ProgID and clears the call log, so that Recorded starts from nothing in each test. The library
// name is a constructor parameter so that MissingExports can run the same setup over another
// library.
class Forwarding : public ::testing::Test {
 protected:
  explicit Forwarding(const std::string& library = RECORDING_STUB_LIBRARY) : server_(library) {
    const ProgramRun run = server_.RunServer({});
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    client_ = DispatchClient::Create(kProgId);
    server_.ClearCallLog();
  }
  ~Forwarding() override {
    // The object is released by hand because the wait for the server's end comes next. Left to
    // member destruction, client_ would go only after this body, when the wait was already over.
    client_.reset();
    EXPECT_TRUE(server_.WaitForServerEnd());
  }

  // The recorded calls without the serving process's pid.
  std::vector<std::string> Recorded() const {
    std::vector<std::string> calls;
    // Cuts through the first bar only, so the bars between arguments stay: "812|ConvertText|I2:1"
    // becomes "ConvertText|I2:1". A line without a bar stays whole, because npos + 1 wraps to 0.
    for (const std::string& line : server_.CallLogLines())
      calls.push_back(line.substr(line.find('|') + 1));
    return calls;
  }

  ServerFolder server_;
  std::unique_ptr<DispatchClient> client_;
};

TEST_F(Forwarding, EveryMethodReachesItsExportWithArgumentsInOrderAndResultsBack) {
  for (const PublishedMember& member : kPublishedMembers) {
    if (!IsForwardedMethod(member)) continue;
    SCOPED_TRACE(member.name);
    PlannedCall call = Plan(member);
    // The log is emptied for each member, so the comparison below also proves that one Invoke
    // makes exactly one export call.
    server_.ClearCallLog();
    // Invoke writes the by-reference results into call.args itself, which is why the same vector
    // is compared with call.returned at the end.
    const Variant result = client_->Invoke(member.id, call.args);

    if (std::string(member.name) == "Disconnect") {
      // The calling client's object is live, so the shared link stays open.
      EXPECT_EQ(result, Variant::I4(0));
      EXPECT_TRUE(Recorded().empty());
      continue;
    }
    EXPECT_EQ(Recorded(), std::vector<std::string>{call.record});
    if (std::string(member.result) == "I4") {
      EXPECT_EQ(result, Variant::I4(stub::StubResult(member.name)));
    } else {
      EXPECT_EQ(result.type, VarType::Empty);
    }
    EXPECT_EQ(call.args, call.returned);
  }
}

TEST_F(Forwarding, MembersAreFoundByTheirPublishedNames) {
  // No filter here: the properties and the journal export must be found by name as well.
  for (const PublishedMember& member : kPublishedMembers) {
    EXPECT_EQ(client_->GetIdOfName(member.name), member.id) << member.name;
  }
}

TEST_F(Forwarding, PropertiesBelongToTheObjectAndConvertTextPassesEachPutOn) {
  EXPECT_EQ(client_->GetProperty(kConvertText), Variant::Bool(false));  // before any put
  EXPECT_EQ(client_->GetProperty(kEJPath), Variant::Bstr(""));

  client_->PutProperty(kConvertText, Variant::Bool(true));
  EXPECT_EQ(client_->GetProperty(kConvertText), Variant::Bool(true));
  client_->PutProperty(kConvertText, Variant::I4(0));  // converted to BOOL on the way
  EXPECT_EQ(client_->GetProperty(kConvertText), Variant::Bool(false));
  // True reaches the export as a 16-bit 1 and false as 0. The reads in between leave no record, so
  // two puts give exactly two lines.
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"ConvertText|I2:1", "ConvertText|I2:0"}));

  client_->PutProperty(kEJPath, Variant::Bstr("/var/журнал/EJ_"));
  EXPECT_EQ(client_->GetProperty(kEJPath), Variant::Bstr("/var/журнал/EJ_"));
  EXPECT_EQ(Recorded().size(), 2u);  // EJPath is the object's own
}

TEST_F(Forwarding, ArgumentThatDoesNotFitFailsTheCallBeforeTheExportRuns) {
  const int getPluInfo = client_->GetIdOfName("GetPluInfo");
  // The second parameter is published as I2, whose largest value is 32767. 40000 cannot be
  // converted, so the call fails as a whole; 25000 below fits and reaches the export widened, as
  // "I4:25000".
  std::vector<Variant> tooBig{Variant::I2(2), Variant::I4(40000),
                              Variant::Ref(Variant::NullBstr())};
  EXPECT_THROW(client_->Invoke(getPluInfo, tooBig), AutomationError);
  EXPECT_TRUE(Recorded().empty());

  std::vector<Variant> fits{Variant::I2(2), Variant::I4(25000), Variant::Ref(Variant::NullBstr())};
  EXPECT_EQ(client_->Invoke(getPluInfo, fits), Variant::I4(stub::StubResult("GetPluInfo")));
  EXPECT_EQ(Recorded(), std::vector<std::string>{"GetPluInfo|I2:2|I4:25000|S*:NULL"});
}

// Repeats the Forwarding setup over a library that loads but lacks the exports, so that the
// server's handling of a failed lookup can be seen apart from a failed load.
class MissingExports : public Forwarding {
 protected:
  MissingExports() : Forwarding(EXPORTLESS_STUB_LIBRARY) {}
};

TEST_F(MissingExports, MethodsAnswerTheLastErrorAndLeaveByReferenceValuesAlone) {
  for (const PublishedMember& member : kPublishedMembers) {
    if (!IsForwardedMethod(member)) continue;
    const std::string name = member.name;
    SCOPED_TRACE(name);
    PlannedCall call = Plan(member);
    // Copied before the call, since Invoke changes call.args in place.
    const std::vector<Variant> given = call.args;
    const Variant result = client_->Invoke(member.id, call.args);

    if (name == "GetErrorString") {
      EXPECT_EQ(result.type, VarType::Empty);
      // This member does write its second argument, the error text, so it leaves the loop before
      // the check that the arguments are unchanged.
      EXPECT_EQ(call.args[1].Utf8(), "Tovrinhost ERROR No:127");
      continue;
    }
    // Answers 0 rather than 127 because the client's own object is live, so the missing export is
    // not needed.
    if (name == "Disconnect") {
      EXPECT_EQ(result, Variant::I4(0));
    } else if (name == "GetStatus") {
      EXPECT_EQ(result.type, VarType::Empty);
    } else {
      EXPECT_EQ(result, Variant::I4(127));
    }
    EXPECT_EQ(call.args, given);  // GetStatus's out-text and GetDateTime's date included
  }
  // The object keeps the new value and the put raises no error, even though the library cannot be
  // told about it.
  client_->PutProperty(kConvertText, Variant::Bool(true));  // nothing to pass it to
  EXPECT_EQ(client_->GetProperty(kConvertText), Variant::Bool(true));
}

}  // namespace
}  // namespace tovrin::host::testing
