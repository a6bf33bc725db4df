#pragma once
// Where a form's controls stand. One set of rules for every dialog:
// - the form is a stack of bands (NewBand); a band holds columns (inColumn), and each
//   column of a band is a stack of rows of its own, so a tall control in one column never
//   stretches or spreads the rows of another, and a hidden row takes no room;
// - a row is [label][field][controls beside it (SameRow), each with its label];
// - in the first column, fields beside labels start at one x in the whole dialog, frames
//   included; in other columns at one x within their frame;
// - a group label (GroupBox) opens a frame: with NewBand it spans the band and takes the
//   controls of every column after it, with NewRow rows across its columns, up to the next
//   NewBand or group; without NewBand it stands in its column and takes that column's
//   controls. A radio group inside a frame shows no second frame;
// - edit fields come as wide as what they hold (layout_rules.h) and are never stretched;
// - Tab follows the reading order: bands top to bottom, columns left to right, rows top
//   to bottom, controls in a row left to right, the button row last.
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "console/ui/control_kind.h"
#include "console/ui/control_spec.h"

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QWidget;

namespace tovrin::ui {

class FormLayout {
 public:
  // `root` is the form's grid; `buttonRow` takes the buttons that stand in no column.
  FormLayout(QWidget& form, QGridLayout& root, QBoxLayout& buttonRow);
  ~FormLayout();
  FormLayout(const FormLayout&) = delete;
  FormLayout& operator=(const FormLayout&) = delete;

  // Places a built control where its kind puts it and, for a field, its label (may be null).
  void place(const ControlSpec& spec, Placement placement, QLabel* label,
             const BuiltControl& built);
  // Lines up the label columns and chains Tab in reading order; run when the form opens
  // and after a label's text changed.
  void settle();

  static constexpr int kColumnGap = 16;  // between columns
  static constexpr int kLabelGap = 8;    // between a label and its field, and in a row
  static constexpr int kRowGap = 6;      // between rows

  // What the look check reads: each control placed in a column, and each column stack
  // with the group whose label columns line up (null: the form's first column).
  struct Placed {
    ControlSpec spec;
    QLabel* label;
    QWidget* widget;
  };
  const std::vector<Placed>& placed() const { return placed_; }
  struct StackView {
    const QGridLayout* grid;
    std::pair<const void*, int> alignGroup;  // stacks whose fields start at one x
  };
  std::vector<StackView> stacks() const;

 private:
  struct Stack;
  struct Container;
  Container& target(const ControlSpec& spec);
  Stack& stackOf(Container& container, int column);
  void placeInStack(Stack& stack, const ControlSpec& spec, Placement placement, QLabel* label,
                    const BuiltControl& built);
  void addToReadingOrder(const std::vector<int>& key, const BuiltControl& built);
  void startBeside(Stack& stack, const QWidget* nextWidget);
  void openFrame(Container& parent, const ControlSpec& spec, QGroupBox& box, QGridLayout& inside,
                 bool bandWide);
  void startBand(Container& container);
  void respanBand(Container& container);
  static std::pair<const void*, int> AlignGroup(const Stack& stack);
  void alignLabelColumns();
  void chainTabs();

  QWidget& form_;
  QBoxLayout& buttonRow_;
  std::unique_ptr<Container> root_;
  std::vector<std::unique_ptr<Container>> frames_;
  std::vector<std::unique_ptr<Stack>> stacks_;
  std::vector<Placed> placed_;
  std::vector<std::pair<std::vector<int>, QWidget*>> readingOrder_;  // key, widget
  int buttons_ = 0;
};

}  // namespace tovrin::ui
