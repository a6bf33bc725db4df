#include "console/ui/layout_rules.h"

#include <QFontMetrics>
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

bool HoldsDigits(const ControlSpec& spec) {
  switch (KindTraits(spec.kind).valueType()) {
    case ValueType::Integer:
    case ValueType::Unsigned:
    case ValueType::Number: return true;
    default: return (spec.flags & ControlFlag::Digits) != 0;
  }
}

// Ordinary text: the Bulgarian letters in both cases, digits and blanks.
const QString& TextAlphabet() {
  static const QString alphabet =
      QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯабвгдежзийклмнопрстуфхцчшщъьюя0123456789    ");
  return alphabet;
}
const QString& DigitAlphabet() {
  static const QString alphabet = QStringLiteral("0123456789ABCDEF");
  return alphabet;
}

// The characters a field holds: the declared width, else the kind's own (a number field
// with a range: the digits of its bounds).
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

}  // namespace

int HeldTextWidth(const ControlSpec& spec, const QFontMetrics& metrics) {
  const QString& alphabet = HoldsDigits(spec) ? DigitAlphabet() : TextAlphabet();
  const double perChar = metrics.horizontalAdvance(alphabet) / static_cast<double>(alphabet.size());
  return static_cast<int>(std::ceil(perChar * HeldChars(spec)));
}

void SizeByContent(QWidget& widget, const ControlSpec& spec) {
  const QFontMetrics metrics = widget.fontMetrics();
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    // The style's frame and margins: what the edit's own size hint adds to its text width.
    const int frame = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    edit->setFixedWidth(HeldTextWidth(spec, metrics) + frame + 2);
    return;
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) {
    const int margins = 2 * plain->frameWidth() +
                        2 * static_cast<int>(std::ceil(plain->document()->documentMargin())) +
                        plain->verticalScrollBar()->sizeHint().width();
    plain->setFixedWidth(HeldTextWidth(spec, metrics) + margins);
  }
}

}  // namespace tovrin::ui
