#pragma once
// What a control kind's builder (control_kind.h) is given and gives back, and the pieces
// the builders share. The form (dialog_form.h) places the widgets, keeps their values and
// addresses them by id.
#include <QPalette>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "console/ui/control_spec.h"

class QButtonGroup;
class QGridLayout;

namespace tovrin::ui {

struct BuildContext {
  QWidget* parent;                   // the dialog
  std::function<void(int)> clicked;  // a button, box or radio button with this id was clicked
};

struct BuiltControl {
  explicit BuiltControl(QWidget* built = nullptr, QButtonGroup* buttons = nullptr)
      : widget(built), group(buttons) {}
  QWidget* widget = nullptr;
  QButtonGroup* group = nullptr;                 // radio groups
  QGridLayout* inside = nullptr;                 // a framed group: where its controls go
  std::vector<std::pair<int, QWidget*>> ownIds;  // further ids (radio buttons, group label)
};

// Shared by the builders.
int PixelsForChars(const QWidget& widget, int chars);
// The palette with the window's background in place of the input white, in the given
// colour groups, for controls that must not pass for an input.
QPalette WithWindowBackground(QPalette palette, std::initializer_list<QPalette::ColorGroup> groups);
// Read-only fields look read-only (the window's background instead of the input white)
// and leave the tab chain; a click still focuses them, so their text can be copied.
void ApplyReadOnlyLook(QWidget& widget, bool readOnly);

}  // namespace tovrin::ui
