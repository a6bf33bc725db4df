// Radio groups: a framed group of buttons, each with an id of its own.
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "console/ui/control_builders.h"

namespace tovrin::ui {

BuiltControl BuildRadioGroup(const ControlSpec& spec, const BuildContext& context) {
  auto* box = new QGroupBox(spec.label, context.parent);
  auto* column = new QVBoxLayout(box);
  // The box is parent to the button group as well as to the buttons, so deleting it removes them
  // all.
  BuiltControl built(box, new QButtonGroup(box));
  for (const Choice& choice : spec.choices) {
    auto* button = new QRadioButton(choice.caption, box);
    built.group->addButton(button);
    column->addWidget(button);
    built.ownIds.emplace_back(choice.id, button);
    // Callback and id are captured by value, since the loop's choice and the context need not last
    // until a click.
    QObject::connect(button, &QRadioButton::clicked, button,
                     [clicked = context.clicked, id = choice.id] { clicked(id); });
  }
  if (spec.labelId) built.ownIds.emplace_back(spec.labelId, box);
  return built;
}

}  // namespace tovrin::ui
