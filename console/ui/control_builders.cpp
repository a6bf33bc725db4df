#include "console/ui/control_builders.h"

#include <QFontMetrics>
#include <QPalette>

namespace tovrin::ui {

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
