#pragma once
// What one kind of control is: how it is built and placed, which value it keeps, how that
// value is read from and written to its widgets, which widget takes the focus and how the
// control shows that it is an output. Each family of kinds has its descriptor in a file of
// its own (*_kind.cpp, *_kinds.cpp); KindTraits() in control_kinds.cpp is the one place
// that maps a ControlKind to its descriptor. The form (dialog_form.h) only asks.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <variant>

#include "console/ui/control_builders.h"
#include "console/ui/control_spec.h"

namespace tovrin::ui {

// The value a field keeps, and so the form's accessor pair that reaches it.
enum class ValueType {
  None,
  Text,
  Integer,
  Unsigned,
  Number,
  CheckState,
  Index,
  Date,
  Time,
  Progress
};

// Where the form puts a control.
enum class Placement {
  LabelledField,  // its label (when it has one) beside or above it; without one it spans both cells
  Captioned,      // carries its own caption and spans the label and field cells
  Button,         // the button row; with InColumn or SameRow the field cell of its column
  Group,          // a framed group across its column; the controls after it stand inside
};

// How a control shows that a dialog's mode made it an output.
enum class OutputLook {
  Disabled,  // greyed
  ReadOnly,  // the read-only look, enabled, so its text can still be copied
  AsIs,      // it only ever shows (a progress bar), so it stays lit in every role
};

// A field's value as a plain whole number, decimal or text, the forms records are built from.
using PlainValue = std::variant<int64_t, double, QString>;

// What a field's widgets hold, in the field's type, or the prompt that refuses it.
struct Reading {
  QVariant value;
  QString refusal;  // empty when the value is taken
};

class ControlKindTraits {
 public:
  virtual ~ControlKindTraits() = default;

  // --- building and layout ---
  virtual BuiltControl build(const ControlSpec& spec, const BuildContext& context) const = 0;
  virtual Placement placement(const ControlSpec& spec) const = 0;
  // The width in average characters when the control declares none; 0: the widget's own.
  virtual int defaultWidth() const { return 0; }

  // --- the value ---
  virtual ValueType valueType() const { return ValueType::None; }
  // The value before the first exchange when none is declared, and after a reset.
  virtual QVariant zero(const ControlSpec&) const { return {}; }
  // The declared initial value (present) in the field's own type.
  virtual QVariant declared(const ControlSpec& spec) const { return zero(spec); }
  virtual Reading read(const BuiltControl&, const ControlSpec&) const { return {}; }
  // Shows the value; a control that cannot show it all brings the value into its range.
  virtual void write(const BuiltControl&, QVariant&) const {}
  // The value as a record takes it; none for kinds without such a form.
  virtual std::optional<PlainValue> plain(const QVariant&) const { return std::nullopt; }
  // A whole number (from a printer's answer) in the field's type; none when it takes none.
  virtual std::optional<QVariant> fromWhole(int64_t) const { return std::nullopt; }

  // --- input and output ---
  // The widget that takes the focus when the dialog opens on this control; nullptr when it
  // takes none. The form has checked that the control is shown and enabled.
  virtual QWidget* focusTarget(const BuiltControl& control) const;
  // Takes the focus after its value was refused, ready for the user to correct it.
  virtual void focusRefused(const BuiltControl& control) const { control.widget->setFocus(); }
  virtual OutputLook outputLook() const { return OutputLook::Disabled; }
  // Controls whose output look is ReadOnly switch their read-only state with its look.
  virtual void setReadOnly(QWidget&, bool) const {}
  virtual bool readOnly(const QWidget&) const { return false; }
  // As a user would: types a text into the control, or chooses its entry (-1: none). False
  // when the control takes no typed text or has no entries.
  virtual bool type(const BuiltControl&, const QString&) const { return false; }
  virtual bool choose(const BuiltControl&, int) const { return false; }
};

// The one instance of a descriptor class, made when first asked for.
template <typename Descriptor>
const ControlKindTraits& TheOne() {
  static const Descriptor descriptor;
  return descriptor;
}

// The descriptor of a kind; the only place that knows which descriptor a kind has.
const ControlKindTraits& KindTraits(ControlKind kind);

// Whether controls of the kind keep a value (buttons and labels do not).
bool HasValue(ControlKind kind);

// The declared width in average characters, else the kind's default.
int WidthInChars(const ControlSpec& spec);

}  // namespace tovrin::ui
