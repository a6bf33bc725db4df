// The generic dialog layer: declared controls, data exchange with its prompts, layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "console/ui/dialog_form.h"
#include "console/ui/field_format.h"
#include "console/ui/scripted_ui_services.h"

using namespace tovrin::ui;

namespace {

// These tests build a dialog from a declared list of controls and follow values between the dialog
// and its widgets. Opening and exchangeOut write kept values to the widgets; exchangeIn reads the
// widgets back and, at a field it refuses, shows a prompt through the services, focuses that field
// and returns false. Scripted services record the prompts and stand in for the user in modal runs.
// The ids leave a gap after kRadio because the group's buttons take 1020 to 1022.
enum : int {
  kText = 1001,
  kInt,
  kUInt,
  kNumber,
  kRanged,
  kCheck,
  kRadio = 1020,
  kList = 1030,
  kCombo,
  kIndex
};

// The radio group shares its id with its first button, and its value is a position among the
// buttons, so the initial 1 means "B", id 1021. The lists differ in what they keep: kList holds
// the entry's text, kIndex its position, where 2 is "EVEN". Order matters too: the exchange reads
// kText before the numeric fields.
ControlList SampleControls() {
  return {
      {kText, ControlKind::Text, "Име", "Б", 20},
      {kInt, ControlKind::Integer, "Номер", -5},
      {kUInt, ControlKind::Unsigned, "Количество", 7},
      {kNumber, ControlKind::Number, "Цена", 2.5},
      ControlSpec(kRanged, ControlKind::RangedInteger, "Ред", 1).withRange(1, 65535),
      {kCheck, ControlKind::Check, "Ресторант", true},
      ControlSpec(kRadio, ControlKind::RadioGroup, "Model", 1)
          .withChoices({{kRadio, "A"}, {kRadio + 1, "B"}, {kRadio + 2, "C"}})
          .inColumn(1),
      ControlSpec(kList, ControlKind::ListText, "Baudrate", "9600")
          .withEntries({"1200", "9600", "19200"})
          .inColumn(1),
      ControlSpec(kCombo, ControlKind::EditCombo, "Port", "COM2")
          .withEntries({"COM1", "COM2"})
          .inColumn(1),
      ControlSpec(kIndex, ControlKind::ListIndex, "Parity", 2)
          .withEntries({"NONE", "ODD", "EVEN"})
          .inColumn(1),
      {1, ControlKind::Button, "Изпълнение"},
      {2, ControlKind::Button, "Отказ"},
  };
}

// services is declared before dialog because dialog is constructed with it; members are built in
// that order and destroyed in reverse.
struct Form {
  ScriptedUiServices services;
  DialogForm dialog{services, "Проба"};
  Form() {
    dialog.addControls(SampleControls());
    dialog.show();  // opening shows the initial values
  }
  // Reads what the widget displays, not the value the dialog keeps. The cast is unchecked, so the
  // id must belong to a line edit.
  QString shown(int id) { return static_cast<QLineEdit*>(dialog.control(id))->text(); }
};

TEST(DialogFormTest, OpeningShowsInitialValuesInTheirNormalForm) {
  Form f;
  EXPECT_EQ(f.shown(kText), "Б");
  EXPECT_EQ(f.shown(kInt), "-5");
  EXPECT_EQ(f.shown(kUInt), "7");
  EXPECT_EQ(f.shown(kNumber), "2.5");
  EXPECT_EQ(static_cast<QComboBox*>(f.dialog.control(kList))->currentText(), "9600");
  EXPECT_EQ(static_cast<QComboBox*>(f.dialog.control(kCombo))->currentText(), "COM2");
  EXPECT_EQ(static_cast<QComboBox*>(f.dialog.control(kIndex))->currentIndex(), 2);
  // From here the values have been read back from the widgets, so the checks below cover the
  // return trip as well.
  ASSERT_TRUE(f.dialog.exchangeIn());
  EXPECT_TRUE(f.dialog.checked(kCheck));
  EXPECT_EQ(f.dialog.index(kRadio), 1);
  EXPECT_EQ(f.dialog.text(kList), "9600");
}

// A result check in its three states, round trip through the box; the user cannot
// change it.
TEST(DialogFormTest, ThreeStateResultCheck) {
  ScriptedUiServices services;
  DialogForm dialog{services, "Проба"};
  dialog.addControls(
      {ControlSpec(kCheck, ControlKind::Check, "Резервиран").withFlags(ReadOnly | ThreeState)});
  dialog.show();
  auto* box = static_cast<QCheckBox*>(dialog.control(kCheck));
  // Ignoring the mouse and refusing focus together close both ways a user could toggle the box.
  EXPECT_TRUE(box->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
  const std::pair<CheckState, Qt::CheckState> states[] = {
      {ThirdState, Qt::PartiallyChecked}, {Ticked, Qt::Checked}, {Clear, Qt::Unchecked}};
  for (const auto& [state, shown] : states) {
    dialog.setCheckState(kCheck, state);
    dialog.exchangeOut();
    EXPECT_EQ(box->checkState(), shown);
    // The kept value is made to differ from the box on purpose: Ticked becomes Clear, the other
    // two become Ticked. Only a real read from the box can then bring the state back.
    dialog.setCheckState(kCheck, Ticked == state ? Clear : Ticked);
    ASSERT_TRUE(dialog.exchangeIn());
    EXPECT_EQ(dialog.checkState(kCheck), state);
    // The third state counts as checked; only Clear gives false.
    EXPECT_EQ(dialog.checked(kCheck), state != Clear);
  }
}

TEST(DialogFormTest, RefusedFieldShowsPromptTakesFocusAndStopsTheExchange) {
  struct Case {
    int id;
    QString typed;
    QString prompt;  // empty: accepted
  };
  // The limits are those of 32-bit integers: 2147483648 is one past the signed maximum, while
  // -2147483648 and 4294967295 just fit, and surrounding spaces are accepted. The ranged field has
  // two prompts: "x" is no integer and gets the general one, while 0 and 65536 parse but miss 1 to
  // 65535 and get the one naming the limits.
  const Case cases[] = {
      {kInt, "12a", kPromptInteger},
      {kInt, "", kPromptInteger},
      {kInt, "2147483648", kPromptInteger},
      {kInt, " -2147483648 ", ""},
      {kUInt, "-1", kPromptPositiveInteger},
      {kUInt, "+3", kPromptPositiveInteger},
      {kUInt, "4294967295", ""},
      {kNumber, "2,5", kPromptNumber},
      {kNumber, "inf", kPromptNumber},
      {kNumber, "", kPromptNumber},
      {kNumber, "1e3", ""},
      {kRanged, "0", "Please enter an integer between 1 and 65535."},
      {kRanged, "65536", "Please enter an integer between 1 and 65535."},
      {kRanged, "x", kPromptInteger},
      {kRanged, "65535", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    Form f;
    // focusWidget reports the focus of the active window, so the dialog must be active for the
    // focus check below.
    QApplication::setActiveWindow(&f.dialog);
    // This sets only the kept value; the widget still shows -5 until something is typed. If kInt
    // is then refused, 99 must survive.
    f.dialog.setInteger(kInt, 99);  // a value later fields must not lose
    f.dialog.typeText(c.id, c.typed);
    f.dialog.typeText(kText, "ново");  // read before the failing field
    const bool taken = f.dialog.exchangeIn();
    EXPECT_EQ(taken, c.prompt.isEmpty());
    if (c.prompt.isEmpty()) {
      EXPECT_TRUE(f.services.boxes.empty());
    } else {
      // Exactly one box, since the exchange ends at the first refused field. The assert also
      // guards the indexing below.
      ASSERT_EQ(f.services.boxes.size(), 1u);
      EXPECT_EQ(f.services.boxes[0].text, c.prompt);
      EXPECT_EQ(f.services.boxes[0].icon, UiServices::Icon::Warning);
      EXPECT_EQ(QApplication::focusWidget(), f.dialog.control(c.id));
      if (c.id == kInt) {
        EXPECT_EQ(f.dialog.integer(kInt), 99) << "a refused field keeps its value";
      }
    }
    // Holds for refused cases too: fields read before the failing one keep their new values, with
    // no rollback.
    EXPECT_EQ(f.dialog.text(kText), "ново");
  }
}

TEST(DialogFormTest, ExchangeOutRewritesInputsInNormalForm) {
  Form f;
  f.dialog.typeText(kNumber, "2.50");
  // Spaces and leading zeros are accepted and the number is read as decimal, so exchangeOut writes
  // it back as 42.
  f.dialog.typeText(kInt, " 0042 ");
  ASSERT_TRUE(f.dialog.exchangeIn());
  f.dialog.exchangeOut();
  EXPECT_EQ(f.shown(kNumber), "2.5");
  EXPECT_EQ(f.shown(kInt), "42");
  f.dialog.setNumber(kNumber, 1.0);
  // -1 stands for no choice and must survive the trip out to the buttons and back.
  f.dialog.setIndex(kRadio, -1);
  f.dialog.exchangeOut();
  EXPECT_EQ(f.shown(kNumber), "1");
  ASSERT_TRUE(f.dialog.exchangeIn());
  EXPECT_EQ(f.dialog.index(kRadio), -1) << "no radio button chosen";
}

TEST(DialogFormTest, ListTextShowsTheFirstEntryBeginningWithTheValue) {
  Form f;
  // Matching goes by the start of the entry: "19" skips "1200" and "9600" and finds "19200". No
  // entry starts with "300", so the list ends up with nothing selected.
  f.dialog.setText(kList, "19");
  f.dialog.exchangeOut();
  EXPECT_EQ(static_cast<QComboBox*>(f.dialog.control(kList))->currentText(), "19200");
  f.dialog.setText(kList, "300");
  f.dialog.exchangeOut();
  EXPECT_EQ(static_cast<QComboBox*>(f.dialog.control(kList))->currentIndex(), -1);
}

// Records take a field's value as a whole number, decimal or text, and printer answers put
// whole numbers into fields; a kind with no such form is refused as a programming error.
TEST(DialogFormTest, PlainValuesAndWholeNumbersByKind) {
  Form f;
  f.dialog.setCheckState(kCheck, ThirdState);
  // The type counts as well as the number: integers, ticks and positions come out as int64_t,
  // decimals as double. The check set to its third state just above gives 1, like a ticked one.
  const std::pair<int, PlainValue> plain[] = {
      {kText, QString("Б")}, {kInt, int64_t{-5}},  {kUInt, int64_t{7}},      {kNumber, 2.5},
      {kCheck, int64_t{1}},  {kRadio, int64_t{1}}, {kList, QString("9600")}, {kIndex, int64_t{2}}};
  for (const auto& [id, expected] : plain) EXPECT_EQ(f.dialog.plainValue(id), expected) << id;

  f.dialog.setWhole(kText, -12);
  // The largest unsigned 32-bit value, which must pass through setWhole without being cut to a
  // signed int.
  f.dialog.setWhole(kUInt, 4294967295);
  f.dialog.setWhole(kNumber, 3);
  f.dialog.setWhole(kRanged, 65535);
  f.dialog.setWhole(kRadio, 2);
  EXPECT_EQ(f.dialog.text(kText), "-12");
  EXPECT_EQ(f.dialog.unsignedInt(kUInt), 4294967295u);
  EXPECT_EQ(f.dialog.number(kNumber), 3.0);
  EXPECT_EQ(f.dialog.integer(kRanged), 65535);
  EXPECT_EQ(f.dialog.index(kRadio), 2);
  // A check gives out a whole number through plainValue but does not take one through setWhole.
  EXPECT_THROW(f.dialog.setWhole(kCheck, 1), std::logic_error);
  EXPECT_THROW(f.dialog.setWhole(kCombo, 1), std::logic_error);
  EXPECT_THROW(f.dialog.plainValue(1), std::logic_error) << "a button keeps no value";
}

// Typing, choosing and the read-only state reach the controls whose kind takes them; the
// rest (a list without a field, a box, a radio button, a label) refuse as a programming error.
TEST(DialogFormTest, TypingChoosingAndReadOnlyOnlyWhereTheKindTakesThem) {
  Form f;
  // An edit combo takes text outside its entries; "COM9" is not in its list.
  f.dialog.typeText(kCombo, "COM9");
  // Entries are chosen by position from 0. kIndex then reads back the position, while kList reads
  // back the text at position 2, "19200".
  f.dialog.selectEntry(kIndex, 0);
  f.dialog.selectEntry(kList, 2);
  f.dialog.setControlReadOnly(kNumber, true);
  ASSERT_TRUE(f.dialog.exchangeIn());
  EXPECT_EQ(f.dialog.text(kCombo), "COM9");
  EXPECT_EQ(f.dialog.index(kIndex), 0);
  EXPECT_EQ(f.dialog.text(kList), "19200");
  EXPECT_TRUE(f.dialog.controlReadOnly(kNumber));
  EXPECT_FALSE(f.dialog.controlReadOnly(kCheck));
  // The braces turn the enumerators into int, because the list must have one element type and
  // kRadio + 1 is already an int.
  for (int id : {int{kList}, int{kCheck}, kRadio + 1})
    EXPECT_THROW(f.dialog.typeText(id, "1"), std::logic_error) << id;
  EXPECT_THROW(f.dialog.selectEntry(kText, 0), std::logic_error);
  EXPECT_THROW(f.dialog.setControlReadOnly(kCombo, true), std::logic_error);
  EXPECT_THROW(f.dialog.typeText(4242, "1"), std::logic_error) << "no such control";
}

TEST(DialogFormTest, ButtonsAndCaptionsByIdAndDefaultOkCancel) {
  Form f;
  int clicks = 0;
  f.dialog.onClicked(kCheck, [&] { ++clicks; });
  f.dialog.click(kCheck);
  EXPECT_EQ(clicks, 1);
  // Each radio button can be reached by its own id, here 1022, apart from the group.
  f.dialog.setCaption(kRadio + 2, "Ц");
  EXPECT_EQ(f.dialog.caption(kRadio + 2), "Ц");
  f.dialog.enableControl(kRadio + 2, false);
  EXPECT_FALSE(f.dialog.controlEnabled(kRadio + 2));
  // Hiding does not take a field out of the exchange: the bad text typed into it next still keeps
  // the dialog open.
  f.dialog.showControl(kInt, false);
  EXPECT_FALSE(f.dialog.controlShown(kInt));

  f.dialog.typeText(kInt, "bad");
  f.dialog.click(1);  // OK refuses and stays open
  EXPECT_TRUE(f.dialog.isVisible());
  f.dialog.typeText(kInt, "3");
  // No handler was set for button 1, so its default runs: read the fields, and close as accepted
  // only if all were taken.
  f.dialog.click(1);
  EXPECT_FALSE(f.dialog.isVisible());
  EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
}

TEST(DialogFormTest, ScriptedModalRunRecordsTitleAndAnswersTheScriptsResult) {
  ScriptedUiServices services;
  DialogForm dialog(services, "Настройки");
  dialog.addControls(SampleControls());
  // The script gets the running dialog as a plain QDialog and casts it back. One script serves one
  // run, so the second runModal finds none and is rejected.
  services.dialogScripts.push_back([](QDialog& d) { static_cast<DialogForm&>(d).click(1); });
  EXPECT_EQ(dialog.runModal(), QDialog::Accepted);
  EXPECT_EQ(dialog.runModal(), QDialog::Rejected) << "no script: the user pressed Escape";
  // The title is recorded for each run, with or without a script.
  EXPECT_EQ(services.dialogTitles, QStringList({"Настройки", "Настройки"}));
}

TEST(DialogFormTest, LabelsAreFullyVisible) {
  Form f;
  // Gives the dialog the size its layout asks for before label widths are compared.
  f.dialog.adjustSize();
  for (QLabel* label : f.dialog.findChildren<QLabel*>()) {
    SCOPED_TRACE(label->text().toStdString());
    // A label narrower than its size hint would have its text cut off.
    EXPECT_GE(label->width(), label->sizeHint().width());
  }
}

}  // namespace
