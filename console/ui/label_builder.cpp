// Static texts, and the framed group a GroupBox label opens.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "console/ui/control_builders.h"

namespace tovrin::ui {

BuiltControl BuildLabel(const ControlSpec& spec, const BuildContext& context) {
  if (spec.flags & GroupBox) {
    auto* box = new QGroupBox(spec.label, context.parent);
    auto* inside = new QGridLayout(box);
    inside->setHorizontalSpacing(8);
    return BuiltControl(box);
  }
  return BuiltControl(new QLabel(spec.label, context.parent));
}

}  // namespace tovrin::ui
