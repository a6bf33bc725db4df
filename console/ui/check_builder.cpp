// Check boxes.
#include <QCheckBox>

#include "console/ui/control_builders.h"

namespace tovrin::ui {

BuiltControl BuildCheck(const ControlSpec& spec, const BuildContext& context) {
  auto* box = new QCheckBox(spec.label, context.parent);
  box->setTristate(spec.flags & ThreeState);
  if (spec.flags & ReadOnly) {  // an output: shows what the dialog set, the user cannot change it
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
  }
  QObject::connect(box, &QCheckBox::clicked, box,
                   [clicked = context.clicked, id = spec.id] { clicked(id); });
  return BuiltControl(box);
}

}  // namespace tovrin::ui
