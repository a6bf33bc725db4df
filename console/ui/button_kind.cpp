// Push buttons; button 1 is the default (Enter). They keep no value.
#include <QPushButton>

#include "console/ui/control_kind.h"

namespace tovrin::ui {
namespace {

class PushButton final : public ControlKindTraits {
 public:
  BuiltControl build(const ControlSpec& spec, const BuildContext& context) const override {
    auto* button = new QPushButton(spec.label, context.parent);
    button->setAutoDefault(spec.id == 1);
    button->setDefault(spec.id == 1);
    if (const int chars = WidthInChars(spec); chars > 0)
      button->setMinimumWidth(PixelsForChars(*button, chars) + 16);
    QObject::connect(button, &QPushButton::clicked, button,
                     [clicked = context.clicked, id = spec.id] { clicked(id); });
    return BuiltControl(button);
  }
  Placement placement(const ControlSpec&) const override { return Placement::Button; }
  // The focus starts on a field; the form falls back to the default button itself.
  QWidget* focusTarget(const BuiltControl&) const override { return nullptr; }
};

}  // namespace

const ControlKindTraits& ButtonKind() { return TheOne<PushButton>(); }

}  // namespace tovrin::ui
