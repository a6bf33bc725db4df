// How every form looks and behaves on opening: read-only fields, the first focus, the
// title's width, the window's buttons, labels above fields and framed groups.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>

#include "console/ui/dialog_form.h"
#include "console/ui/scripted_ui_services.h"

using namespace tovrin::ui;

namespace {

enum : int { kOut = 1001, kIn, kOther, kRadio = 1020, kGroup = 1030, kInside, kBelow };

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
  EXPECT_EQ(out->palette().color(QPalette::Base), QLineEdit().palette().color(QPalette::Base));
  EXPECT_TRUE(out->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(in->palette().color(QPalette::Base), window);
  EXPECT_THROW(dialog.setControlReadOnly(1, true), std::logic_error);
}

TEST(DialogLook, FocusStartsOnTheFirstInputElseOnTheDefaultButton) {
  struct Case {
    const char* name;
    ControlList controls;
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
        {kRadio, ControlKind::Integer, "В"}, execute},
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
    ScriptedUiServices services;
    DialogForm dialog(services, "Проба");
    dialog.addControls(c.controls);
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), dialog.control(c.focused));
  }
}

TEST(DialogLook, FixedSizeAtLeastAsWideAsTheTitleWithoutMinimiseOrMaximise) {
  ScriptedUiServices services;
  DialogForm dialog(services, "Печат на свободен нефискален текст");
  dialog.addControls({{1, ControlKind::Button, "OK"}});
  dialog.show();
  const int first = dialog.titleWidth();
  EXPECT_GT(first, dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()));
  EXPECT_GE(dialog.width(), first);
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed size";
  const Qt::WindowFlags flags = dialog.windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

  // A title set while opening widens the dialog too.
  dialog.setWindowTitle("Печат на свободен нефискален текст и още един доста дълъг текст");
  QApplication::processEvents();
  dialog.adjustSize();
  EXPECT_GT(dialog.titleWidth(), first);
  EXPECT_GE(dialog.width(), dialog.titleWidth());
}

TEST(DialogLook, LabelAboveAndFramedGroups) {
  ScriptedUiServices services;
  DialogForm dialog(services, "Проба");
  dialog.addControls({
      ControlSpec(kIn, ControlKind::Text, "Дан.група 1").withLabelId(kIn + 100).withFlags(LabelAbove),
      ControlSpec(kGroup, ControlKind::Label, "Данни").withFlags(GroupBox | NewBand),
      ControlSpec(kInside, ControlKind::Unsigned, "Бонове").withFlags(ReadOnly),
      ControlSpec(kBelow, ControlKind::Text, "Отговор").withFlags(NewBand),
      {1, ControlKind::Button, "Изпълнение"},
  });
  dialog.show();
  QWidget* label = dialog.control(kIn + 100);
  QWidget* field = dialog.control(kIn);
  EXPECT_LE(label->geometry().bottom(), field->geometry().top());
  EXPECT_EQ(label->x(), field->x());

  auto* group = qobject_cast<QGroupBox*>(dialog.control(kGroup));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), "Данни");
  EXPECT_EQ(dialog.control(kInside)->parentWidget(), group);
  EXPECT_NE(dialog.control(kBelow)->parentWidget(), group) << "a new band closes the group";
  dialog.setCaption(kGroup, "Резултат");
  EXPECT_EQ(dialog.caption(kGroup), "Резултат");
}

}  // namespace
