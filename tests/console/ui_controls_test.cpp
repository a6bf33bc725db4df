// The picker and progress kinds of the dialog layer, and the scripted and real question
// boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimeEdit>
#include <QTimer>

#include "console/ui/dialog_form.h"
#include "console/ui/qt_ui_services.h"
#include "console/ui/scripted_ui_services.h"

using namespace tovrin::ui;

namespace {

// The tests drive pickers and progress bars through a dialog that keeps each value apart from the
// widget showing it. Setters change the value, exchangeOut writes values to the widgets and
// exchangeIn reads them back, while showProgress updates one bar at once. The question box tests
// check that the scripted services take replies in order and record each box, then press buttons
// in real message boxes from a timer callback.
enum : int { kText = 1001, kDate, kTime, kProgress, kSteps, kShownDate };

// Members are built in declaration order, so services exists before dialog is constructed with it
// and is destroyed after it. Keep this order.
struct PickerForm {
  ScriptedUiServices services;
  DialogForm dialog{services, "Период"};
  PickerForm() {
    dialog.addControls({
        {kText, ControlKind::Text, "Име", "", 10},
        {kDate, ControlKind::DatePicker, "Начална дата", QDate(2026, 12, 17)},
        {kTime, ControlKind::TimePicker, "Час", QTime(13, 5, 9)},
        {kProgress, ControlKind::ProgressBar, "Ход"},
        ControlSpec(kSteps, ControlKind::ProgressBar, "Стъпки", 2).withRange(0, 5),
        ControlSpec(kShownDate, ControlKind::DatePicker, "Дата", QDate(2001, 2, 3))
            .withFlags(ReadOnly),
        {1, ControlKind::Button, "Изпълнение"},
    });
    // Tests read widget texts without calling exchangeOut first, so they rely on opening to put
    // the initial values there.
    dialog.show();
  }
  // The cast is unchecked: the id must belong to a date picker, here kDate or kShownDate.
  QDateEdit& dateEdit(int id) { return *static_cast<QDateEdit*>(dialog.control(id)); }
  QTimeEdit& timeEdit() { return *static_cast<QTimeEdit*>(dialog.control(kTime)); }
  QProgressBar& bar(int id) { return *static_cast<QProgressBar*>(dialog.control(id)); }
};

TEST(PickerControls, DateAndTimeExchangeInTheirLocaleFreeForms) {
  PickerForm f;
  // Day, month and two-digit year, so 17 December 2026 reads 17-12-26.
  EXPECT_EQ(f.dateEdit(kDate).text(), "17-12-26");
  EXPECT_TRUE(f.dateEdit(kDate).calendarPopup());
  EXPECT_EQ(f.timeEdit().text(), "13:05:09");
  EXPECT_EQ(f.timeEdit().buttonSymbols(), QAbstractSpinBox::UpDownArrows);

  // The user picks another date and steps the hour up with the arrow.
  f.dateEdit(kDate).setDate(QDate(2027, 1, 2));
  // stepBy acts on the current section, here the hour, so 13:05:09 becomes 14:05:09 with minutes
  // and seconds kept.
  f.timeEdit().stepBy(1);
  ASSERT_TRUE(f.dialog.exchangeIn());
  EXPECT_EQ(f.dialog.date(kDate), QDate(2027, 1, 2));
  EXPECT_EQ(f.dialog.time(kTime), QTime(14, 5, 9));

  f.dialog.setDate(kDate, QDate(2030, 6, 30));
  f.dialog.setTime(kTime, QTime(0, 0, 1));
  EXPECT_EQ(f.dateEdit(kDate).text(), "02-01-27") << "setters change the value only";
  f.dialog.exchangeOut();
  EXPECT_EQ(f.dateEdit(kDate).text(), "30-06-30");
  EXPECT_EQ(f.timeEdit().text(), "00:00:01");

  // A read-only picker shows its value and takes no input.
  EXPECT_EQ(f.dateEdit(kShownDate).text(), "03-02-01");
  EXPECT_TRUE(f.dateEdit(kShownDate).isReadOnly());
  // The policy is a set of bits, so this checks only that the Tab key cannot reach the picker.
  EXPECT_FALSE(f.dateEdit(kShownDate).focusPolicy() & Qt::TabFocus);

  // Access by the wrong kind throws: kText holds no date, and kDate takes no time.
  EXPECT_THROW(f.dialog.date(kText), std::logic_error);
  EXPECT_THROW(f.dialog.setTime(kDate, QTime(1, 0)), std::logic_error);
}

TEST(PickerControls, ADateWithoutInitialValueIsTheFirstOfTheCentury) {
  ScriptedUiServices services;
  DialogForm dialog(services);
  dialog.addControls({{kDate, ControlKind::DatePicker, "Дата"}, {kTime, ControlKind::TimePicker}});
  // The default is a valid date, not Qt's null QDate. The dialog is not shown here, so both
  // defaults come from the kept values.
  EXPECT_EQ(dialog.date(kDate), QDate(2000, 1, 1));
  EXPECT_EQ(dialog.time(kTime), QTime(0, 0));
}

TEST(ProgressControl, RangeClampingAndImmediateShowing) {
  PickerForm f;
  // kProgress was declared without a range and gets 0 to 100; kSteps has its own, 0 to 5.
  EXPECT_EQ(f.bar(kProgress).minimum(), 0);
  EXPECT_EQ(f.bar(kProgress).maximum(), 100);
  EXPECT_EQ(f.bar(kSteps).maximum(), 5);
  EXPECT_EQ(f.bar(kSteps).value(), 2);

  // 150 lies above the maximum of 100, so after exchangeOut both the bar and the kept value are
  // 100.
  f.dialog.setProgress(kProgress, 150);
  f.dialog.exchangeOut();
  EXPECT_EQ(f.bar(kProgress).value(), 100);
  EXPECT_EQ(f.dialog.progress(kProgress), 100) << "the member follows what the bar shows";

  // While a job runs, showing progress leaves what the user typed alone.
  f.dialog.typeText(kText, "пише");
  // The typed text has not been read in, so a full exchangeOut here would replace it with the kept
  // empty value. showProgress touches the bar alone.
  f.dialog.showProgress(kSteps, 4);
  EXPECT_EQ(f.bar(kSteps).value(), 4);
  EXPECT_EQ(static_cast<QLineEdit*>(f.dialog.control(kText))->text(), "пише");

  // The range is widened first, because 9 would not fit in the earlier 0 to 5.
  f.dialog.setProgressRange(kSteps, 0, 10);
  f.dialog.showProgress(kSteps, 9);
  EXPECT_EQ(f.bar(kSteps).value(), 9);
  EXPECT_FALSE(f.bar(kSteps).focusPolicy() & Qt::TabFocus);
  EXPECT_THROW(f.dialog.setProgress(kDate, 1), std::logic_error);
}

TEST(QuestionBoxes, ScriptedAnswersInOrderAndRecordsWhatWasAsked) {
  ScriptedUiServices ui;
  // Three replies serve five questions, so the last two fall back to the first button: Abort, then
  // Yes.
  ui.replies = {UiServices::Reply::Retry, UiServices::Reply::Ignore, UiServices::Reply::No};
  EXPECT_EQ(ui.askAbortRetryIgnore("Грешка 1"), UiServices::Reply::Retry);
  EXPECT_EQ(ui.askAbortRetryIgnore("Грешка 2"), UiServices::Reply::Ignore);
  EXPECT_FALSE(ui.askYesNo("Замяна?"));
  // With the queue empty the first button answers.
  EXPECT_EQ(ui.askAbortRetryIgnore("Грешка 3"), UiServices::Reply::Abort);
  EXPECT_TRUE(ui.askYesNo("Замяна?"));

  ASSERT_EQ(ui.boxes.size(), 5u);
  EXPECT_EQ(ui.boxTexts(), QStringList({"Грешка 1", "Грешка 2", "Замяна?", "Грешка 3", "Замяна?"}));
  EXPECT_EQ(ui.boxes[0].icon, UiServices::Icon::Warning);
  EXPECT_EQ(ui.boxes[0].buttons, UiServices::Buttons::AbortRetryIgnore);
  EXPECT_EQ(ui.boxes[2].icon, UiServices::Icon::Question);
  EXPECT_EQ(ui.boxes[2].buttons, UiServices::Buttons::YesNo);
}

// The real boxes: the button the user presses is the answer.
TEST(QuestionBoxes, RealBoxAnswersThePressedButton) {
  // yesNo selects which question is asked, since the two calls differ in return type and button
  // set.
  struct Case {
    QMessageBox::StandardButton pressed;
    UiServices::Reply expected;
    bool yesNo;
  };
  const Case cases[] = {
      {QMessageBox::Abort, UiServices::Reply::Abort, false},
      {QMessageBox::Retry, UiServices::Reply::Retry, false},
      {QMessageBox::Ignore, UiServices::Reply::Ignore, false},
      {QMessageBox::Yes, UiServices::Reply::Yes, true},
      {QMessageBox::No, UiServices::Reply::No, true},
  };
  QtUiServices ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pressed));
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    int buttonCount = 0;
    // The ask call blocks in the box's own event loop, so the press is scheduled beforehand and
    // runs once that loop is turning and the box is the active modal widget. The locals captured
    // by reference are still alive then.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      // Icon and button count are copied before the click, because the click ends the box.
      shownIcon = box->icon();
      buttonCount = static_cast<int>(box->buttons().size());
      box->button(c.pressed)->click();
    });
    if (c.yesNo) {
      // askYesNo answers with a bool, so the expected reply is turned into one: Yes gives true, No
      // gives false.
      EXPECT_EQ(ui.askYesNo("?"), c.expected == UiServices::Reply::Yes);
      EXPECT_EQ(shownIcon, QMessageBox::Question);
      EXPECT_EQ(buttonCount, 2);
    } else {
      EXPECT_EQ(ui.askAbortRetryIgnore("!"), c.expected);
      EXPECT_EQ(shownIcon, QMessageBox::Warning);
      EXPECT_EQ(buttonCount, 3);
    }
  }
}

}  // namespace
