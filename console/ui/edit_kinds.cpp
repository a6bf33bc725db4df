// Edit fields: texts and numbers, one line or several. Each kind reads the typed text its
// own way, refusing what it cannot take with the framework's prompt, and shows its value
// in its normal form.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

#include "console/ui/control_kind.h"
#include "console/ui/field_format.h"
#include "console/ui/layout_rules.h"

namespace tovrin::ui {
namespace {

// Works for the two widget types that build() creates. Whatever is not a QLineEdit is cast to
// QPlainTextEdit unchecked.
QString EditText(const QWidget& widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->text();
  return static_cast<const QPlainTextEdit&>(widget).toPlainText();
}

void SetEditText(QWidget& widget, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    edit->setText(text);
    // setText() leaves the cursor at the end, which would scroll a long text to its tail; moving
    // it back shows the beginning.
    edit->setCursorPosition(0);
  } else {
    static_cast<QPlainTextEdit&>(widget).setPlainText(text);
  }
}

// An empty prompt is what marks a reading as taken, so Refused() needs a prompt that is not empty.
// A refused reading carries an invalid QVariant, and callers must look at the refusal before using
// the value.
Reading Taken(QVariant value) { return {std::move(value), {}}; }
Reading Refused(const QString& prompt) { return {{}, prompt}; }

// What every edit field shares; a kind says how its value reads from and shows as text.
class EditKind : public ControlKindTraits {
 public:
  BuiltControl build(const ControlSpec& spec, const BuildContext& context) const override {
    const bool readOnly = spec.flags & ReadOnly;
    QWidget* widget = nullptr;
    // Both the kind and the declaration must ask for several lines; a number field given Multiline
    // still gets a one-line edit. The alignment and Masked flags have no effect on the multi-line
    // widget.
    if (wraps() && (spec.flags & Multiline)) {
      auto* edit = new QPlainTextEdit(context.parent);
      edit->setReadOnly(readOnly);
      edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      // Tab moves on to the next control instead of being typed into the text.
      edit->setTabChangesFocus(true);
      edit->setMinimumHeight(edit->fontMetrics().lineSpacing() * 5);
      widget = edit;
    } else {
      auto* edit = new QLineEdit(context.parent);
      edit->setReadOnly(readOnly);
      if (spec.flags & Centred) edit->setAlignment(Qt::AlignCenter);
      if (spec.flags & RightAligned) edit->setAlignment(Qt::AlignRight);
      // Only the display is masked; EditText() still gets the characters as typed.
      if (spec.flags & Masked) edit->setEchoMode(QLineEdit::Password);
      widget = edit;
    }
    ApplyReadOnlyLook(*widget, readOnly);
    SizeByContent(*widget, spec);
    return BuiltControl(widget);
  }
  Placement placement(const ControlSpec&) const override { return Placement::LabelledField; }
  int defaultWidth() const override { return 12; }

  // Reading and writing are fixed here, and a kind supplies only the two conversions: parse() from
  // the typed text and shown() back to it. Typing " 007 " into an integer field reads as 7, and
  // the next write() shows "7".
  Reading read(const BuiltControl& control, const ControlSpec& spec) const override {
    return parse(EditText(*control.widget), spec);
  }
  void write(const BuiltControl& control, QVariant& value) const override {
    SetEditText(*control.widget, shown(value));
  }

  // A one-line text is selected, to be typed over.
  void focusRefused(const BuiltControl& control) const override {
    // setFocus() alone selects nothing here, so selectAll() is what lets the next keystroke
    // replace the refused text. A multi-line text only gets the focus, so that a keystroke cannot
    // wipe it.
    control.widget->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control.widget)) edit->selectAll();
  }

  OutputLook outputLook() const override { return OutputLook::ReadOnly; }
  // Behaviour and look are set separately, as in build(); both calls are needed to keep them in
  // step.
  void setReadOnly(QWidget& widget, bool readOnly) const override {
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
      edit->setReadOnly(readOnly);
    else
      static_cast<QPlainTextEdit&>(widget).setReadOnly(readOnly);
    ApplyReadOnlyLook(widget, readOnly);
  }
  bool readOnly(const QWidget& widget) const override {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->isReadOnly();
    return static_cast<const QPlainTextEdit&>(widget).isReadOnly();
  }
  // Replaces the widget's text without parsing it, so even input that parse() would refuse can be
  // put in. Unlike SetEditText(), it leaves the cursor of a one-line field at the end.
  bool type(const BuiltControl& control, const QString& text) const override {
    if (auto* edit = qobject_cast<QLineEdit*>(control.widget))
      edit->setText(text);
    else
      static_cast<QPlainTextEdit*>(control.widget)->setPlainText(text);
    return true;
  }

 protected:
  virtual bool wraps() const { return false; }  // takes Multiline
  virtual Reading parse(const QString& typed, const ControlSpec& spec) const = 0;
  virtual QString shown(const QVariant& value) const = 0;
};

class TextEdit final : public EditKind {
 public:
  int defaultWidth() const override { return 24; }
  ValueType valueType() const override { return ValueType::Text; }
  QVariant zero(const ControlSpec&) const override {
    return QVariant::fromValue<QString>(QString());
  }
  QVariant declared(const ControlSpec& spec) const override {
    return QVariant::fromValue<QString>(spec.initial.toString());
  }
  std::optional<PlainValue> plain(const QVariant& value) const override { return value.toString(); }
  std::optional<QVariant> fromWhole(int64_t value) const override { return QString::number(value); }

 protected:
  bool wraps() const override { return true; }
  // Text is never refused and is kept exactly as typed, surrounding blanks included.
  Reading parse(const QString& typed, const ControlSpec&) const override { return Taken(typed); }
  QString shown(const QVariant& value) const override { return value.toString(); }
};

class IntegerEdit : public EditKind {
 public:
  ValueType valueType() const override { return ValueType::Integer; }
  QVariant zero(const ControlSpec&) const override { return QVariant::fromValue<int32_t>(0); }
  // toInt() answers 0 for an initial value that is missing or not a number, the same as zero().
  QVariant declared(const ControlSpec& spec) const override {
    return QVariant::fromValue<int32_t>(spec.initial.toInt());
  }
  std::optional<PlainValue> plain(const QVariant& value) const override {
    return int64_t{value.value<int32_t>()};
  }
  std::optional<QVariant> fromWhole(int64_t value) const override {
    return QVariant::fromValue(static_cast<int32_t>(value));
  }

 protected:
  // A fraction is refused, not rounded: "4.5" leaves ".5" unread and brings up the integer prompt.
  // A leading plus is accepted, so "+7" is taken and later shown as "7".
  Reading parse(const QString& typed, const ControlSpec&) const override {
    const auto v = ParseInteger(typed);
    if (!v) return Refused(kPromptInteger);
    return Taken(QVariant::fromValue<int32_t>(*v));
  }
  QString shown(const QVariant& value) const override {
    return QString::number(value.value<int32_t>());
  }
};

// An integer within [min, max].
class RangedIntegerEdit final : public IntegerEdit {
 protected:
  Reading parse(const QString& typed, const ControlSpec& spec) const override {
    Reading reading = IntegerEdit::parse(typed, spec);
    // Returning here keeps the integer prompt. The refused reading would convert to 0, and with
    // bounds 1 to 10 the check below would replace the prompt with the range one. Both bounds are
    // themselves allowed.
    if (!reading.refusal.isEmpty()) return reading;
    const int32_t v = reading.value.value<int32_t>();
    if (v < spec.min || v > spec.max) return Refused(RangePrompt(spec.min, spec.max));
    return reading;
  }
};

// Unsigned 32-bit; within [max(min, 0), max] when withRange() gave it bounds.
class UnsignedEdit final : public EditKind {
 public:
  ValueType valueType() const override { return ValueType::Unsigned; }
  QVariant zero(const ControlSpec&) const override { return QVariant::fromValue<uint32_t>(0); }
  QVariant declared(const ControlSpec& spec) const override {
    return QVariant::fromValue<uint32_t>(spec.initial.toUInt());
  }
  std::optional<PlainValue> plain(const QVariant& value) const override {
    // Widening to 64 bits keeps the upper half of the range positive: 4294967295 stays as it is.
    return int64_t{value.value<uint32_t>()};
  }
  std::optional<QVariant> fromWhole(int64_t value) const override {
    return QVariant::fromValue(static_cast<uint32_t>(value));
  }

 protected:
  Reading parse(const QString& typed, const ControlSpec& spec) const override {
    const auto v = ParseUnsigned(typed);
    if (!v) return Refused(kPromptPositiveInteger);
    // Bounds count only when max lies above min; with both at 0, any unsigned 32-bit value passes.
    const bool bounded = spec.max > spec.min;
    // A negative min is raised to 0 before the cast. Cast directly, -5 would become 4294967291 and
    // nearly every input would fall below it.
    if (bounded &&
        (*v < static_cast<uint32_t>(std::max(spec.min, 0)) || *v > static_cast<uint32_t>(spec.max)))
      return Refused(RangePrompt(spec.min, spec.max));
    return Taken(QVariant::fromValue<uint32_t>(*v));
  }
  QString shown(const QVariant& value) const override {
    return QString::number(value.value<uint32_t>());
  }
};

class NumberEdit final : public EditKind {
 public:
  ValueType valueType() const override { return ValueType::Number; }
  QVariant zero(const ControlSpec&) const override { return QVariant::fromValue<double>(0.0); }
  QVariant declared(const ControlSpec& spec) const override {
    return QVariant::fromValue<double>(spec.initial.toDouble());
  }
  std::optional<PlainValue> plain(const QVariant& value) const override {
    return value.value<double>();
  }
  std::optional<QVariant> fromWhole(int64_t value) const override {
    // A double holds whole numbers exactly up to 2^53; larger ones may be rounded.
    return QVariant::fromValue(static_cast<double>(value));
  }

 protected:
  Reading parse(const QString& typed, const ControlSpec&) const override {
    const auto v = ParseNumber(typed);
    if (!v) return Refused(kPromptNumber);
    return Taken(QVariant::fromValue<double>(*v));
  }
  // Shows at most 15 significant digits, so a write() followed by a read() can change the value
  // slightly: one third shows as 0.333333333333333 and is read back as just that.
  QString shown(const QVariant& value) const override {
    return FormatNumber(value.value<double>());
  }
};

}  // namespace

const ControlKindTraits& TextKind() { return TheOne<TextEdit>(); }
const ControlKindTraits& IntegerKind() { return TheOne<IntegerEdit>(); }
const ControlKindTraits& RangedIntegerKind() { return TheOne<RangedIntegerEdit>(); }
const ControlKindTraits& UnsignedKind() { return TheOne<UnsignedEdit>(); }
const ControlKindTraits& NumberKind() { return TheOne<NumberEdit>(); }

}  // namespace tovrin::ui
