// Edit fields: texts and numbers, one line or several.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "console/ui/control_builders.h"

namespace tovrin::ui {

BuiltControl BuildEdit(const ControlSpec& spec, const BuildContext& context) {
  const bool readOnly = spec.flags & ReadOnly;
  QWidget* widget = nullptr;
  // Multiline counts for the Text kind alone. Alignment and masking are applied only to the
  // one-line field.
  if (spec.kind == ControlKind::Text && (spec.flags & Multiline)) {
    auto* edit = new QPlainTextEdit(context.parent);
    edit->setReadOnly(readOnly);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Otherwise Tab would insert a tab character and keep the focus in the field.
    edit->setTabChangesFocus(true);
    // Room for five lines: a line spacing of 16 pixels gives at least 80.
    edit->setMinimumHeight(edit->fontMetrics().lineSpacing() * 5);
    widget = edit;
  } else {
    auto* edit = new QLineEdit(context.parent);
    edit->setReadOnly(readOnly);
    if (spec.flags & Centred) edit->setAlignment(Qt::AlignCenter);
    // Set after centring, so right alignment wins when both flags are given.
    if (spec.flags & RightAligned) edit->setAlignment(Qt::AlignRight);
    if (spec.flags & Masked) edit->setEchoMode(QLineEdit::Password);
    widget = edit;
  }
  ApplyReadOnlyLook(*widget, readOnly);
  widget->setMinimumWidth(PixelsForChars(*widget, WidthInChars(spec)) + 12);
  return BuiltControl(widget);
}

}  // namespace tovrin::ui
