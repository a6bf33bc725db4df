// Progress bars: 0 to 100 unless the control gives its own range. A bar only shows, so it
// takes no focus and stays lit whatever a dialog's mode makes of it.
#include <QPalette>
#include <QProgressBar>
#include <algorithm>
#include <utility>

#include "console/ui/control_kind.h"

namespace tovrin::ui {
namespace {

std::pair<int, int> DeclaredRange(const ControlSpec& spec) {
  return spec.max > spec.min ? std::pair{spec.min, spec.max} : std::pair{0, 100};
}

QProgressBar& Bar(const BuiltControl& control) {
  return static_cast<QProgressBar&>(*control.widget);
}

class ProgressBar final : public ControlKindTraits {
 public:
  BuiltControl build(const ControlSpec& spec, const BuildContext& context) const override {
    auto* bar = new QProgressBar(context.parent);
    const auto [lowest, highest] = DeclaredRange(spec);
    bar->setRange(lowest, highest);
    bar->setMinimumWidth(PixelsForChars(*bar, WidthInChars(spec)));
    // The window's background, so that an empty bar does not pass for an input field.
    bar->setPalette(WithWindowBackground(
        bar->palette(), {QPalette::Active, QPalette::Inactive, QPalette::Disabled}));
    return BuiltControl(bar);
  }
  Placement placement(const ControlSpec&) const override { return Placement::LabelledField; }
  int defaultWidth() const override { return 30; }

  ValueType valueType() const override { return ValueType::Progress; }
  QVariant zero(const ControlSpec& spec) const override {
    return QVariant::fromValue<int>(DeclaredRange(spec).first);
  }
  QVariant declared(const ControlSpec& spec) const override {
    return QVariant::fromValue<int>(spec.initial.toInt());
  }
  Reading read(const BuiltControl& control, const ControlSpec&) const override {
    return {QVariant::fromValue<int>(Bar(control).value()), {}};
  }
  void write(const BuiltControl& control, QVariant& value) const override {
    QProgressBar& bar = Bar(control);
    // A bar ignores values outside its range; the member follows what it shows.
    value = QVariant::fromValue<int>(std::clamp(value.toInt(), bar.minimum(), bar.maximum()));
    bar.setValue(value.toInt());
  }

  QWidget* focusTarget(const BuiltControl&) const override { return nullptr; }
  OutputLook outputLook() const override { return OutputLook::AsIs; }
};

}  // namespace

const ControlKindTraits& ProgressBarKind() { return TheOne<ProgressBar>(); }

}  // namespace tovrin::ui
