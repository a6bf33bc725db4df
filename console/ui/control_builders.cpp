/*
 * Sizes widgets by their font and gives read-only ones the window's background; ApplyReadOnlyLook
 * gets its palette from WithWindowBackground, starting from the parent's.
 */
#include "console/ui/control_builders.h"

#include <QFontMetrics>
#include <QPalette>

namespace tovrin::ui {

int PixelsForChars(const QWidget& widget, int chars) {
  return chars * widget.fontMetrics().averageCharWidth();
}

QPalette WithWindowBackground(QPalette palette,
                              std::initializer_list<QPalette::ColorGroup> groups) {
  for (auto group : groups)
    palette.setBrush(group, QPalette::Base, palette.brush(group, QPalette::Window));
  return palette;
}

void ApplyReadOnlyLook(QWidget& widget, bool readOnly) {
  if (!readOnly) {
    widget.setPalette(QPalette());  // inherits the input look again
    // Undoes only the ClickFocus set below, so a widget with another policy, such as NoFocus,
    // keeps it.
    if (widget.focusPolicy() == Qt::ClickFocus) widget.setFocusPolicy(Qt::StrongFocus);
    return;
  }
  const QWidget& source = widget.parentWidget() ? *widget.parentWidget() : widget;
  // The Disabled group keeps the parent's own Base brush.
  widget.setPalette(WithWindowBackground(source.palette(), {QPalette::Active, QPalette::Inactive}));
  widget.setFocusPolicy(Qt::ClickFocus);
}

}  // namespace tovrin::ui
