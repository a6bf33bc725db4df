#include "console/ui/control_builders.h"

#include <QFontMetrics>
#include <QPalette>

namespace tovrin::ui {

BuiltControl BuildControl(const ControlSpec& spec, const BuildContext& context) {
  switch (spec.kind) {
    case ControlKind::Text:
    case ControlKind::Integer:
    case ControlKind::Unsigned:
    case ControlKind::Number:
    case ControlKind::RangedInteger: return BuildEdit(spec, context);
    case ControlKind::Check: return BuildCheck(spec, context);
    case ControlKind::RadioGroup: return BuildRadioGroup(spec, context);
    case ControlKind::EditCombo:
    case ControlKind::ListText:
    case ControlKind::ListIndex: return BuildDropDown(spec, context);
    case ControlKind::Button: return BuildButton(spec, context);
    case ControlKind::Label: return BuildLabel(spec, context);
    case ControlKind::DatePicker: return BuildDatePicker(spec, context);
    case ControlKind::TimePicker: return BuildTimePicker(spec, context);
    case ControlKind::ProgressBar: return BuildProgressBar(spec, context);
  }
  return BuiltControl();
}

int WidthInChars(const ControlSpec& spec) {
  if (spec.width > 0) return spec.width;
  switch (spec.kind) {
    case ControlKind::Text: return 24;
    case ControlKind::Integer:
    case ControlKind::Unsigned:
    case ControlKind::RangedInteger:
    case ControlKind::Number: return 12;
    case ControlKind::ProgressBar: return 30;
    default: return 0;
  }
}

int PixelsForChars(const QWidget& widget, int chars) {
  return chars * widget.fontMetrics().averageCharWidth();
}

void ApplyReadOnlyLook(QWidget& widget, bool readOnly) {
  if (!readOnly) {
    widget.setPalette(QPalette());  // inherits the input look again
    if (widget.focusPolicy() == Qt::ClickFocus) widget.setFocusPolicy(Qt::StrongFocus);
    return;
  }
  QPalette palette = widget.parentWidget() ? widget.parentWidget()->palette() : widget.palette();
  for (auto group : {QPalette::Active, QPalette::Inactive})
    palette.setBrush(group, QPalette::Base, palette.brush(group, QPalette::Window));
  widget.setPalette(palette);
  widget.setFocusPolicy(Qt::ClickFocus);
}

}  // namespace tovrin::ui
