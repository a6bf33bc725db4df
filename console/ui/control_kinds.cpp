// The one place that maps a control kind to its descriptor. A new kind is a value of
// ControlKind, a descriptor in a file of its own, and one line here.
#include <stdexcept>

#include "console/ui/control_kind.h"

namespace tovrin::ui {

// The descriptors, each defined in its family's file.
const ControlKindTraits& TextKind();
const ControlKindTraits& IntegerKind();
const ControlKindTraits& UnsignedKind();
const ControlKindTraits& NumberKind();
const ControlKindTraits& RangedIntegerKind();
const ControlKindTraits& CheckKind();
const ControlKindTraits& RadioGroupKind();
const ControlKindTraits& EditComboKind();
const ControlKindTraits& ListTextKind();
const ControlKindTraits& ListIndexKind();
const ControlKindTraits& ButtonKind();
const ControlKindTraits& LabelKind();
const ControlKindTraits& DatePickerKind();
const ControlKindTraits& TimePickerKind();
const ControlKindTraits& ProgressBarKind();

const ControlKindTraits& KindTraits(ControlKind kind) {
  // There is no default case, so a compiler that checks enum switches can point out a kind that
  // lacks its line.
  switch (kind) {
    case ControlKind::Text: return TextKind();
    case ControlKind::Integer: return IntegerKind();
    case ControlKind::Unsigned: return UnsignedKind();
    case ControlKind::Number: return NumberKind();
    case ControlKind::RangedInteger: return RangedIntegerKind();
    case ControlKind::Check: return CheckKind();
    case ControlKind::RadioGroup: return RadioGroupKind();
    case ControlKind::EditCombo: return EditComboKind();
    case ControlKind::ListText: return ListTextKind();
    case ControlKind::ListIndex: return ListIndexKind();
    case ControlKind::Button: return ButtonKind();
    case ControlKind::Label: return LabelKind();
    case ControlKind::DatePicker: return DatePickerKind();
    case ControlKind::TimePicker: return TimePickerKind();
    case ControlKind::ProgressBar: return ProgressBarKind();
  }
  // Reached only by a value outside the enumerators, such as a cast from 15, one past ProgressBar:
  // "control kind 15 has no descriptor".
  throw std::logic_error("control kind " + std::to_string(static_cast<int>(kind)) +
                         " has no descriptor");
}

// Derived from valueType(), so a descriptor that names a type also takes part in the form's
// exchange of values.
bool HasValue(ControlKind kind) { return KindTraits(kind).valueType() != ValueType::None; }

int WidthInChars(const ControlSpec& spec) {
  // A declared 30 gives 30; 0 or a negative width falls back to the kind, whose answer may be 0
  // again.
  return spec.width > 0 ? spec.width : KindTraits(spec.kind).defaultWidth();
}

QWidget* ControlKindTraits::focusTarget(const BuiltControl& control) const {
  // Tests the TabFocus bit, which StrongFocus contains and ClickFocus lacks. A field under the
  // read-only look therefore yields nullptr, and the form's search for its first input moves on to
  // the next field.
  return control.widget->focusPolicy() & Qt::TabFocus ? control.widget : nullptr;
}

}  // namespace tovrin::ui
