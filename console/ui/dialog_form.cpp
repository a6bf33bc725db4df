#include "console/ui/dialog_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpacerItem>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "console/ui/control_builders.h"
#include "console/ui/field_format.h"

namespace tovrin::ui {

struct DialogForm::Field {
  explicit Field(const ControlSpec& s) : spec(s) {}
  ControlSpec spec;
  QWidget* widget = nullptr;
  QButtonGroup* group = nullptr;  // radio groups
  QVariant value;
};

namespace {

bool HasValue(ControlKind kind) {
  return kind != ControlKind::Button && kind != ControlKind::Label;
}

// The range of a progress bar, 0 to 100 unless declared.
std::pair<int, int> ProgressRange(const ControlSpec& spec) {
  return spec.max > spec.min ? std::pair{spec.min, spec.max} : std::pair{0, 100};
}

// Qt orders the states clear, third (partial), ticked.
Qt::CheckState ToQtCheckState(int state) {
  return state == Ticked ? Qt::Checked : state == ThirdState ? Qt::PartiallyChecked : Qt::Unchecked;
}
int FromQtCheckState(Qt::CheckState state) {
  return state == Qt::Checked ? Ticked : state == Qt::PartiallyChecked ? ThirdState : Clear;
}

QVariant ZeroOf(const ControlSpec& spec) {
  switch (spec.kind) {
    case ControlKind::Integer:
    case ControlKind::RangedInteger: return QVariant::fromValue<int32_t>(0);
    case ControlKind::Unsigned: return QVariant::fromValue<uint32_t>(0);
    case ControlKind::Number: return QVariant::fromValue<double>(0.0);
    case ControlKind::Check: return QVariant::fromValue<int>(Clear);
    case ControlKind::RadioGroup:
    case ControlKind::ListIndex: return QVariant::fromValue<int>(-1);
    case ControlKind::DatePicker: return QVariant::fromValue(QDate(2000, 1, 1));
    case ControlKind::TimePicker: return QVariant::fromValue(QTime(0, 0));
    case ControlKind::ProgressBar: return QVariant::fromValue<int>(ProgressRange(spec).first);
    default: return QVariant::fromValue<QString>(QString());
  }
}

// The declared initial value in the kind's own type.
QVariant InitialOf(const ControlSpec& spec) {
  if (!spec.initial.isValid()) return ZeroOf(spec);
  switch (spec.kind) {
    case ControlKind::Integer:
    case ControlKind::RangedInteger: return QVariant::fromValue<int32_t>(spec.initial.toInt());
    case ControlKind::Unsigned: return QVariant::fromValue<uint32_t>(spec.initial.toUInt());
    case ControlKind::Number: return QVariant::fromValue<double>(spec.initial.toDouble());
    case ControlKind::Check: return QVariant::fromValue<int>(spec.initial.toInt());
    case ControlKind::RadioGroup:
    case ControlKind::ListIndex:
    case ControlKind::ProgressBar: return QVariant::fromValue<int>(spec.initial.toInt());
    case ControlKind::DatePicker:
      return spec.initial.toDate().isValid() ? QVariant::fromValue(spec.initial.toDate()) : ZeroOf(spec);
    case ControlKind::TimePicker:
      return spec.initial.toTime().isValid() ? QVariant::fromValue(spec.initial.toTime()) : ZeroOf(spec);
    default: return QVariant::fromValue<QString>(spec.initial.toString());
  }
}

[[noreturn]] void NoSuchControl(int id, const char* what) {
  throw std::logic_error("dialog has no " + std::string(what) + " with id " + std::to_string(id));
}

}  // namespace

DialogForm::DialogForm(UiServices& services, const QString& caption, QWidget* parent)
    : QDialog(parent), services_(services) {
  // A command dialog on a desktop: fixed size, a title and a close button, nothing else.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* outer = new QVBoxLayout(this);
  outer->setSizeConstraint(QLayout::SetFixedSize);  // tidy: the dialog fits its contents
  grid_ = new QGridLayout;
  grid_->setHorizontalSpacing(8);
  outer->addLayout(grid_);
  buttonRow_ = new QHBoxLayout;
  buttonRow_->addStretch(1);
  outer->addSpacing(6);
  outer->addLayout(buttonRow_);
  titleStrut_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  outer->addItem(titleStrut_);
  setWindowTitle(caption);
  fitTitle();
}

DialogForm::~DialogForm() = default;

void DialogForm::addControls(const ControlList& controls) {
  for (const ControlSpec& spec : controls) addControl(spec);
}

// A control answers to its id, and carries it as its object name, so tests and
// accessibility tools can tell the widgets apart.
void DialogForm::registerControl(int id, QWidget* widget) {
  controls_[id] = widget;
  if (widget->objectName().isEmpty()) widget->setObjectName(QString::number(id));
}

void DialogForm::addControl(const ControlSpec& spec) {
  auto f = std::make_unique<Field>(spec);
  f->value = InitialOf(spec);
  BuiltControl built =
      BuildControl(spec, {.parent = this, .clicked = [this](int id) { dispatchClick(id); }});
  QWidget* widget = built.widget;
  f->group = built.group;
  for (const auto& [id, own] : built.ownIds) registerControl(id, own);

  QLabel* label = nullptr;
  const bool fieldWithLabel = spec.kind != ControlKind::Check &&
                              spec.kind != ControlKind::RadioGroup &&
                              spec.kind != ControlKind::Button && spec.kind != ControlKind::Label;
  if (fieldWithLabel && (!spec.label.isEmpty() || spec.labelId)) {
    label = new QLabel(spec.label, this);
    label->setBuddy(widget);
    fieldLabels_[spec.id] = label;
    if (spec.labelId) registerControl(spec.labelId, label);
  }
  // A radio group's id may be its first button's; the button then answers to it.
  if (!controls_.count(spec.id)) registerControl(spec.id, widget);
  f->widget = widget;

  if (spec.kind == ControlKind::Button && !(spec.flags & InColumn) && !(spec.flags & SameRow))
    buttonRow_->addWidget(widget);
  else
    placeInColumn(spec, label, widget);

  if (spec.flags & Disabled) {
    widget->setEnabled(false);
    if (label) label->setEnabled(false);
  }
  if (spec.flags & Hidden) {
    widget->hide();
    if (label) label->hide();
  }
  fields_.push_back(std::move(f));
}

void DialogForm::placeInColumn(const ControlSpec& spec, QLabel* label, QWidget* widget) {
  // Each layout column takes three grid columns: label, field, and an extra cell for a
  // control that stands beside the field (SameRow).
  const int base = spec.column * 3;
  if (spec.flags & NewBand) {
    for (const auto& [column, free] : columnRows_) bandTop_ = std::max(bandTop_, free);
    openGroups_.clear();
  }
  const bool opensGroup = spec.kind == ControlKind::Label && (spec.flags & GroupBox);
  if (auto open = openGroups_.find(spec.column); open != openGroups_.end() && !opensGroup) {
    PlaceInGrid(*open->second.grid, open->second.next, 0, spec, label, widget);
    return;
  }
  int& next = columnRows_[spec.column];
  next = std::max(next, bandTop_);
  if (opensGroup) {
    grid_->addWidget(widget, next++, base, 1, 3);
    openGroups_[spec.column] = {static_cast<QGridLayout*>(widget->layout()), 0};
  } else {
    PlaceInGrid(*grid_, next, base, spec, label, widget);
  }
  if (spec.column > 0) grid_->setColumnMinimumWidth(base - 1, 12);  // gap between columns
}

void DialogForm::PlaceInGrid(QGridLayout& grid, int& next, int base, const ControlSpec& spec,
                             QLabel* label, QWidget* widget) {
  if ((spec.flags & SameRow) && next > 0) {
    grid.addWidget(widget, next - 1, base + 2);
    return;
  }
  if (label && (spec.flags & LabelAbove)) {
    grid.addWidget(label, next++, base, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    grid.addWidget(widget, next++, base, 1, 2);
  } else if (label) {
    grid.addWidget(label, next, base, Qt::AlignRight | Qt::AlignVCenter);
    grid.addWidget(widget, next++, base + 1);
  } else if (spec.kind == ControlKind::Button) {
    grid.addWidget(widget, next++, base + 1, Qt::AlignLeft);
  } else {
    grid.addWidget(widget, next++, base, 1, 2);
  }
}

// The window manager cuts a title that does not fit beside the title bar's buttons, so
// the dialog is made at least as wide as its title in the title bar's (bold) font.
void DialogForm::fitTitle() {
  QFont titleFont = font();
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  const int width = metrics.horizontalAdvance(windowTitle()) + 4 * metrics.height() + 24;
  titleStrut_->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (layout()) layout()->invalidate();
}

int DialogForm::titleWidth() const { return titleStrut_->sizeHint().width(); }

void DialogForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange) fitTitle();
}

// The focus starts on the first input a user can change; without one, on the default
// button, so Enter runs the command and no read-only field holds the cursor.
QWidget* DialogForm::firstInput() const {
  for (const auto& f : fields_) {
    const ControlKind kind = f->spec.kind;
    if (!HasValue(kind) || kind == ControlKind::ProgressBar) continue;
    QWidget* w = f->widget;
    if (!w->isVisibleTo(this) || !w->isEnabled()) continue;
    if (f->group) {
      QAbstractButton* first = nullptr;
      for (QAbstractButton* button : f->group->buttons()) {
        if (!button->isVisibleTo(this) || !button->isEnabled()) continue;
        if (button->isChecked()) return button;
        if (!first) first = button;
      }
      if (first) return first;
      continue;
    }
    if (w->focusPolicy() & Qt::TabFocus) return w;
  }
  if (auto it = controls_.find(1); it != controls_.end() && it->second->isVisibleTo(this) &&
                                   it->second->isEnabled())
    return it->second;
  return nullptr;
}

int DialogForm::runModal() { return services_.runModal(*this); }

void DialogForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (opened_) return;
  opened_ = true;
  exchangeOut();
  onInit();
  if (QWidget* input = firstInput()) input->setFocus(Qt::TabFocusReason);
}

void DialogForm::onOk() {
  if (exchangeIn()) accept();
}

void DialogForm::onCancel() { reject(); }

void DialogForm::dispatchClick(int id) {
  // An error thrown by a handler abandons what the click started and is reported, as the
  // framework does for any command; the dialog stays usable.
  try {
    if (auto it = handlers_.find(id); it != handlers_.end()) {
      auto handler = it->second;  // a handler may replace itself
      handler();
    } else if (id == 1) {
      onOk();
    } else if (id == 2) {
      onCancel();
    }
  } catch (const std::exception& error) {
    services_.messageBox(QString::fromUtf8(error.what()), UiServices::Icon::Warning);
  }
}

void DialogForm::onClicked(int id, std::function<void()> handler) {
  handlers_[id] = std::move(handler);
}

void DialogForm::click(int id) {
  QWidget* w = control(id);
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->click();  // toggles boxes and radio buttons like a user's click
    return;
  }
  dispatchClick(id);
}

// --- data exchange ---

bool DialogForm::readField(Field& f) {
  const ControlSpec& s = f.spec;
  auto editText = [&] {
    if (auto* edit = qobject_cast<QLineEdit*>(f.widget)) return edit->text();
    return static_cast<QPlainTextEdit*>(f.widget)->toPlainText();
  };
  auto refuse = [&](const QString& prompt) {
    services_.messageBox(prompt, UiServices::Icon::Warning);
    f.widget->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(f.widget)) edit->selectAll();
    return false;
  };
  switch (s.kind) {
    case ControlKind::Text: f.value = editText(); return true;
    case ControlKind::Integer: {
      const auto v = ParseInteger(editText());
      if (!v) return refuse(kPromptInteger);
      f.value = QVariant::fromValue<int32_t>(*v);
      return true;
    }
    case ControlKind::RangedInteger: {
      const auto v = ParseInteger(editText());
      if (!v) return refuse(kPromptInteger);
      if (*v < s.min || *v > s.max) return refuse(RangePrompt(s.min, s.max));
      f.value = QVariant::fromValue<int32_t>(*v);
      return true;
    }
    case ControlKind::Unsigned: {
      const auto v = ParseUnsigned(editText());
      if (!v) return refuse(kPromptPositiveInteger);
      const bool bounded = s.max > s.min;  // withRange() on an unsigned field
      if (bounded && (*v < static_cast<uint32_t>(std::max(s.min, 0)) ||
                      *v > static_cast<uint32_t>(s.max)))
        return refuse(RangePrompt(s.min, s.max));
      f.value = QVariant::fromValue<uint32_t>(*v);
      return true;
    }
    case ControlKind::Number: {
      const auto v = ParseNumber(editText());
      if (!v) return refuse(kPromptNumber);
      f.value = QVariant::fromValue<double>(*v);
      return true;
    }
    case ControlKind::Check:
      f.value = QVariant::fromValue<int>(FromQtCheckState(static_cast<QCheckBox*>(f.widget)->checkState()));
      return true;
    case ControlKind::RadioGroup: {
      const auto buttons = f.group->buttons();
      int chosen = -1;
      for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) chosen = i;
      f.value = QVariant::fromValue<int>(chosen);
      return true;
    }
    case ControlKind::EditCombo:
    case ControlKind::ListText:
      f.value = static_cast<QComboBox*>(f.widget)->currentText();
      return true;
    case ControlKind::ListIndex:
      f.value = QVariant::fromValue<int>(static_cast<QComboBox*>(f.widget)->currentIndex());
      return true;
    case ControlKind::DatePicker:
      f.value = QVariant::fromValue(static_cast<QDateEdit*>(f.widget)->date());
      return true;
    case ControlKind::TimePicker:
      f.value = QVariant::fromValue(static_cast<QTimeEdit*>(f.widget)->time());
      return true;
    case ControlKind::ProgressBar:
      f.value = QVariant::fromValue<int>(static_cast<QProgressBar*>(f.widget)->value());
      return true;
    case ControlKind::Button:
    case ControlKind::Label: return true;
  }
  return true;
}

void DialogForm::writeField(Field& f) {
  const ControlSpec& s = f.spec;
  auto setEditText = [&](const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(f.widget)) {
      edit->setText(text);
      edit->setCursorPosition(0);
    } else {
      static_cast<QPlainTextEdit*>(f.widget)->setPlainText(text);
    }
  };
  switch (s.kind) {
    case ControlKind::Text: setEditText(f.value.toString()); break;
    case ControlKind::Integer:
    case ControlKind::RangedInteger: setEditText(QString::number(f.value.value<int32_t>())); break;
    case ControlKind::Unsigned: setEditText(QString::number(f.value.value<uint32_t>())); break;
    case ControlKind::Number: setEditText(FormatNumber(f.value.value<double>())); break;
    case ControlKind::Check:
      static_cast<QCheckBox*>(f.widget)->setCheckState(ToQtCheckState(f.value.toInt()));
      break;
    case ControlKind::RadioGroup: {
      const auto buttons = f.group->buttons();
      const int chosen = f.value.toInt();
      f.group->setExclusive(false);  // lets every button clear when none is chosen
      for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == chosen);
      f.group->setExclusive(true);
      break;
    }
    case ControlKind::EditCombo:
      static_cast<QComboBox*>(f.widget)->setEditText(f.value.toString());
      break;
    case ControlKind::ListText: {
      auto* combo = static_cast<QComboBox*>(f.widget);
      const QString wanted = f.value.toString();
      int found = -1;
      for (int i = 0; i < combo->count() && found < 0; ++i)
        if (combo->itemText(i).startsWith(wanted)) found = i;
      combo->setCurrentIndex(found);
      break;
    }
    case ControlKind::ListIndex:
      static_cast<QComboBox*>(f.widget)->setCurrentIndex(f.value.toInt());
      break;
    case ControlKind::DatePicker: static_cast<QDateEdit*>(f.widget)->setDate(f.value.toDate()); break;
    case ControlKind::TimePicker: static_cast<QTimeEdit*>(f.widget)->setTime(f.value.toTime()); break;
    case ControlKind::ProgressBar: {
      auto* bar = static_cast<QProgressBar*>(f.widget);
      // A bar ignores values outside its range; the member follows what it shows.
      f.value = QVariant::fromValue<int>(std::clamp(f.value.toInt(), bar->minimum(), bar->maximum()));
      bar->setValue(f.value.toInt());
      break;
    }
    case ControlKind::Button:
    case ControlKind::Label: break;
  }
}

bool DialogForm::exchangeIn() {
  for (auto& f : fields_)
    if (HasValue(f->spec.kind) && !readField(*f)) return false;
  return true;
}

void DialogForm::exchangeOut() {
  for (auto& f : fields_)
    if (HasValue(f->spec.kind)) writeField(*f);
}

// --- values ---

DialogForm::Field* DialogForm::field(int id) {
  for (auto& f : fields_)
    if (f->spec.id == id && HasValue(f->spec.kind)) return f.get();
  return nullptr;
}

const DialogForm::Field* DialogForm::field(int id) const {
  return const_cast<DialogForm*>(this)->field(id);
}

QVariant& DialogForm::valueOf(int id, std::initializer_list<ControlKind> kinds) {
  Field* f = field(id);
  if (!f) NoSuchControl(id, "field");
  for (ControlKind k : kinds)
    if (f->spec.kind == k) return f->value;
  throw std::logic_error("field " + std::to_string(id) + " is of another kind");
}

const QVariant& DialogForm::valueOf(int id, std::initializer_list<ControlKind> kinds) const {
  return const_cast<DialogForm*>(this)->valueOf(id, kinds);
}

namespace {
constexpr std::initializer_list<ControlKind> kTextKinds = {
    ControlKind::Text, ControlKind::EditCombo, ControlKind::ListText};
constexpr std::initializer_list<ControlKind> kIntegerKinds = {ControlKind::Integer,
                                                              ControlKind::RangedInteger};
constexpr std::initializer_list<ControlKind> kIndexKinds = {ControlKind::RadioGroup,
                                                            ControlKind::ListIndex};
}  // namespace

QString DialogForm::text(int id) const { return valueOf(id, kTextKinds).toString(); }
void DialogForm::setText(int id, const QString& value) { valueOf(id, kTextKinds) = value; }
int32_t DialogForm::integer(int id) const { return valueOf(id, kIntegerKinds).value<int32_t>(); }
void DialogForm::setInteger(int id, int32_t value) {
  valueOf(id, kIntegerKinds) = QVariant::fromValue(value);
}
uint32_t DialogForm::unsignedInt(int id) const {
  return valueOf(id, {ControlKind::Unsigned}).value<uint32_t>();
}
void DialogForm::setUnsignedInt(int id, uint32_t value) {
  valueOf(id, {ControlKind::Unsigned}) = QVariant::fromValue(value);
}
double DialogForm::number(int id) const { return valueOf(id, {ControlKind::Number}).toDouble(); }
void DialogForm::setNumber(int id, double value) {
  valueOf(id, {ControlKind::Number}) = QVariant::fromValue(value);
}
bool DialogForm::checked(int id) const { return checkState(id) != Clear; }
void DialogForm::setChecked(int id, bool value) { setCheckState(id, value ? Ticked : Clear); }
CheckState DialogForm::checkState(int id) const {
  return static_cast<CheckState>(valueOf(id, {ControlKind::Check}).toInt());
}
void DialogForm::setCheckState(int id, CheckState value) {
  valueOf(id, {ControlKind::Check}) = QVariant::fromValue<int>(value);
}
int DialogForm::index(int id) const { return valueOf(id, kIndexKinds).toInt(); }
void DialogForm::setIndex(int id, int value) {
  valueOf(id, kIndexKinds) = QVariant::fromValue(value);
}
QDate DialogForm::date(int id) const { return valueOf(id, {ControlKind::DatePicker}).toDate(); }
void DialogForm::setDate(int id, const QDate& value) {
  valueOf(id, {ControlKind::DatePicker}) = QVariant::fromValue(value);
}
QTime DialogForm::time(int id) const { return valueOf(id, {ControlKind::TimePicker}).toTime(); }
void DialogForm::setTime(int id, const QTime& value) {
  valueOf(id, {ControlKind::TimePicker}) = QVariant::fromValue(value);
}
int DialogForm::progress(int id) const { return valueOf(id, {ControlKind::ProgressBar}).toInt(); }
void DialogForm::setProgress(int id, int value) {
  valueOf(id, {ControlKind::ProgressBar}) = QVariant::fromValue(value);
}
void DialogForm::showProgress(int id, int value) {
  setProgress(id, value);
  writeField(*field(id));
}
void DialogForm::setProgressRange(int id, int lowest, int highest) {
  valueOf(id, {ControlKind::ProgressBar});  // refuses other kinds
  static_cast<QProgressBar*>(field(id)->widget)->setRange(lowest, highest);
}

// --- controls ---

QWidget* DialogForm::control(int id) const {
  auto it = controls_.find(id);
  if (it == controls_.end()) NoSuchControl(id, "control");
  return it->second;
}

void DialogForm::setCaption(int id, const QString& text) {
  QWidget* w = control(id);
  if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
  else if (auto* box = qobject_cast<QGroupBox*>(w)) box->setTitle(text);
  else if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(text);
}

QString DialogForm::caption(int id) const {
  QWidget* w = control(id);
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  return {};
}

void DialogForm::showControl(int id, bool visible) {
  control(id)->setVisible(visible);
  if (auto it = fieldLabels_.find(id); it != fieldLabels_.end()) it->second->setVisible(visible);
}

void DialogForm::enableControl(int id, bool enabled) {
  control(id)->setEnabled(enabled);
  if (auto it = fieldLabels_.find(id); it != fieldLabels_.end()) it->second->setEnabled(enabled);
}

ControlKind DialogForm::kindOf(int id) const {
  const Field* f = field(id);
  if (!f) NoSuchControl(id, "field");
  return f->spec.kind;
}
void DialogForm::resetField(int id) {
  Field* f = field(id);
  if (!f) NoSuchControl(id, "field");
  f->value = ZeroOf(f->spec);
}
bool DialogForm::controlShown(int id) const { return !control(id)->isHidden(); }

bool DialogForm::controlEnabled(int id) const { return control(id)->isEnabled(); }

void DialogForm::focusControl(int id) { control(id)->setFocus(); }

void DialogForm::setControlReadOnly(int id, bool readOnly) {
  QWidget* w = control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setReadOnly(readOnly);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->setReadOnly(readOnly);
  else if (auto* picker = qobject_cast<QAbstractSpinBox*>(w)) picker->setReadOnly(readOnly);
  else throw std::logic_error("control " + std::to_string(id) + " has no read-only state");
  ApplyReadOnlyLook(*w, readOnly);
}

bool DialogForm::controlReadOnly(int id) const {
  QWidget* w = control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->isReadOnly();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->isReadOnly();
  if (auto* picker = qobject_cast<QAbstractSpinBox*>(w)) return picker->isReadOnly();
  return false;
}

void DialogForm::typeText(int id, const QString& text) {
  QWidget* w = control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(text);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->setPlainText(text);
  else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
    combo->setEditText(text);
  else
    throw std::logic_error("control " + std::to_string(id) + " takes no typed text");
}

void DialogForm::selectEntry(int id, int entry) {
  auto* combo = qobject_cast<QComboBox*>(control(id));
  if (!combo) throw std::logic_error("control " + std::to_string(id) + " is no drop-down");
  combo->setCurrentIndex(entry);
}

}  // namespace tovrin::ui
