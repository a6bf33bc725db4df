// Radio groups: a framed group of buttons, each with an id of its own; the value is the
// index of the chosen button from 0, -1 when none is chosen.
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "console/ui/control_kind.h"

namespace tovrin::ui {
namespace {

// The value is a position in the button group: build adds the buttons in the order of
// spec.choices, and read and write count through that same list, so value 2 is the third choice.
class RadioGroup final : public ControlKindTraits {
 public:
  BuiltControl build(const ControlSpec& spec, const BuildContext& context) const override {
    auto* box = new QGroupBox(spec.label, context.parent);
    auto* column = new QVBoxLayout(box);
    BuiltControl built(box, new QButtonGroup(box));
    for (const Choice& choice : spec.choices) {
      auto* button = new QRadioButton(choice.caption, box);
      built.group->addButton(button);
      column->addWidget(button);
      built.ownIds.emplace_back(choice.id, button);
      // clicked is emitted for a click but not for setChecked, so write changes the buttons
      // without calling back.
      QObject::connect(button, &QRadioButton::clicked, button,
                       [clicked = context.clicked, id = choice.id] { clicked(id); });
    }
    if (spec.labelId) built.ownIds.emplace_back(spec.labelId, box);
    return built;
  }
  Placement placement(const ControlSpec&) const override { return Placement::Captioned; }

  ValueType valueType() const override { return ValueType::Index; }
  QVariant zero(const ControlSpec&) const override { return QVariant::fromValue<int>(-1); }
  QVariant declared(const ControlSpec& spec) const override {
    return QVariant::fromValue<int>(spec.initial.toInt());
  }
  Reading read(const BuiltControl& control, const ControlSpec&) const override {
    const auto buttons = control.group->buttons();
    // Stays -1 when no button is checked, the same value that zero gives.
    int chosen = -1;
    for (int i = 0; i < buttons.size(); ++i)
      if (buttons[i]->isChecked()) chosen = i;
    return {QVariant::fromValue<int>(chosen), {}};
  }
  // With three choices, value 1 checks the second button and clears the others; -1 or 3 matches no
  // index and clears all three. The value itself is left as it came.
  void write(const BuiltControl& control, QVariant& value) const override {
    const auto buttons = control.group->buttons();
    const int chosen = value.toInt();
    control.group->setExclusive(false);  // lets every button clear when none is chosen
    for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == chosen);
    // Exclusive again, so that a click on one button unchecks the rest.
    control.group->setExclusive(true);
  }
  std::optional<PlainValue> plain(const QVariant& value) const override {
    return int64_t{value.toInt()};
  }
  std::optional<QVariant> fromWhole(int64_t value) const override {
    return QVariant::fromValue(static_cast<int>(value));
  }

  // The chosen button, else the first one a user can reach.
  QWidget* focusTarget(const BuiltControl& control) const override {
    QAbstractButton* first = nullptr;
    for (QAbstractButton* button : control.group->buttons()) {
      // isVisibleTo tells whether the button would show once the box does, so the answer also
      // holds before the dialog opens. A chosen button that is hidden or greyed is passed over;
      // null is returned if none is left.
      if (!button->isVisibleTo(control.widget) || !button->isEnabled()) continue;
      if (button->isChecked()) return button;
      if (!first) first = button;
    }
    return first;
  }
};

}  // namespace

const ControlKindTraits& RadioGroupKind() { return TheOne<RadioGroup>(); }

}  // namespace tovrin::ui
