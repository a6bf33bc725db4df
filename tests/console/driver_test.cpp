// The automation client: every method reaches the member of its name with arguments the
// server's member table accepts; by-reference results come back; out-texts replace the
// caller's string; failures of the call itself are raised.
#include <gtest/gtest.h>

#include "automation/member_table.h"
#include "fake_dispatch_target.h"
#include "console/client/tovrin_iface_driver.h"

using tovrin::automation::AutomationErrc;
using tovrin::automation::AutomationError;
using tovrin::automation::ConvertTo;
using tovrin::automation::Variant;
using tovrin::automation::VarType;

namespace {

// A driver already attached to a recording fake. The test and the fake share the log, so it can
// still be read after the driver has let the fake go. No way to make a new object is passed here,
// and the end of the lost-server test relies on that.
struct Attached {
  std::shared_ptr<DispatchLog> log = std::make_shared<DispatchLog>();
  CTovrinIfaceDriver driver;
  Attached() { driver.AttachDispatch(std::make_unique<FakeDispatchTarget>(log)); }
};

// Each entry pairs a member name with one driver call. The loop looks up the id the call sent in
// the server's own table, so a wrong id, a wrong argument count or an argument the member cannot
// convert fails under the name of that method.
TEST(TovrinIfaceDriverTest, EveryMethodCallsItsMemberWithArgumentsTheMemberAccepts) {
  Attached a;
  CTovrinIfaceDriver& driver = a.driver;
  // These variables serve every call as by-reference targets, and some calls pass the same one
  // twice. That works because the fake has no answer set here and so writes nothing through them.
  int16_t i2 = 0;
  int32_t i4 = 0;
  double r8 = 0;
  tovrin::BSTR text = nullptr;
  const std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"Disconnect", [&] { driver.Disconnect(); }},
      {"DisplayClear", [&] { driver.DisplayClear(); }},
      {"DisplayText", [&] { driver.DisplayText(1, "x"); }},
      {"SetHeaderFooter", [&] { driver.SetHeaderFooter(1, "x"); }},
      {"AdvancePaper", [&] { driver.AdvancePaper(1, 1); }},
      {"CutPaper", [&] { driver.CutPaper(&i2); }},
      {"BeginFiscalBon", [&] { driver.BeginFiscalBon(1, "x", 1, 1, &i2, &i2); }},
      {"GetErrorString", [&] { driver.GetErrorString(1, &text); }},
      {"BeginNonFiscalBon", [&] { driver.BeginNonFiscalBon(&i2, &i2); }},
      {"EndNonFiscalBon", [&] { driver.EndNonFiscalBon(&i2); }},
      {"PrintNonFiscalText", [&] { driver.PrintNonFiscalText("x"); }},
      {"GetStatus", [&] { driver.GetStatus(&text); }},
      {"Sale", [&] { driver.Sale("x", "x", 1.0, 1.0, 1.0); }},
      {"GetTaxRates", [&] { driver.GetTaxRates(1.0, 1.0, &text); }},
      {"PrintFiscalText", [&] { driver.PrintFiscalText("x"); }},
      {"Total", [&] { driver.Total("x", "x", 1.0, &i2, &r8); }},
      {"SaleAndDisplay", [&] { driver.SaleAndDisplay("x", "x", 1.0, 1.0, 1.0); }},
      {"SubTotal", [&] { driver.SubTotal(1, 1, 1.0, &text); }},
      {"EndFiscalBon", [&] { driver.EndFiscalBon(&i2, &i2); }},
      {"PrintClientInfo", [&] { driver.PrintClientInfo("x", "x", "x", "x", "x", "x"); }},
      {"PrintCopyBon", [&] { driver.PrintCopyBon(1); }},
      {"SetDateTime", [&] { driver.SetDateTime(1.0); }},
      {"GetDateTime", [&] { driver.GetDateTime(&r8); }},
      {"DisplayDateTime", [&] { driver.DisplayDateTime(); }},
      {"GetFreeClosures", [&] { driver.GetFreeClosures(&i2, &i2); }},
      {"SetPrintOptions", [&] { driver.SetPrintOptions(1, 1, 1, 1); }},
      {"EnableAutoCutter", [&] { driver.EnableAutoCutter(1); }},
      {"EnableLogo", [&] { driver.EnableLogo(1); }},
      {"GetHeader", [&] { driver.GetHeader(1, &text); }},
      {"ServiceInputOutput", [&] { driver.ServiceInputOutput(1.0, &text); }},
      {"DayReport", [&] { driver.DayReport(1, 1, &text); }},
      {"DayPluReport", [&] { driver.DayPluReport(1, 1, &text); }},
      {"PrintDiagnosticInfo", [&] { driver.PrintDiagnosticInfo(); }},
      {"Fiscalise", [&] { driver.Fiscalise("x", &i2); }},
      {"PrintFiscalMemoryByDate", [&] { driver.PrintFiscalMemoryByDate(1.0, 1.0); }},
      {"PrintFiscalMemoryByNum", [&] { driver.PrintFiscalMemoryByNum(1, 1); }},
      {"PrintReportByNum", [&] { driver.PrintReportByNum(1, 1); }},
      {"PrintReportByDate", [&] { driver.PrintReportByDate(1.0, 1.0); }},
      {"GetPrnStatus", [&] { driver.GetPrnStatus(1, &text); }},
      {"GetFiscalClosureStatus", [&] { driver.GetFiscalClosureStatus(1, &text); }},
      {"ProgramTestArea", [&] { driver.ProgramTestArea(1, &i2, &i2); }},
      {"OpenDrawer", [&] { driver.OpenDrawer(1); }},
      {"GetDiagnosticInfo", [&] { driver.GetDiagnosticInfo(1, &text); }},
      {"SetCountrySerial", [&] { driver.SetCountrySerial(1, "x", "x", &text); }},
      {"SetTaxNumber", [&] { driver.SetTaxNumber("x", "x", &i2); }},
      {"GetTaxNumber", [&] { driver.GetTaxNumber(&text); }},
      {"ClerkReport", [&] { driver.ClerkReport(); }},
      {"PluReport", [&] { driver.PluReport(1, &text); }},
      {"SetClerkPassword", [&] { driver.SetClerkPassword(1, "x", "x"); }},
      {"SetClerkName", [&] { driver.SetClerkName(1, "x", "x"); }},
      {"GetBonInfo", [&] { driver.GetBonInfo(&text); }},
      {"TestPrinter", [&] { driver.TestPrinter(1, "x", &text); }},
      {"LoadLogo", [&] { driver.LoadLogo(1, "x"); }},
      {"GetCurrentTaxes", [&] { driver.GetCurrentTaxes(&text); }},
      {"GetCurrentSums", [&] { driver.GetCurrentSums(&text); }},
      {"GetLastClosure", [&] { driver.GetLastClosure(&text); }},
      {"GetDayInfo", [&] { driver.GetDayInfo(&text); }},
      {"GetClerkInfo", [&] { driver.GetClerkInfo(1, &text); }},
      {"GetDocNumber", [&] { driver.GetDocNumber(&text); }},
      {"GetFMInfo", [&] { driver.GetFMInfo(1, 1, 1, &text); }},
      {"DeletePlu", [&] { driver.DeletePlu(1, 1, 1, &text); }},
      {"GetPluInfo", [&] { driver.GetPluInfo(1, 1, &text); }},
      {"Connect", [&] { driver.Connect("x", 1, 1, 1, 1); }},
      {"VoidAll", [&] { driver.VoidAll(); }},
      {"GetConstants", [&] { driver.GetConstants(&text); }},
      {"PerReport", [&] { driver.PerReport(1); }},
      {"DisplayFreeData", [&] { driver.DisplayFreeData("x"); }},
      {"SetFonts", [&] { driver.SetFonts(1, 1); }},
      {"EKLStore", [&] { driver.EKLStore(1); }},
      {"WriteToFlash", [&] { driver.WriteToFlash(); }},
      {"LCDInit", [&] { driver.LCDInit(1, "x"); }},
      {"SetGlobalOptions", [&] { driver.SetGlobalOptions(1); }},
      {"GetVatAccount", [&] { driver.GetVatAccount(&text); }},
      {"SetVatAccount", [&] { driver.SetVatAccount(1.0, "x"); }},
      {"GetDeptInfo", [&] { driver.GetDeptInfo(1, &text); }},
      {"SetDeptData", [&] { driver.SetDeptData(1, "x", "x", 1.0, 1, 1, 1, 1, &text); }},
      {"SaleDept", [&] { driver.SaleDept(1, 1.0, 1.0, 1.0); }},
      {"SetPluData", [&] { driver.SetPluData(1, "x", 1.0, "x", "x", &text); }},
      {"SetPluDataEx",
       [&] { driver.SetPluDataEx(1, "x", 1.0, "x", "x", 1, 1.0, 1, 1, 1, 1, &text); }},
      {"SetTaxR", [&] { driver.SetTaxR("x", &i2); }},
      {"GetCurrentTaxR", [&] { driver.GetCurrentTaxR(&text); }},
      {"SetText", [&] { driver.SetText(1, "x"); }},
      {"GetText", [&] { driver.GetText(1, &text); }},
      {"SalePlu", [&] { driver.SalePlu(1, 1.0, 1.0, 1.0); }},
      {"ReadEJ", [&] { driver.ReadEJ(); }},
      {"PrintEKL", [&] { driver.PrintEKL(&i4); }},
  };
  // Member ids count from 1 and follow the order of this table, so id 1 is element 0 and id 68 is
  // element 67.
  const auto& members = tovrin::host::MemberInfos();
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    // Clearing before each call lets the size check below prove that one driver method makes
    // exactly one invocation, and keeps calls[0] the current one.
    a.log->calls.clear();
    call();
    ASSERT_EQ(a.log->calls.size(), 1u);
    const DispatchLog::Call& sent = a.log->calls[0];
    // The range is asserted rather than expected because the id is used as an index next. An id of
    // 0 or one past the table must end the test before it reads outside the vector.
    ASSERT_GE(sent.dispId, 1);
    ASSERT_LE(sent.dispId, static_cast<int>(members.size()));
    const auto& member = members[sent.dispId - 1];
    EXPECT_EQ(member.name, name);
    // The loop below indexes the member's parameters by the position of the sent argument, so
    // unequal counts have to stop the test here.
    ASSERT_EQ(sent.args.size(), member.params.size());
    for (size_t i = 0; i < sent.args.size(); ++i)
      EXPECT_NO_THROW(ConvertTo(sent.args[i], member.params[i])) << "argument " << i;
    // The next entry must start from a null string again, not from a pointer that has just been
    // freed.
    tovrin::FreeAutoString(text);
    text = nullptr;
  }
  // The loop checks only what is listed, so the count guards the list itself against a lost entry.
  // Adding a driver method means adding its entry above and raising this number.
  EXPECT_EQ(calls.size(), 86u);
}

TEST(TovrinIfaceDriverTest, ByReferenceResultsAndOutTextsComeBack) {
  Attached a;
  // Plays a server that fills in whatever it was given by reference, choosing the value by the
  // argument's type. By-value arguments are skipped, so the same answer serves all the calls in
  // this test.
  a.log->answer = [](int, std::vector<Variant>& args) {
    for (Variant& v : args) {
      if (!v.byRef) continue;
      if (v.type == VarType::I2) v.i2 = 7;
      // 70000 is above 32767, the largest 16-bit value, so a result narrowed on its way back would
      // not compare equal.
      if (v.type == VarType::I4) v.i4 = 70000;
      if (v.type == VarType::R8 || v.type == VarType::Date) v.r8 = 2.5;
      // The pointer is overwritten without freeing the string it held, so releasing the old text
      // is left to the code around the call.
      if (v.type == VarType::Bstr) *v.BstrRef() = tovrin::AllocAutoString("С,1");
    }
    return Variant::I4(0);
  };
  int16_t slip = 0;
  double change = 0;
  EXPECT_EQ(a.driver.Total("", "", 1.0, &slip, &change), 0);
  EXPECT_EQ(slip, 7);
  EXPECT_EQ(change, 2.5);
  int32_t receipt = 0;
  a.driver.PrintEKL(&receipt);
  EXPECT_EQ(receipt, 70000);
  double date = 0;
  a.driver.GetDateTime(&date);
  EXPECT_EQ(date, 2.5);
  // The C++ side takes a plain double, and only the type of the sent argument shows that it
  // travelled as a date. Both kinds keep their value in r8, so the value check alone would not
  // tell them apart.
  EXPECT_EQ(a.log->calls.back().args[0].type, VarType::Date);

  // The caller's string is replaced by the answer; the old one is freed (leak checkers
  // see it), and a null one goes out as null.
  tovrin::BSTR answer = tovrin::AllocAutoString("old");
  a.driver.GetStatus(&answer);
  EXPECT_EQ(tovrin::AutoStringToUtf8(answer), "С,1");
  tovrin::FreeAutoString(answer);
  answer = nullptr;
  // With no answer set the fake returns 0 and writes nothing, which gives the case of a callee
  // that leaves its out-text alone.
  a.log->answer = nullptr;
  a.driver.TestPrinter(90, "", &answer);
  EXPECT_TRUE(a.log->calls.back().args[2].IsNullBstr());
  EXPECT_EQ(answer, nullptr) << "a value the callee does not write comes back unchanged";
}

// The fake logs the value's boolean field as 1 or 0, so 5 has to show up as "put 2 1". The driver
// must therefore send the integer as a truth value and not as a number.
TEST(TovrinIfaceDriverTest, PropertiesArePutWithTheirTypes) {
  Attached a;
  a.driver.SetConvertText(5);
  a.driver.SetConvertText(0);
  EXPECT_EQ(a.log->events, (std::vector<std::string>{"put 2 1", "put 2 0"}));
}

TEST(TovrinIfaceDriverTest, ArticleNumberTravelsAs32BitsAndTheServerRefusesWhatDoesNotFit) {
  Attached a;
  // The id is 68 and the table counts from 0, hence the subtraction.
  const auto& member = tovrin::host::MemberInfos()[68 - 1];
  tovrin::BSTR answer = nullptr;
  a.driver.GetPluInfo(0, 25000, &answer);
  EXPECT_EQ(ConvertTo(a.log->calls.back().args[1], member.params[1]).i2, 25000);
  // 40000 does not fit 16 bits and would wrap to -25536 if it were cut. The driver passes it on
  // whole as 32 bits, and the conversion to the member's parameter type is what refuses it. 25000
  // above passes the same conversion.
  a.driver.GetPluInfo(0, 40000, &answer);
  EXPECT_EQ(a.log->calls.back().args[1].type, VarType::I4);
  EXPECT_THROW(ConvertTo(a.log->calls.back().args[1], member.params[1]), AutomationError);
}

TEST(TovrinIfaceDriverTest, CallsWithoutAnObjectRaiseNotAttached) {
  CTovrinIfaceDriver driver;
  // A try block is used instead of EXPECT_THROW because the error code matters too: NotAttached
  // must be distinguishable from a failure of the call itself.
  try {
    driver.DisplayClear();
    FAIL() << "no error raised";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.code(), AutomationErrc::NotAttached);
  }
  Attached a;
  a.driver.ReleaseDispatch();
  EXPECT_EQ(a.log->events.back(), "release");
  EXPECT_THROW(a.driver.SetConvertText(1), AutomationError);
}

// A lost server: the error says so in the user's words, the owner hears of it once, the
// dead object goes, and the next call makes a new one; other failures pass unchanged.
TEST(TovrinIfaceDriverTest, ALostServerIsReportedOnceAndTheNextCallMakesANewObject) {
  // One log serves all the fakes made in this test, so events from successive objects form a
  // single sequence.
  auto log = std::make_shared<DispatchLog>();
  int created = 0, lost = 0;
  bool creationFails = false;
  CTovrinIfaceDriver driver;
  // Counts the objects it makes and throws before counting when creation is set to fail. It also
  // builds the first object, so created is 1 right after AttachDispatch.
  auto make = [&] {
    if (creationFails) throw AutomationError(AutomationErrc::CreateFailed, "cannot create");
    ++created;
    return std::make_unique<FakeDispatchTarget>(log);
  };
  driver.AttachDispatch(make(), make);
  driver.SetServerLostHandler([&] { ++lost; });
  // Accepting any arguments lets the same lambda stand as the answer to a method call and be
  // called with none from onPut.
  const auto serverGone = [](auto&&...) -> Variant {
    throw AutomationError(AutomationErrc::ServerGone, "the server is gone: :1.15");
  };
  // Returns the text of the error a call raises and checks its code on the way. A call that raises
  // nothing gives "no error", which cannot match the expected text.
  const auto messageOf = [](const std::function<void()>& call) -> std::string {
    try {
      call();
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.code(), AutomationErrc::ServerGone);
      return e.what();
    }
    return "no error";
  };
  const std::string expected =
      "Сървърът за автоматизация Tovrinhost спря и връзката с принтера беше затворена заедно "
      "с него.\nИзберете Комуникация > Свързване, за да се свържете отново.";

  // A method and a property put both meet it.
  log->answer = serverGone;
  EXPECT_EQ(messageOf([&] { driver.DisplayClear(); }), expected);
  EXPECT_EQ(log->events.back(), "release");
  EXPECT_FALSE(driver.IsAttached());
  EXPECT_EQ(lost, 1);
  log->answer = nullptr;
  // The replacement is made by this call and not at the moment of loss: the driver was unattached
  // just before, and created goes from 1 to 2 only now.
  EXPECT_EQ(driver.DisplayClear(), 0);
  EXPECT_EQ(created, 2);
  // The hook runs after the put has been logged, so the second object is lost during a property
  // put, and the handler is told a second time.
  log->onPut = [&](int) { serverGone(); };
  EXPECT_EQ(messageOf([&] { driver.SetConvertText(1); }), expected);
  EXPECT_EQ(lost, 2);
  log->onPut = nullptr;

  // No new object to be had: said so, and tried again at the next call.
  creationFails = true;
  try {
    driver.DisplayClear();
    ADD_FAILURE() << "no error raised";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.code(), AutomationErrc::CreateFailed);
    EXPECT_STREQ(e.what(),
                 "Сървърът за автоматизация Tovrinhost спря и не може да бъде "
                 "стартиран отново.");
  }
  creationFails = false;
  // The failed attempt did not use up the driver's way of making objects. Once creation works
  // again, the next call, here a property put, brings the third object.
  driver.SetConvertText(1);
  EXPECT_EQ(created, 3);

  // Any other failure keeps the object and tells nobody.
  log->answer = [](int, std::vector<Variant>&) -> Variant {
    throw AutomationError(AutomationErrc::Overflow, "does not fit");
  };
  tovrin::BSTR answer = nullptr;
  EXPECT_THROW(driver.GetPluInfo(0, 40000, &answer), AutomationError);
  EXPECT_TRUE(driver.IsAttached());
  // Still 2: neither the failed creation nor the overflow counts as a lost server.
  EXPECT_EQ(lost, 2);

  // A released driver makes no new object.
  driver.ReleaseDispatch();
  // The answer is cleared so that the only thing left to make the call throw is the missing
  // object.
  log->answer = nullptr;
  EXPECT_THROW(driver.DisplayClear(), AutomationError);
  EXPECT_EQ(created, 3);

  // Without a way to make one, the dead object stays and each call says so again.
  Attached plain;
  plain.log->answer = serverGone;
  EXPECT_EQ(messageOf([&] { plain.driver.DisplayClear(); }), expected);
  EXPECT_EQ(messageOf([&] { plain.driver.DisplayClear(); }), expected);
  // Both calls reached the one fake under id 4, so the driver neither dropped it nor stopped
  // calling it after the first failure.
  EXPECT_EQ(plain.log->count(4), 2);
}

}  // namespace
