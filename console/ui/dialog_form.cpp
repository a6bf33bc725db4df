#include "dialog_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "field_format.h"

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

QVariant ZeroOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Integer:
    case ControlKind::RangedInteger: return QVariant::fromValue<int32_t>(0);
    case ControlKind::Unsigned: return QVariant::fromValue<uint32_t>(0);
    case ControlKind::Number: return QVariant::fromValue<double>(0.0);
    case ControlKind::Check: return QVariant::fromValue<bool>(false);
    case ControlKind::RadioGroup:
    case ControlKind::ListIndex: return QVariant::fromValue<int>(-1);
    default: return QVariant::fromValue<QString>(QString());
  }
}

// The declared initial value in the kind's own type.
QVariant InitialOf(const ControlSpec& spec) {
  if (!spec.initial.isValid()) return ZeroOf(spec.kind);
  switch (spec.kind) {
    case ControlKind::Integer:
    case ControlKind::RangedInteger: return QVariant::fromValue<int32_t>(spec.initial.toInt());
    case ControlKind::Unsigned: return QVariant::fromValue<uint32_t>(spec.initial.toUInt());
    case ControlKind::Number: return QVariant::fromValue<double>(spec.initial.toDouble());
    case ControlKind::Check: return QVariant::fromValue<bool>(spec.initial.toBool());
    case ControlKind::RadioGroup:
    case ControlKind::ListIndex: return QVariant::fromValue<int>(spec.initial.toInt());
    default: return QVariant::fromValue<QString>(spec.initial.toString());
  }
}

int DefaultWidth(ControlKind kind) {
  switch (kind) {
    case ControlKind::Text: return 24;
    case ControlKind::Integer:
    case ControlKind::Unsigned:
    case ControlKind::RangedInteger:
    case ControlKind::Number: return 12;
    default: return 0;
  }
}

[[noreturn]] void NoSuchControl(int id, const char* what) {
  throw std::logic_error("dialog has no " + std::string(what) + " with id " + std::to_string(id));
}

}  // namespace

DialogForm::DialogForm(UiServices& services, const QString& caption, QWidget* parent)
    : QDialog(parent), services_(services) {
  setWindowTitle(caption);
  auto* outer = new QVBoxLayout(this);
  outer->setSizeConstraint(QLayout::SetFixedSize);  // tidy: the dialog fits its contents
  grid_ = new QGridLayout;
  grid_->setHorizontalSpacing(8);
  outer->addLayout(grid_);
  buttonRow_ = new QHBoxLayout;
  buttonRow_->addStretch(1);
  outer->addSpacing(6);
  outer->addLayout(buttonRow_);
}

DialogForm::~DialogForm() = default;

void DialogForm::addControls(const ControlList& controls) {
  for (const ControlSpec& spec : controls) addControl(spec);
}

void DialogForm::addControl(const ControlSpec& spec) {
  auto f = std::make_unique<Field>(spec);
  f->value = InitialOf(spec);
  QLabel* label = nullptr;
  QWidget* widget = nullptr;
  const int chars = spec.width > 0 ? spec.width : DefaultWidth(spec.kind);
  const int charWidth = fontMetrics().averageCharWidth();

  switch (spec.kind) {
    case ControlKind::Text:
    case ControlKind::Integer:
    case ControlKind::Unsigned:
    case ControlKind::Number:
    case ControlKind::RangedInteger: {
      if (spec.kind == ControlKind::Text && (spec.flags & Multiline)) {
        auto* edit = new QPlainTextEdit(this);
        edit->setReadOnly(spec.flags & ReadOnly);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->setMinimumHeight(fontMetrics().lineSpacing() * 5);
        widget = edit;
      } else {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(spec.flags & ReadOnly);
        if (spec.flags & Centred) edit->setAlignment(Qt::AlignCenter);
        if (spec.flags & RightAligned) edit->setAlignment(Qt::AlignRight);
        if (spec.flags & Masked) edit->setEchoMode(QLineEdit::Password);
        widget = edit;
      }
      widget->setMinimumWidth(chars * charWidth + 12);
      break;
    }
    case ControlKind::Check: {
      auto* box = new QCheckBox(spec.label, this);
      connect(box, &QCheckBox::clicked, this, [this, id = spec.id] { dispatchClick(id); });
      widget = box;
      break;
    }
    case ControlKind::RadioGroup: {
      auto* box = new QGroupBox(spec.label, this);
      auto* column = new QVBoxLayout(box);
      f->group = new QButtonGroup(box);
      for (const Choice& choice : spec.choices) {
        auto* button = new QRadioButton(choice.caption, box);
        f->group->addButton(button);
        column->addWidget(button);
        controls_[choice.id] = button;
        connect(button, &QRadioButton::clicked, this, [this, id = choice.id] { dispatchClick(id); });
      }
      if (spec.labelId) controls_[spec.labelId] = box;
      widget = box;
      break;
    }
    case ControlKind::EditCombo:
    case ControlKind::ListText:
    case ControlKind::ListIndex: {
      auto* combo = new QComboBox(this);
      combo->setEditable(spec.kind == ControlKind::EditCombo);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->addItems(spec.entries);
      if (chars > 0) combo->setMinimumWidth(chars * charWidth + 32);
      widget = combo;
      break;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(spec.label, this);
      button->setAutoDefault(false);
      if (spec.id == 1) {
        button->setDefault(true);
        button->setAutoDefault(true);
      }
      if (chars > 0) button->setMinimumWidth(chars * charWidth + 16);
      connect(button, &QPushButton::clicked, this, [this, id = spec.id] { dispatchClick(id); });
      widget = button;
      break;
    }
    case ControlKind::Label: {
      auto* text = new QLabel(spec.label, this);
      widget = text;
      break;
    }
  }

  const bool fieldWithLabel = spec.kind != ControlKind::Check &&
                              spec.kind != ControlKind::RadioGroup &&
                              spec.kind != ControlKind::Button && spec.kind != ControlKind::Label;
  if (fieldWithLabel && (!spec.label.isEmpty() || spec.labelId)) {
    label = new QLabel(spec.label, this);
    label->setBuddy(widget);
    fieldLabels_[spec.id] = label;
    if (spec.labelId) controls_[spec.labelId] = label;
  }
  // A radio group's id may be its first button's; the button then answers to it.
  if (!controls_.count(spec.id)) controls_[spec.id] = widget;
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
  if (spec.flags & NewBand)
    for (const auto& [column, free] : columnRows_) bandTop_ = std::max(bandTop_, free);
  int& next = columnRows_[spec.column];
  next = std::max(next, bandTop_);
  if ((spec.flags & SameRow) && next > 0) {
    grid_->addWidget(widget, next - 1, base + 2);
    return;
  }
  const int row = next++;
  if (label) {
    grid_->addWidget(label, row, base, Qt::AlignRight | Qt::AlignVCenter);
    grid_->addWidget(widget, row, base + 1);
  } else if (spec.kind == ControlKind::Button) {
    grid_->addWidget(widget, row, base + 1, Qt::AlignLeft);
  } else if (spec.kind == ControlKind::Check || spec.kind == ControlKind::Label) {
    grid_->addWidget(widget, row, base, 1, 2);
  } else {
    grid_->addWidget(widget, row, base, 1, 2);
  }
  if (spec.column > 0) grid_->setColumnMinimumWidth(base - 1, 12);  // gap between columns
}

int DialogForm::runModal() { return services_.runModal(*this); }

void DialogForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (opened_) return;
  opened_ = true;
  exchangeOut();
  onInit();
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
      f.value = QVariant::fromValue<bool>(static_cast<QCheckBox*>(f.widget)->isChecked());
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
    case ControlKind::Check: static_cast<QCheckBox*>(f.widget)->setChecked(f.value.toBool()); break;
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
bool DialogForm::checked(int id) const { return valueOf(id, {ControlKind::Check}).toBool(); }
void DialogForm::setChecked(int id, bool value) {
  valueOf(id, {ControlKind::Check}) = QVariant::fromValue(value);
}
int DialogForm::index(int id) const { return valueOf(id, kIndexKinds).toInt(); }
void DialogForm::setIndex(int id, int value) {
  valueOf(id, kIndexKinds) = QVariant::fromValue(value);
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

bool DialogForm::controlShown(int id) const { return !control(id)->isHidden(); }

bool DialogForm::controlEnabled(int id) const { return control(id)->isEnabled(); }

void DialogForm::focusControl(int id) { control(id)->setFocus(); }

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
