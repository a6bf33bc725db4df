// Progress bars: 0 to 100 unless the control gives its own range.
#include <QProgressBar>

#include "console/ui/control_builders.h"

namespace tovrin::ui {

BuiltControl BuildProgressBar(const ControlSpec& spec, const BuildContext& context) {
  auto* bar = new QProgressBar(context.parent);
  if (spec.max > spec.min) bar->setRange(spec.min, spec.max);
  else bar->setRange(0, 100);
  bar->setMinimumWidth(PixelsForChars(*bar, WidthInChars(spec)));
  return BuiltControl(bar);
}

}  // namespace tovrin::ui
