// What a user meets when a command dialog opens: where the focus starts, where Tab goes,
// read-only outputs that look read-only, titles that fit, outputs in their framed group,
// and the layout rules of the frame (console/ui/layout_check.h) in every dialog.
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "console/dialogs/families/clock_table_dialogs.h"
#include "console/dialogs/families/identity_dialogs.h"
#include "console/dialogs/families/receipt_dialogs.h"
#include "console/dialogs/families/sale_dialogs.h"
#include "console/dialogs/frame/status_bits_dialog.h"
#include "console/settings/options_dlg.h"
#include "console/ui/layout_check.h"
#include "console/ui/layout_rules.h"
#include "dialog_bench.h"

namespace {

// The control a widget is, by the id the form gives it as its object name.
int IdOf(const QWidget* widget) { return widget ? widget->objectName().toInt() : 0; }

// The focused control after opening, then each one Tab reaches until it is back there.
std::vector<int> TabCycle(QDialog& dialog) {
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QApplication::processEvents();
  std::vector<int> cycle{IdOf(dialog.focusWidget())};
  for (int step = 0; step < 40; ++step) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(dialog.focusWidget(), &tab);
    const int id = IdOf(dialog.focusWidget());
    if (id == cycle.front()) break;
    cycle.push_back(id);
  }
  return cycle;
}

class DialogLook : public DialogBench {
 protected:
  // Opens the dialog and checks what every dialog must look like, then presses Escape.
  void ExpectEvenLook(const std::string& name, int mode);
};

constexpr int kInfo = CommandDialog::kInfoId;
constexpr int kExecute = CommandDialog::kExecuteId;
constexpr int kCancel = CommandDialog::kCancelId;

// The four dialogs that used to open with the focus in an output lead the table.
TEST_F(DialogLook, FocusStartsOnTheFirstInputAndTabSkipsTheOutputs) {
  struct Row {
    const char* dialogClass;
    std::vector<int> cycle;  // the first focus, then Tab by Tab
  };
  const Row rows[] = {
      {"CVoidAllDlg", {kExecute, kCancel, kInfo}},
      {"CEndFiscalBonDlg", {kExecute, kCancel, kInfo}},
      {"CBeginNonFiscalBonDlg", {kExecute, kCancel, kInfo}},
      {"CEndNonFiscalBonDlg", {kExecute, kCancel, kInfo}},
      {"CBeginFiscalBonDlg", {1001, 1002, 1003, 1004, kExecute, kCancel, kInfo}},
      {"CPrintFiscalTextDlg", {1001, kExecute, kCancel, kInfo}},
      {"CPrintCopyBonDlg", {1001, kExecute, kCancel, kInfo}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dialogClass);
    auto dialog = Open(row.dialogClass);
    ASSERT_TRUE(dialog);
    std::vector<int> cycle = TabCycle(*dialog);
    // Where Info falls among the buttons is the layout's business; the outputs must not
    // appear anywhere, and the first focus must be the row's.
    ASSERT_FALSE(cycle.empty());
    EXPECT_EQ(cycle.front(), row.cycle.front());
    std::sort(cycle.begin(), cycle.end());
    std::vector<int> expected = row.cycle;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(cycle, expected);
  }
}

// Every registered dialog, in each mode it may be opened with, under each model the console
// offers, with and without restaurant mode where the model has it: what a dialog shows, and
// so its size, follows the model.
TEST_F(DialogLook,
       EveryDialogShowsOutputsReadOnlyFocusesAnInputShowsItsWholeTitleAndTakesEnterAndEscape) {
  const std::pair<int, bool> choices[] = {{4, false}, {4, true},  {5, false},
                                          {5, true},  {7, false}, {8, false}};
  for (const auto& [model, restaurant] : choices) {
    COptionsDlg::ApplyModelChoice(model, restaurant);
    for (const std::string& name : registry.Names()) {
      for (int mode : {-1, 0, 1, 2}) {
        SCOPED_TRACE(name + " mode " + std::to_string(mode) + " model " + std::to_string(model) +
                     (restaurant ? " restaurant" : ""));
        ExpectEvenLook(name, mode);
      }
    }
  }
}

void DialogLook::ExpectEvenLook(const std::string& name, int mode) {
  auto dialog = OpenForm(name.c_str(), mode);
  ASSERT_TRUE(dialog);
  dialog->show();
  QApplication::processEvents();
  EXPECT_GE(dialog->width(), dialog->titleWidth());
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
  QWidget* focused = dialog->focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_TRUE(focused->focusPolicy() & Qt::TabFocus) << "the focus is in an output";
  const QColor window = dialog->palette().color(QPalette::Window);
  for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
    // A disabled field greys by itself; the read-only look is for enabled ones.
    if (!edit->isVisibleTo(dialog.get()) || !edit->isEnabled()) continue;
    SCOPED_TRACE(edit->objectName().toStdString());
    EXPECT_EQ(edit->isReadOnly(), edit->palette().color(QPalette::Base) == window);
    EXPECT_EQ(edit->isReadOnly(), !(edit->focusPolicy() & Qt::TabFocus));
  }
  for (const tovrin::ui::LayoutFault& fault : tovrin::ui::CheckLayoutRules(*dialog))
    ADD_FAILURE() << tovrin::ui::RuleName(fault.rule) << ": " << fault.where.toStdString();
  // Enter presses Execute (or OK) from any field and never Cancel; Escape cancels.
  for (const QPushButton* button : dialog->findChildren<QPushButton*>())
    EXPECT_EQ(button->isDefault(), IdOf(button) == kExecute) << button->text().toStdString();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(focused, &escape);
  EXPECT_FALSE(dialog->isVisible()) << "Escape left the dialog open";
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(DialogLook, ReceiptOutputsStandInAFramedDataGroup) {
  struct Row {
    const char* dialogClass;
    int dataGroup;
  };
  const Row rows[] = {{"CBeginFiscalBonDlg", CBeginFiscalBonDlg::kData},
                      {"CEndFiscalBonDlg", CEndFiscalBonDlg::kData},
                      {"CBeginNonFiscalBonDlg", CBeginNonFiscalBonDlg::kData},
                      {"CEndNonFiscalBonDlg", CEndNonFiscalBonDlg::kData}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dialogClass);
    auto dialog = Open(row.dialogClass);
    ASSERT_TRUE(dialog);
    auto* group = qobject_cast<QGroupBox*>(dialog->control(row.dataGroup));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Данни"));
    const auto outputs = group->findChildren<QLineEdit*>();
    ASSERT_FALSE(outputs.empty());
    for (const QLineEdit* edit : outputs) EXPECT_TRUE(edit->isReadOnly());
  }
}

TEST_F(DialogLook, StatusBitsStandInOneTitledGroupPerByte) {
  CStatusBitsDlg dialog(ui, QStringLiteral("A1B2C3D4E5F6"));
  dialog.show();
  QApplication::processEvents();
  for (int byte = 0; byte < 6; ++byte) {
    SCOPED_TRACE(byte);
    auto* group = qobject_cast<QGroupBox*>(dialog.control(CStatusBitsDlg::GroupId(byte)));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Байт %1").arg(byte));
    if (byte == 3) {
      EXPECT_TRUE(group->isAncestorOf(dialog.control(CStatusBitsDlg::kErrorCodeId)));
      continue;
    }
    const auto boxes = group->findChildren<QCheckBox*>();
    EXPECT_EQ(boxes.size(), 7);
    for (int bit = 0; bit < 7; ++bit)
      EXPECT_TRUE(group->isAncestorOf(dialog.control(CStatusBitsDlg::BoxId(byte, bit))));
  }
  ExpectTextsFit(dialog, "status_bits");
}

TEST_F(DialogLook, ReceiptAndTextDialogsShowTheirTextsWhole) {
  for (const char* name : {"CBeginFiscalBonDlg", "CPrintFiscalTextDlg", "CPrintNonFiscalTextDlg",
                           "CEndFiscalBonDlg"}) {
    auto dialog = Open(name);
    ASSERT_TRUE(dialog);
    dialog->show();
    QApplication::processEvents();
    ExpectTextsFit(*dialog, name);
    dialog->hide();
  }
}

// Receipt texts are often typed in capitals: a text field shows as many of any capital as
// it holds, the widest included, without scrolling.
TEST_F(DialogLook, TextFieldsShowAFullLineOfCapitals) {
  struct Row {
    const char* dialogClass;
    int mode;
    int field;
  };
  const Row rows[] = {
      {"CSaleAndDisplayDlg", -1, CSaleAndDisplayDlg::kText},
      {"CSetClerkNameDlg", -1, ClerkNameRow::kName},
      {"CPaymentRateDlg", CPaymentRateDlg::kProgram, CPaymentRateDlg::kName},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dialogClass);
    auto dialog = Open(row.dialogClass, row.mode);
    ASSERT_TRUE(dialog);
    dialog->show();
    QApplication::processEvents();
    const auto& placed = dialog->formLayout().placed();
    const auto field = std::find_if(placed.begin(), placed.end(),
                                    [&](const auto& p) { return p.spec.id == row.field; });
    ASSERT_NE(field, placed.end());
    const int chars = tovrin::ui::HeldChars(field->spec);
    for (char16_t letter = u'А'; letter <= u'Я'; ++letter) {
      dialog->typeText(row.field, QString(chars, QChar(letter)));
      ExpectTextsFit(*dialog, QString(QChar(letter)).toStdString());
    }
  }
}

}  // namespace
