// The texts-fit check itself: it must catch what a person would see in the picture.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "tests/console_dialogs/texts_fit.h"

namespace {

// The dialog first passes with controls that all fit, so each later failure can come only from the
// one control added and shown after that.
TEST(TextsFit, CatchesCutTextsAndAControlOutsideTheWindow) {
  QDialog dialog;
  dialog.setFixedSize(300, 200);
  auto place = [&](QWidget* control, int x, int width) {
    // Controls overlap at the same height, which is harmless: each is checked against the window
    // and its own text, not against its neighbours.
    control->setGeometry(x, 10, width, 30);
    return control;
  };
  place(new QLabel(QStringLiteral("Дан.група 1"), &dialog), 10, 200);
  place(new QPushButton(QStringLiteral("&Изпълнение"), &dialog), 10, 200);
  place(new QCheckBox(QStringLiteral("Отрицателни"), &dialog), 10, 200);
  auto* output = new QLineEdit(QStringLiteral("1204.50"), &dialog);
  output->setReadOnly(true);
  place(output, 10, 200);
  dialog.show();
  ExpectTextsFit(dialog, "all fit");

  const struct {
    const char* name;
    QWidget* control;
    int x;
    int width;
    // Text the failure must contain. The last case spans 250 to 350 in a window 300 wide, so it
    // fails on position.
    const char* message;
  } faults[] = {
      {"cut label", new QLabel(QStringLiteral("Номер на последния документ"), &dialog), 10, 40,
       "Номер на последния документ"},
      {"cut button", new QPushButton(QStringLiteral("Изпълнение"), &dialog), 10, 30, "Изпълнение"},
      {"cut check box", new QCheckBox(QStringLiteral("Отрицателни"), &dialog), 10, 40,
       "Отрицателни"},
      {"outside", new QLabel(QStringLiteral("Сума"), &dialog), 250, 100, "outside the window"},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    // A child created after its dialog is shown stays hidden until show(), so the faults still
    // waiting are skipped.
    place(fault.control, fault.x, fault.width)->show();
    EXPECT_NONFATAL_FAILURE(ExpectTextsFit(dialog, fault.name), fault.message);
    // EXPECT_NONFATAL_FAILURE accepts exactly one failure; a fault left visible would add a second
    // to the next check.
    fault.control->hide();
  }
  auto* cutOutput = new QLineEdit(QStringLiteral("BG80BNBG96611020345678"), &dialog);
  cutOutput->setReadOnly(true);
  place(cutOutput, 10, 60)->show();
  EXPECT_NONFATAL_FAILURE(ExpectTextsFit(dialog, "cut output"), "BG80BNBG96611020345678");
  cutOutput->hide();
  // A typed line in capitals that scrolls in its field.
  auto* cutInput =
      new QLineEdit(QStringLiteral("ЗАГЛАВИЕ НА БОНА: ДЪЛГЪР РЕД ОТ 42 СИМВОЛА"), &dialog);
  // Being editable, this field also needs one pixel for the cursor.
  place(cutInput, 10, 200)->show();
  EXPECT_NONFATAL_FAILURE(ExpectTextsFit(dialog, "cut input"), "ЗАГЛАВИЕ НА БОНА");
}

}  // namespace
