// Push buttons; button 1 is the default (Enter).
#include <QPushButton>

#include "console/ui/control_builders.h"

namespace tovrin::ui {

BuiltControl BuildButton(const ControlSpec& spec, const BuildContext& context) {
  auto* button = new QPushButton(spec.label, context.parent);
  // Qt makes dialog buttons auto-default; turning that off keeps Enter on button 1 when another
  // button has the focus.
  button->setAutoDefault(spec.id == 1);
  button->setDefault(spec.id == 1);
  if (const int chars = WidthInChars(spec); chars > 0)
    button->setMinimumWidth(PixelsForChars(*button, chars) + 16);
  // Copies the callback and the id, since a click can come after spec and context are gone.
  QObject::connect(button, &QPushButton::clicked, button,
                   [clicked = context.clicked, id = spec.id] { clicked(id); });
  return BuiltControl(button);
}

}  // namespace tovrin::ui
