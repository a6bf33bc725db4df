#include "texts_fit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

namespace {

// A caption as drawn: "&&" is one "&", a single "&" marks the mnemonic and is not drawn.
QString Drawn(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// The widest of the text's lines.
int TextWidth(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// The room a button's style leaves for its text.
int TextRoom(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const QStyle::SubElement contents =
      qobject_cast<const QCheckBox*>(&button)      ? QStyle::SE_CheckBoxContents
      : qobject_cast<const QRadioButton*>(&button) ? QStyle::SE_RadioButtonContents
                                                   : QStyle::SE_PushButtonContents;
  return button.style()->subElementRect(contents, &option, &button).width();
}

// The room a line edit leaves for its text: inside its frame and margins.
int TextRoom(const QLineEdit& edit) {
  constexpr int kEditMargin = 2;  // the edit's own space on each side of its text
  const int frame =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
  const QMargins text = edit.textMargins();
  return edit.contentsRect().width() - text.left() - text.right() - 2 * (frame + kEditMargin);
}

std::string Name(const QWidget& widget, const QString& text) {
  return (widget.objectName() + QStringLiteral(" \"") + text + QStringLiteral("\"")).toStdString();
}

}  // namespace

void ExpectTextsFit(QWidget& dialog, const std::string& what) {
  SCOPED_TRACE(what);
  // Controls shown or renamed while opening are laid out by the event loop, as on screen.
  QCoreApplication::processEvents();
  const QRect window = dialog.rect();
  for (QWidget* control : dialog.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&dialog) || control->isWindow()) continue;
    const QRect placed(control->mapTo(&dialog, QPoint(0, 0)), control->size());
    EXPECT_TRUE(window.contains(placed)) << Name(*control, {}) << " lies outside the window";

    const QFontMetrics metrics(control->font());
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
      const QString text = Drawn(label->text());
      const int room =
          label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
      if (label->wordWrap()) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text);
        EXPECT_LE(needed.height(), label->contentsRect().height()) << Name(*label, text);
      } else {
        EXPECT_LE(TextWidth(metrics, text), room) << Name(*label, text);
      }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control);
               button && !button->text().isEmpty()) {
      const QString text = Drawn(button->text());
      EXPECT_LE(TextWidth(metrics, text), TextRoom(*button)) << Name(*button, text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control);
               edit && !edit->displayText().isEmpty()) {
      // Typed text scrolls unless the cursor fits after its last letter too.
      const int cursor = edit->isReadOnly() ? 0 : 1;
      EXPECT_LE(metrics.horizontalAdvance(edit->displayText()) + cursor, TextRoom(*edit))
          << Name(*edit, edit->displayText());
    } else if (auto* group = qobject_cast<QGroupBox*>(control);
               group && !group->title().isEmpty()) {
      const QString text = Drawn(group->title());
      EXPECT_LE(TextWidth(metrics, text), group->contentsRect().width()) << Name(*group, text);
    }
  }
}
