#include "console/ui/form_layout.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <climits>

namespace tovrin::ui {

// One column of one band: rows of [label][field][controls beside it].
struct FormLayout::Stack {
  QGridLayout* grid = nullptr;
  Container* container = nullptr;
  int column = 0;
  std::vector<int> key;  // reading key of the stack: its container's, band, column
  int next = 0;          // next free grid row
  int lastRow = -1;      // the last row placed: its first grid row and how many it takes
  int lastSpan = 1;
  QLabel* rowLabel = nullptr;  // the last row is a label heading the controls beside it
  QWidget* field = nullptr;    // the last row's field and its label
  QLabel* fieldLabel = nullptr;
  bool labelAbove = false;
  QHBoxLayout* beside = nullptr;  // the last row's field and the controls beside it
  int besideCount = 0;
};

// The form itself or a frame: bands of columns.
struct FormLayout::Container {
  QGridLayout* grid = nullptr;  // a row per band, a column per layout column
  QGroupBox* box = nullptr;     // none for the form itself
  Container* parent = nullptr;
  std::vector<int> key;     // reading key prefix
  bool firstColumn = true;  // its column 0 lines up with the form's column 0
  int band = -1;            // the current band's grid row
  int nextBand = 0;
  std::map<int, Stack*> stacks;            // the current band's columns
  std::map<int, Container*> columnFrames;  // frames open in a column of the current band
  Container* bandFrame = nullptr;          // the form only: the open band-wide frame
};

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

std::vector<int> Extended(std::vector<int> key, std::initializer_list<int> more) {
  key.insert(key.end(), more);
  return key;
}

// A radio group's buttons standing straight in the frame around them, in line with the
// frame's other controls.
void ShowWithoutFrame(QGroupBox& box) {
  box.setFlat(true);
  box.setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0px; padding: 0px; }"));
  if (box.layout()) box.layout()->setContentsMargins(0, 0, 0, 0);
}

QVBoxLayout* LabelOverField(QLabel& label, QWidget& field) {
  auto* pair = new QVBoxLayout;
  pair->setSpacing(FormLayout::kRowGap);
  pair->addWidget(&label, 0, Qt::AlignLeft);
  pair->addWidget(&field, 0, Qt::AlignLeft);
  return pair;
}

}  // namespace

FormLayout::FormLayout(QWidget& form, QGridLayout& root, QBoxLayout& buttonRow)
    : form_(form), buttonRow_(buttonRow), root_(std::make_unique<Container>()) {
  root_->grid = &root;
  root.setHorizontalSpacing(kColumnGap);
  root.setVerticalSpacing(kRowGap);
  // Room a wide button row or title leaves is left at the right, not spread between columns.
  root.setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

FormLayout::~FormLayout() = default;

// The stacks whose fields line up: the form's first column, frames within it included,
// and otherwise each column of each frame.
std::pair<const void*, int> FormLayout::AlignGroup(const Stack& s) {
  if (s.container->firstColumn && s.column == 0) return {nullptr, 0};
  return {s.container, s.column};
}

std::vector<FormLayout::StackView> FormLayout::stacks() const {
  std::vector<StackView> views;
  for (const auto& s : stacks_) views.push_back({s->grid, AlignGroup(*s)});
  return views;
}

void FormLayout::startBand(Container& c) {
  c.band = c.nextBand++;
  c.stacks.clear();
  c.columnFrames.clear();
}

FormLayout::Stack& FormLayout::stackOf(Container& c, int column) {
  if (c.band < 0) startBand(c);
  if (auto it = c.stacks.find(column); it != c.stacks.end()) return *it->second;
  auto stack = std::make_unique<Stack>();
  stack->grid = new QGridLayout;
  stack->grid->setHorizontalSpacing(kLabelGap);
  stack->grid->setVerticalSpacing(kRowGap);
  stack->container = &c;
  stack->column = column;
  stack->key = Extended(c.key, {c.band, column});
  c.grid->addLayout(stack->grid, c.band, column, Qt::AlignLeft | Qt::AlignTop);
  Stack& placed = *stack;
  c.stacks[column] = stack.get();
  stacks_.push_back(std::move(stack));
  respanBand(c);
  return placed;
}

// The last column of a band reaches to the right edge, so a band of one wide column does
// not widen the columns of the bands around it.
void FormLayout::respanBand(Container& c) {
  for (auto it = c.stacks.begin(); it != c.stacks.end(); ++it) {
    const auto following = std::next(it);
    const int span = following == c.stacks.end() ? -1 : following->first - it->first;
    c.grid->removeItem(it->second->grid);
    c.grid->addLayout(it->second->grid, c.band, it->first, 1, span, Qt::AlignLeft | Qt::AlignTop);
  }
}

FormLayout::Container& FormLayout::target(const ControlSpec& spec) {
  Container& root = *root_;
  if (spec.flags & NewBand) {
    root.bandFrame = nullptr;
    startBand(root);
  }
  Container& c = root.bandFrame ? *root.bandFrame : root;
  if ((spec.flags & NewRow) && !(spec.flags & NewBand)) startBand(c);
  return c;
}

void FormLayout::openFrame(Container& parent, const ControlSpec& spec, QGroupBox& box,
                           QGridLayout& inside, bool bandWide) {
  auto frame = std::make_unique<Container>();
  frame->grid = &inside;
  frame->grid->setHorizontalSpacing(kColumnGap);
  frame->grid->setVerticalSpacing(kRowGap);
  frame->grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  frame->box = &box;
  frame->parent = &parent;
  if (bandWide) {
    frame->key = Extended(parent.key, {parent.band, 0, 0, 0});
    frame->firstColumn = parent.firstColumn;
    parent.bandFrame = frame.get();
  } else {
    Stack& stack = stackOf(parent, spec.column);
    const int row = stack.next++;
    stack.grid->addWidget(&box, row, 0, 1, 3, kLeft);
    stack.lastRow = row;
    stack.lastSpan = 1;
    stack.beside = nullptr;
    stack.rowLabel = nullptr;
    frame->key = Extended(stack.key, {row, 0});
    frame->firstColumn = parent.firstColumn && spec.column == 0;
    parent.columnFrames[spec.column] = frame.get();
  }
  frames_.push_back(std::move(frame));
}

void FormLayout::place(const ControlSpec& spec, Placement placement, QLabel* label,
                       const BuiltControl& built) {
  QWidget* widget = built.widget;
  if (placement == Placement::Button && !(spec.flags & InColumn) && !(spec.flags & SameRow)) {
    buttonRow_.addWidget(widget);
    readingOrder_.push_back({{INT_MAX, buttons_++}, widget});
    return;
  }
  placed_.push_back({spec, label, widget});

  auto* box = qobject_cast<QGroupBox*>(widget);
  const bool opensFrame = placement == Placement::Group && box && built.inside;
  if (opensFrame && (spec.flags & NewBand)) {
    startBand(*root_);
    root_->grid->addWidget(box, root_->band, 0, 1, -1);
    openFrame(*root_, spec, *box, *built.inside, true);
    return;
  }
  Container& c = target(spec);
  if (opensFrame) {
    openFrame(c, spec, *box, *built.inside, false);
    return;
  }
  const auto open = c.columnFrames.find(spec.column);
  Container& holder = open != c.columnFrames.end() ? *open->second : c;
  Stack& stack = stackOf(holder, &holder == &c ? spec.column : 0);
  // A radio group in a frame is one group: its buttons need no second frame around them.
  if (holder.box && box && built.group) ShowWithoutFrame(*box);
  placeInStack(stack, spec, placement, label, built);
}

void FormLayout::placeInStack(Stack& s, const ControlSpec& spec, Placement placement, QLabel* label,
                              const BuiltControl& built) {
  QWidget* widget = built.widget;
  QGridLayout& grid = *s.grid;
  const bool above = label && (spec.flags & LabelAbove);
  if ((spec.flags & SameRow) && s.lastRow >= 0) {
    if (!s.beside) startBeside(s, widget);
    const int cell = 2 + s.besideCount++;
    if (above) {
      s.beside->addLayout(LabelOverField(*label, *widget));
    } else {
      if (label) s.beside->addWidget(label);
      s.beside->addWidget(widget, 0, Qt::AlignVCenter);
    }
    addToReadingOrder(Extended(s.key, {s.lastRow, cell}), built);
    return;
  }
  const int row = s.next;
  s.beside = nullptr;
  s.besideCount = 0;
  s.rowLabel = nullptr;
  s.field = label ? widget : nullptr;
  s.fieldLabel = label;
  s.labelAbove = above;
  s.lastRow = row;
  s.lastSpan = 1;
  if (above) {
    grid.addWidget(label, row, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    grid.addWidget(widget, row + 1, 0, 1, 2, kLeft);
    s.lastSpan = 2;
  } else if (label) {
    grid.addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid.addWidget(widget, row, 1, kLeft);
  } else {
    grid.addWidget(widget, row, 0, 1, 2, kLeft);
    if (placement == Placement::Captioned) s.rowLabel = qobject_cast<QLabel*>(widget);
  }
  s.next += s.lastSpan;
  addToReadingOrder(Extended(s.key, {row, 1}), built);
}

// A radio group's buttons follow its frame, in their order.
void FormLayout::addToReadingOrder(const std::vector<int>& key, const BuiltControl& built) {
  readingOrder_.push_back({key, built.widget});
  if (!built.group) return;
  int index = 0;
  for (QAbstractButton* button : built.group->buttons())
    readingOrder_.push_back({Extended(key, {index++}), button});
}

// Controls beside a field stand right after it, in one row with it: the field leaves its
// cell for a row of its own. Beside a heading, or beside a control without a label, they
// start in the column's third cell, so that such rows line up under each other.
void FormLayout::startBeside(Stack& s, const QWidget* nextWidget) {
  QGridLayout& grid = *s.grid;
  s.beside = new QHBoxLayout;
  s.beside->setSpacing(kLabelGap);
  if (s.rowLabel && !qobject_cast<const QLabel*>(nextWidget)) {
    // A label heading a row of fields stands in the label column like a field's label.
    grid.removeWidget(s.rowLabel);
    grid.addWidget(s.rowLabel, s.lastRow, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid.addLayout(s.beside, s.lastRow, 1, 1, 2, kLeft);
  } else if (s.field && s.labelAbove) {
    grid.removeWidget(s.fieldLabel);
    grid.removeWidget(s.field);
    s.beside->addLayout(LabelOverField(*s.fieldLabel, *s.field));
    grid.addLayout(s.beside, s.lastRow, 0, 2, 3, Qt::AlignLeft | Qt::AlignBottom);
  } else if (s.field) {
    grid.removeWidget(s.field);
    s.beside->addWidget(s.field, 0, Qt::AlignVCenter);
    grid.addLayout(s.beside, s.lastRow, 1, 1, 2, kLeft);
  } else {
    grid.addLayout(s.beside, s.lastRow, 2, s.lastSpan, 1, kLeft);
  }
}

void FormLayout::settle() {
  alignLabelColumns();
  chainTabs();
  // Controls the dialog showed or hid while opening resize their frames, and the frames
  // the form, in that order, before anything is drawn.
  for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame)
    QCoreApplication::sendPostedEvents((*frame)->box, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(&form_, QEvent::LayoutRequest);
}

namespace {

// The widest label in the label column of a stack; hidden ones count, so a label shown
// later does not move the fields.
int LabelColumnNeed(const QGridLayout& grid) {
  int need = 0;
  for (int i = 0; i < grid.count(); ++i) {
    int row = 0, column = 0, rows = 0, columns = 0;
    grid.getItemPosition(i, &row, &column, &rows, &columns);
    QWidget* w = grid.itemAt(i)->widget();
    if (column == 0 && columns == 1 && qobject_cast<QLabel*>(w))
      need = std::max(need, w->sizeHint().width());
  }
  return need;
}

}  // namespace

// Fields beside labels start at one x: the label column of every stack of an alignment
// group ends where the widest needs it to. A frame moves its stacks right by its inset.
void FormLayout::alignLabelColumns() {
  auto left = [](const Stack& s) {
    int x = 0;
    for (const Container* c = s.container; c && c->box; c = c->parent)
      x += c->box->contentsMargins().left() + c->box->layout()->contentsMargins().left();
    return x;
  };
  std::map<std::pair<const void*, int>, std::vector<Stack*>> groups;
  for (const auto& s : stacks_)
    if (LabelColumnNeed(*s->grid) > 0) groups[AlignGroup(*s)].push_back(s.get());
  for (auto& [group, members] : groups) {
    int end = 0;
    for (const Stack* s : members) end = std::max(end, left(*s) + LabelColumnNeed(*s->grid));
    for (Stack* s : members) s->grid->setColumnMinimumWidth(0, end - left(*s));
  }
}

// Tab walks the controls that take the focus in reading order; labels and frames take none.
void FormLayout::chainTabs() {
  auto order = readingOrder_;
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  QWidget* previous = nullptr;
  for (const auto& [key, widget] : order) {
    if (widget->focusPolicy() == Qt::NoFocus) continue;
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

}  // namespace tovrin::ui
