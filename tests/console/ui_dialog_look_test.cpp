// How every form looks and behaves on opening: read-only fields, the first focus, the
// title's width, the window's buttons, labels above fields and framed groups, and the
// layout rules, each shown caught on a form that breaks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QProgressBar>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QTextEdit>

#include "console/ui/dialog_form.h"
#include "console/ui/layout_check.h"
#include "console/ui/layout_rules.h"
#include "console/ui/message_box.h"
#include "console/ui/scripted_ui_services.h"

using namespace tovrin::ui;

namespace {

// The gap after kRadio is needed because each choice of a radio group has an id of its own: three
// choices take 1020 to 1022, still below kGroup at 1030.
enum : int { kOut = 1001, kIn, kOther, kRadio = 1020, kGroup = 1030, kInside, kBelow };

// A form of the given controls, open and laid out.
struct OpenForm {
  // Opens the form in the order the checks need: controls first, then show, then the event loop,
  // so that geometry and focus are settled when a test reads them.
  explicit OpenForm(const ControlList& controls) {
    dialog.addControls(controls);
    dialog.show();
    QApplication::processEvents();  // frames lay out their insides
  }
  // Must stay above dialog: members are built in declaration order and destroyed in reverse, so
  // the services exist before the dialog receives them and outlive it.
  ScriptedUiServices services;
  DialogForm dialog{services, "Проба"};
};

// The read-only look is a field background equal to the dialog's window colour. The second half
// swaps the roles of the two fields, so a look applied only when the controls are created would
// fail.
TEST(DialogLook, ReadOnlyFieldsLookReadOnlyAndLeaveTheTabChain) {
  ScriptedUiServices services;
  DialogForm dialog(services, "Проба");
  dialog.addControls({
      ControlSpec(kOut, ControlKind::Text, "Отговор").withFlags(ReadOnly),
      {kIn, ControlKind::Integer, "Номер"},
      {1, ControlKind::Button, "Изпълнение"},
  });
  dialog.show();
  QWidget* out = dialog.control(kOut);
  QWidget* in = dialog.control(kIn);
  const QColor window = dialog.palette().color(QPalette::Window);
  EXPECT_EQ(out->palette().color(QPalette::Base), window);
  EXPECT_NE(in->palette().color(QPalette::Base), window);
  EXPECT_FALSE(out->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(in->focusPolicy() & Qt::TabFocus);

  // A field that changes role takes the other look.
  dialog.setControlReadOnly(kOut, false);
  dialog.setControlReadOnly(kIn, true);
  EXPECT_FALSE(dialog.controlReadOnly(kOut));
  EXPECT_TRUE(dialog.controlReadOnly(kIn));
  // A fresh QLineEdit supplies the application's default background, so the field must return to
  // the normal input look and not merely to some colour other than the window's.
  EXPECT_EQ(out->palette().color(QPalette::Base), QLineEdit().palette().color(QPalette::Base));
  EXPECT_TRUE(out->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(in->palette().color(QPalette::Base), window);
  // Control 1 is a button, which has no read-only state to set; asking for one throws instead of
  // being ignored.
  EXPECT_THROW(dialog.setControlReadOnly(1, true), std::logic_error);
}

TEST(DialogLook, FocusStartsOnTheFirstInputElseOnTheDefaultButton) {
  struct Case {
    const char* name;
    ControlList controls;
    // Id of the control expected to hold the focus. For a radio group it is the id of one button:
    // an initial value of 2 means the choice at index 2, kRadio + 2, while -1 means no choice and
    // falls back to kRadio.
    int focused;
  };
  const ControlSpec out = ControlSpec(kOut, ControlKind::Text, "Данни").withFlags(ReadOnly);
  const ControlSpec cancel{2, ControlKind::Button, "Отказ"};
  const ControlSpec execute{1, ControlKind::Button, "Изпълнение"};
  const Case cases[] = {
      {"output before input", {out, {kIn, ControlKind::Text, "Текст"}, cancel, execute}, kIn},
      {"outputs only", {out, cancel, execute}, 1},
      {"hidden and disabled inputs pass",
       {ControlSpec(kIn, ControlKind::Text, "А").withFlags(Hidden),
        ControlSpec(kOther, ControlKind::Check, "Б").withFlags(Disabled),
        {kRadio, ControlKind::Integer, "В"},
        execute},
       kRadio},
      {"radio group: the chosen button",
       {ControlSpec(kRadio, ControlKind::RadioGroup, "Модел", 2)
            .withChoices({{kRadio, "A"}, {kRadio + 1, "B"}, {kRadio + 2, "C"}}),
        execute},
       kRadio + 2},
      {"radio group without a choice: its first button",
       {ControlSpec(kRadio, ControlKind::RadioGroup, "Модел", -1)
            .withChoices({{kRadio, "A"}, {kRadio + 1, "B"}}),
        execute},
       kRadio},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenForm form(c.controls);
    // QWidget::focusWidget gives the dialog's own focus child even when its window is not the
    // active one, so the result does not depend on the desktop activating the window.
    EXPECT_EQ(form.dialog.focusWidget(), form.dialog.control(c.focused));
  }
}

// The caption is far longer than the single OK button needs, so it is the title and not the
// content that sets the width here.
TEST(DialogLook, FixedSizeAtLeastAsWideAsTheTitleWithoutMinimiseOrMaximise) {
  ScriptedUiServices services;
  DialogForm dialog(services, "Печат на свободен нефискален текст");
  dialog.addControls({{1, ControlKind::Button, "OK"}});
  dialog.show();
  const int first = dialog.titleWidth();
  // Strictly greater: the title width has to count more than the text's own advance, or the
  // caption would have no room beside the window's frame and button.
  EXPECT_GT(first, dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()));
  EXPECT_GE(dialog.width(), first);
  // Qt has no single fixed-size property to read; equal minimum and maximum sizes are what keep
  // the user from resizing the window.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed size";
  const Qt::WindowFlags flags = dialog.windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

  // A title set while opening widens the dialog too.
  dialog.setWindowTitle("Печат на свободен нефискален текст и още един доста дълъг текст");
  QApplication::processEvents();
  // Pending layout events are handled first, then the dialog is resized to its new hint. The check
  // against the old value in first shows that the title width was measured again.
  dialog.adjustSize();
  EXPECT_GT(dialog.titleWidth(), first);
  EXPECT_GE(dialog.width(), dialog.titleWidth());
}

// Covers two placements: a label with an id of its own set above its field, and a label flagged
// GroupBox that becomes a frame and takes the controls after it as children until one flagged
// NewBand.
TEST(DialogLook, LabelAboveAndFramedGroups) {
  ScriptedUiServices services;
  DialogForm dialog(services, "Проба");
  dialog.addControls({
      ControlSpec(kIn, ControlKind::Text, "Дан.група 1")
          .withLabelId(kIn + 100)
          .withFlags(LabelAbove),
      ControlSpec(kGroup, ControlKind::Label, "Данни").withFlags(GroupBox | NewBand),
      ControlSpec(kInside, ControlKind::Unsigned, "Бонове").withFlags(ReadOnly),
      ControlSpec(kBelow, ControlKind::Text, "Отговор").withFlags(NewBand),
      {1, ControlKind::Button, "Изпълнение"},
  });
  dialog.show();
  QWidget* label = dialog.control(kIn + 100);
  QWidget* field = dialog.control(kIn);
  // Geometry is relative to the parent and y grows downwards, so the label's last row of pixels
  // may not lie below the field's first.
  EXPECT_LE(label->geometry().bottom(), field->geometry().top());
  EXPECT_EQ(label->x(), field->x());

  // The cast gives null when the control is not a group box, and the assertion then ends the test
  // before group is dereferenced.
  auto* group = qobject_cast<QGroupBox*>(dialog.control(kGroup));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), "Данни");
  EXPECT_EQ(dialog.control(kInside)->parentWidget(), group);
  EXPECT_NE(dialog.control(kBelow)->parentWidget(), group) << "a new band closes the group";
  dialog.setCaption(kGroup, "Резултат");
  EXPECT_EQ(dialog.caption(kGroup), "Резултат");
}

// One form that uses every kind of placement the rules govern; each broken fixture below
// starts from a part of it and breaks one rule, by its declaration or afterwards.
enum : int {
  // This run ends at 1110, and the label id stands apart at 1201. EvenForm also uses kRadio and
  // kOther from the first enum, so new ids must not meet those either.
  kA = 1101,
  kB,
  kC,
  kFile,
  kChoose,
  kLong,
  kBar,
  kHeading,
  kFrame,
  kInner,
  kLabelB = 1201
};

const ControlSpec kExecute{1, ControlKind::Button, "Изпълнение"};

// The last number of a text field is its length in characters, and the fixtures rely on it: kA
// holds 42, kC only 8, and kLong 200, more than is shown at once. Changing a length or a flag here
// can make a fixture stop breaking its rule.
ControlList EvenForm() {
  return {
      {kA, ControlKind::Text, "Номер", {}, 42},
      ControlSpec(kB, ControlKind::Unsigned, "Парола", 0u).withLabelId(kLabelB),
      {kFile, ControlKind::Text, "Име на файл", {}, 36},
      ControlSpec(kChoose, ControlKind::Button, "Избор").withFlags(InColumn | SameRow),
      ControlSpec(kRadio, ControlKind::RadioGroup, "Отчет", 0)
          .withChoices({{kRadio, "Първи"}, {kRadio + 1, "Втори"}})
          .inColumn(1),
      ControlSpec(kOther, ControlKind::Check, "Печат", false).inColumn(1),
      // More digits than a field shows at once: it shows what fits and scrolls.
      ControlSpec(kLong, ControlKind::Text, "Ред", {}, 200)
          .withFlags(NewBand | LabelAbove | Digits),
      ControlSpec(kFrame, ControlKind::Label, "Данни").withFlags(NewBand | GroupBox),
      ControlSpec(kC, ControlKind::Text, "Фиск. бонове", {}, 8).withFlags(ReadOnly),
      ControlSpec(kBar, ControlKind::ProgressBar, "").withFlags(NewBand),
      kExecute,
  };
}

// Reports each fault as a test failure with its rule and place, so it suits only forms expected to
// be even. A fixture broken on purpose has to call CheckLayoutRules itself, or being caught would
// fail the test.
std::vector<LayoutRule> RulesBroken(const DialogForm& dialog) {
  std::vector<LayoutRule> rules;
  for (const LayoutFault& fault : CheckLayoutRules(dialog)) {
    ADD_FAILURE() << RuleName(fault.rule) << ": " << fault.where.toStdString();
    rules.push_back(fault.rule);
  }
  return rules;
}

TEST(LayoutRules, AnEvenFormBreaksNone) {
  OpenForm form(EvenForm());
  EXPECT_TRUE(RulesBroken(form.dialog).empty());
}

// Proves that the rules can fail. Fixtures built on base are checked even first and then broken on
// the open form; those with a null breakIt are uneven from their declaration.
TEST(LayoutRules, EachBrokenFixtureIsCaught) {
  struct Fixture {
    const char* name;
    LayoutRule rule;
    ControlList controls;
    std::function<void(DialogForm&)> breakIt;  // after opening; none: the declaration breaks it
  };
  const ControlList base = EvenForm();
  // Narrowing starts from the width the form itself gave the field, so it holds for whatever font
  // is in use: two pixels a letter over 42 letters takes 84 pixels off, while taking off just 2
  // leaves the letters their room but not the cursor.
  const Fixture fixtures[] = {
      {"a field beside a longer label than its column's", LayoutRule::LabelColumn, base,
       [](DialogForm& d) { d.control(kLabelB)->setMinimumWidth(300); }},
      {"a printer line in a box too narrow for it", LayoutRule::FieldWidth, base,
       [](DialogForm& d) { d.control(kA)->setFixedWidth(120); }},
      {"a printer line two pixels a letter short of the widest capitals", LayoutRule::FieldWidth,
       base, [](DialogForm& d) { d.control(kA)->setFixedWidth(d.control(kA)->width() - 42 * 2); }},
      {"a printer line with no room left for the cursor after it", LayoutRule::FieldWidth, base,
       [](DialogForm& d) { d.control(kA)->setFixedWidth(d.control(kA)->width() - 2); }},
      {"a short field stretched across its column", LayoutRule::FieldWidth, base,
       [](DialogForm& d) { d.control(kC)->setFixedWidth(320); }},
      {"a long row cut short of what a field shows at once", LayoutRule::FieldWidth, base,
       [](DialogForm& d) { d.control(kLong)->setFixedWidth(d.control(kLong)->width() - 40); }},
      {"a bare heading over a group",
       LayoutRule::BareHeading,
       {{kA, ControlKind::Text, "Номер"},
        ControlSpec(kHeading, ControlKind::Label, "Данни").withFlags(NewBand),
        ControlSpec(kC, ControlKind::Text, "Код").withFlags(ReadOnly),
        kExecute},
       nullptr},
      {"a frame inside a frame",
       LayoutRule::NestedFrame,
       {ControlSpec(kFrame, ControlKind::Label, "Данни").withFlags(NewBand | GroupBox),
        ControlSpec(kInner, ControlKind::Label, "Още").withFlags(GroupBox),
        {kC, ControlKind::Text, "Код"},
        kExecute},
       nullptr},
      {"a field hidden past the frame, its label left standing", LayoutRule::LabelFollowsField,
       base, [](DialogForm& d) { d.control(kB)->hide(); }},
      {"a hidden row that keeps its room", LayoutRule::Gap, base,
       [](DialogForm& d) {
         // sizePolicy returns a copy, so the changed policy must be set back. The field and its
         // label both need it for the whole row to keep its height.
         for (int id : {kB, kLabelB}) {
           QSizePolicy policy = d.control(id)->sizePolicy();
           policy.setRetainSizeWhenHidden(true);
           d.control(id)->setSizePolicy(policy);
         }
         // The row is hidden through the dialog, unlike the direct hide() of the fixture above,
         // which leaves the label standing and breaks a different rule.
         d.showControl(kB, false);
       }},
      {"a box stretched around two radio buttons", LayoutRule::Stretched, base,
       [](DialogForm& d) { d.control(kRadio)->parentWidget()->setFixedHeight(220); }},
      {"a file button on a row of its own under its field",
       LayoutRule::FileChoiceBeside,
       {{kFile, ControlKind::Text, "Име на файл", {}, 36},
        ControlSpec(kChoose, ControlKind::Button, "Избор").withFlags(InColumn),
        kExecute},
       nullptr},
      {"Tab jumping back up", LayoutRule::TabOrder, base,
       [](DialogForm& d) { QWidget::setTabOrder(d.control(kFile), d.control(kA)); }},
      {"an empty progress bar with the input look", LayoutRule::ProgressLook, base,
       [](DialogForm& d) { d.control(kBar)->setPalette(d.palette()); }},
      {"a long row shown whole, wider than the screen", LayoutRule::ScreenSize, base,
       [](DialogForm& d) { d.control(kLong)->setFixedWidth(kSmallestScreen.width()); }},
      {"a bar as tall as the screen under the form", LayoutRule::ScreenSize, base,
       [](DialogForm& d) { d.control(kBar)->setFixedHeight(kSmallestScreen.height()); }},
  };
  for (const Fixture& fixture : fixtures) {
    SCOPED_TRACE(fixture.name);
    // A new form for each fixture keeps one breakage from leaking into the next.
    OpenForm form(fixture.controls);
    DialogForm& dialog = form.dialog;
    if (fixture.breakIt) {
      // Without this check a fixture could pass on a fault that was there before breakIt ran. A
      // failure here ends the whole test, so later fixtures are not tried.
      ASSERT_TRUE(CheckLayoutRules(dialog).empty()) << "even before it was broken";
      fixture.breakIt(dialog);
      // Size and visibility changes only schedule a new layout; it is forced here so that the
      // rules measure the broken geometry and not the old one.
      dialog.layout()->activate();
      QApplication::processEvents();
    }
    std::vector<LayoutRule> caught;
    for (const LayoutFault& fault : CheckLayoutRules(dialog)) caught.push_back(fault.rule);
    // Only the expected rule has to be among those caught, since one change can break several: a
    // row as wide as the screen may also upset its neighbours.
    EXPECT_NE(std::find(caught.begin(), caught.end(), fixture.rule), caught.end())
        << "not caught as " << RuleName(fixture.rule);
  }
}

// A message box fits the smallest screen whole, whatever its text. Qt sizes its box by the
// screen it stands on: on a 1024-px one as wide as the screen for a long path, and as tall
// as the text for many lines. Such a text stands in a view that wraps it and scrolls.
TEST(MessageBoxLook, FitsTheSmallestScreenWithAnyText) {
  // The 200 letters have no space among them, so wrapping at word ends alone could not make this
  // path fit.
  const QString path = "/home/operator/" + QString(200, QChar(u'л')) + "/лого.bmp";
  QString lines;
  for (int line = 1; line <= 80; ++line) lines += QStringLiteral("Ред %1: грешка\n").arg(line);
  struct Case {
    const char* name;
    QString text;
    // Whether the text is expected in the scrolling view; false means textView() gives null and
    // Qt's own label shows it.
    bool inView;
  };
  const Case cases[] = {
      {"a short text, in Qt's own label", "Can't open the file!", false},
      {"a long path, wrapped within the word",
       QStringLiteral("The file \"%1\" already exists.\nDo you want to replace it?").arg(path),
       true},
      {"many lines, scrolled", lines, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBox box(QMessageBox::Warning, "Tovrinbench", c.text, QMessageBox::Yes | QMessageBox::No);
    box.show();
    QApplication::processEvents();
    EXPECT_TRUE(FitsSmallestScreen(box))
        << OnScreenSize(box).width() << " x " << OnScreenSize(box).height();
    const QTextEdit* view = box.textView();
    // Checks both directions: a short text must not get a view, and a long one must. Past the next
    // line the view is known to exist.
    ASSERT_EQ(view != nullptr, c.inView);
    if (!view) continue;
    // Wrapping must be display only: the text comes back unchanged, with no line breaks added to
    // the path and the last newline of the 80 lines kept.
    EXPECT_EQ(view->toPlainText(), c.text);
    EXPECT_TRUE(view->isVisibleTo(&box));
    // idealWidth is the width the laid-out text really uses; if it exceeded the viewport, line
    // ends would lie out of sight.
    EXPECT_LE(view->document()->idealWidth(), view->viewport()->width()) << "cut at the right";
  }
}

}  // namespace
