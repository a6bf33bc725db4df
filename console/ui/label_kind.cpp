// Static texts, and the framed group a GroupBox label opens. They keep no value.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "console/ui/control_kind.h"

namespace tovrin::ui {
namespace {

class StaticText final : public ControlKindTraits {
 public:
  BuiltControl build(const ControlSpec& spec, const BuildContext& context) const override {
    if (spec.flags & GroupBox) {
      auto* box = new QGroupBox(spec.label, context.parent);
      BuiltControl built(box);
      // Handing the grid out in `inside` is how the code that places the group's controls reaches
      // the box's interior. The box owns this grid as its layout, so nobody deletes it separately.
      built.inside = new QGridLayout(box);
      built.inside->setHorizontalSpacing(8);
      return built;
    }
    return BuiltControl(new QLabel(spec.label, context.parent));
  }
  Placement placement(const ControlSpec& spec) const override {
    return (spec.flags & GroupBox) ? Placement::Group : Placement::Captioned;
  }
  // A text and a frame alike answer null, so code asking for the focus widget must allow for none.
  QWidget* focusTarget(const BuiltControl&) const override { return nullptr; }
};

}  // namespace

const ControlKindTraits& LabelKind() { return TheOne<StaticText>(); }

}  // namespace tovrin::ui
