// Check boxes.
#include <QCheckBox>

#include "control_builders.h"

namespace tovrin::ui {

BuiltControl BuildCheck(const ControlSpec& spec, const BuildContext& context) {
  auto* box = new QCheckBox(spec.label, context.parent);
  QObject::connect(box, &QCheckBox::clicked, box,
                   [clicked = context.clicked, id = spec.id] { clicked(id); });
  return BuiltControl(box);
}

}  // namespace tovrin::ui
