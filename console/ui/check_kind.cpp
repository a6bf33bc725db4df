// Check boxes: clear, ticked, or with ThreeState the third state too.
#include <QCheckBox>

#include "console/ui/control_kind.h"

namespace tovrin::ui {
namespace {

// Qt orders the states clear, third (partial), ticked.
Qt::CheckState ToQtCheckState(int state) {
  return state == Ticked ? Qt::Checked : state == ThirdState ? Qt::PartiallyChecked : Qt::Unchecked;
}
int FromQtCheckState(Qt::CheckState state) {
  return state == Qt::Checked ? Ticked : state == Qt::PartiallyChecked ? ThirdState : Clear;
}

class CheckBoxKind final : public ControlKindTraits {
 public:
  BuiltControl build(const ControlSpec& spec, const BuildContext& context) const override {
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
  Placement placement(const ControlSpec&) const override { return Placement::Captioned; }

  ValueType valueType() const override { return ValueType::CheckState; }
  QVariant zero(const ControlSpec&) const override { return QVariant::fromValue<int>(Clear); }
  QVariant declared(const ControlSpec& spec) const override {
    return QVariant::fromValue<int>(spec.initial.toInt());
  }
  Reading read(const BuiltControl& control, const ControlSpec&) const override {
    return {QVariant::fromValue<int>(FromQtCheckState(box(control).checkState())), {}};
  }
  void write(const BuiltControl& control, QVariant& value) const override {
    box(control).setCheckState(ToQtCheckState(value.toInt()));
  }
  // A record takes 1 for a box that is not clear.
  std::optional<PlainValue> plain(const QVariant& value) const override {
    return int64_t{value.toInt() != Clear ? 1 : 0};
  }

 private:
  static QCheckBox& box(const BuiltControl& control) {
    return static_cast<QCheckBox&>(*control.widget);
  }
};

}  // namespace

const ControlKindTraits& CheckKind() { return TheOne<CheckBoxKind>(); }

}  // namespace tovrin::ui
