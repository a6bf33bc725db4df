#include "console/ui/layout_rules.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/ui/control_builders.h"
#include "console/ui/control_kind.h"

namespace tovrin::ui {
namespace {

int DigitCount(long long value) { return static_cast<int>(QString::number(value).size()); }

// Ordinary text is sized by its widest capital, since receipts are often typed in capitals
// and a field sized by an average letter cuts a line of them short. Which capital is widest
// depends on the font, so each is measured.
qreal WidestCapital(const QFontMetricsF& metrics) {
  qreal widest = 0;
  for (char16_t letter = u'А'; letter <= u'Я'; ++letter)
    widest = std::max(widest, metrics.horizontalAdvance(QChar(letter)));
  return widest;
}

// Digits, hexadecimal too, by their average width.
double AverageDigit(const QFontMetrics& metrics) {
  static const QString digits = QStringLiteral("0123456789ABCDEF");
  return metrics.horizontalAdvance(digits) / static_cast<double>(digits.size());
}

}  // namespace

bool HoldsDigits(const ControlSpec& spec) {
  switch (KindTraits(spec.kind).valueType()) {
    case ValueType::Integer:
    case ValueType::Unsigned:
    case ValueType::Number: return true;
    default: return (spec.flags & ControlFlag::Digits) != 0;
  }
}

int HeldChars(const ControlSpec& spec) {
  if (spec.width > 0) return spec.width;
  const ValueType type = KindTraits(spec.kind).valueType();
  const bool whole = type == ValueType::Integer || type == ValueType::Unsigned;
  if (whole && spec.max > spec.min)
    return std::max({DigitCount(spec.min), DigitCount(spec.max), 2});
  if (type == ValueType::Unsigned) return DigitCount(4294967295LL);
  if (type == ValueType::Integer) return DigitCount(-2147483648LL);
  return WidthInChars(spec);
}

int HeldTextWidth(const ControlSpec& spec, const QFontMetrics& metrics) {
  const double perChar =
      HoldsDigits(spec) ? AverageDigit(metrics) : WidestCapital(QFontMetricsF(metrics));
  return static_cast<int>(std::ceil(perChar * HeldChars(spec)));
}

int ShownTextWidth(int heldTextWidth) { return std::min(heldTextWidth, kWidestFieldText); }

void SizeByContent(QWidget& widget, const ControlSpec& spec) {
  const QFontMetrics metrics = widget.fontMetrics();
  const int text = ShownTextWidth(HeldTextWidth(spec, metrics));
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    // The style's frame and margins: what the edit's own size hint adds to its text width;
    // then room for the cursor after the last letter, without which the edit scrolls.
    const int frame = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    edit->setFixedWidth(text + frame + 2);
    return;
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) {
    const int margins = 2 * plain->frameWidth() +
                        2 * static_cast<int>(std::ceil(plain->document()->documentMargin())) +
                        plain->verticalScrollBar()->sizeHint().width();
    plain->setFixedWidth(text + margins);
  }
}

}  // namespace tovrin::ui
