#pragma once
// One builder per control kind: each makes the widget(s) of a declared control. The form
// (dialog_form.h) places them, keeps their values and addresses them by id.
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "console/ui/control_spec.h"

class QButtonGroup;

namespace tovrin::ui {

struct BuildContext {
  QWidget* parent;                  // the dialog
  std::function<void(int)> clicked;  // a button, box or radio button with this id was clicked
};

struct BuiltControl {
  explicit BuiltControl(QWidget* built = nullptr, QButtonGroup* buttons = nullptr)
      : widget(built), group(buttons) {}
  QWidget* widget = nullptr;
  QButtonGroup* group = nullptr;                   // radio groups
  std::vector<std::pair<int, QWidget*>> ownIds;  // further ids (radio buttons, group label)
};

BuiltControl BuildControl(const ControlSpec& spec, const BuildContext& context);

// The builders, by kind.
BuiltControl BuildEdit(const ControlSpec& spec, const BuildContext& context);
BuiltControl BuildCheck(const ControlSpec& spec, const BuildContext& context);
BuiltControl BuildRadioGroup(const ControlSpec& spec, const BuildContext& context);
BuiltControl BuildDropDown(const ControlSpec& spec, const BuildContext& context);
BuiltControl BuildButton(const ControlSpec& spec, const BuildContext& context);
BuiltControl BuildLabel(const ControlSpec& spec, const BuildContext& context);
BuiltControl BuildDatePicker(const ControlSpec& spec, const BuildContext& context);
BuiltControl BuildTimePicker(const ControlSpec& spec, const BuildContext& context);
BuiltControl BuildProgressBar(const ControlSpec& spec, const BuildContext& context);

// Shared by the builders.
int WidthInChars(const ControlSpec& spec);  // declared width, else the kind's default
int PixelsForChars(const QWidget& widget, int chars);
// Read-only fields look read-only (the window's background instead of the input white)
// and leave the tab chain; a click still focuses them, so their text can be copied.
void ApplyReadOnlyLook(QWidget& widget, bool readOnly);

}  // namespace tovrin::ui
