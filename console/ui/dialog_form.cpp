// The form holds the declared controls, places them and exchanges their values; what a
// control is and how its value reads and shows, its kind's descriptor says (control_kind.h).
#include "console/ui/dialog_form.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "console/ui/control_kind.h"

namespace tovrin::ui {

// A declared control as the form holds it; its kind's descriptor knows what it is.
struct DialogForm::Field {
  explicit Field(const ControlSpec& s) : spec(s), kind(KindTraits(s.kind)) {}
  ControlSpec spec;
  const ControlKindTraits& kind;
  BuiltControl built;
  QVariant value;
  bool hasValue() const { return HasValue(spec.kind); }
};

namespace {

// The declared initial value in the kind's own type, else the kind's zero.
QVariant InitialOf(const ControlSpec& spec, const ControlKindTraits& kind) {
  return spec.initial.isValid() ? kind.declared(spec) : kind.zero(spec);
}

[[noreturn]] void NoSuchControl(int id, const char* what) {
  throw std::logic_error("dialog has no " + std::string(what) + " with id " + std::to_string(id));
}

[[noreturn]] void Refuse(int id, const char* what) {
  throw std::logic_error("control " + std::to_string(id) + " " + what);
}

[[noreturn]] void OfAnotherKind(int id) {
  throw std::logic_error("field " + std::to_string(id) + " is of another kind");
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
  layout_ = std::make_unique<FormLayout>(*this, *grid_, *buttonRow_);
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
  f->value = InitialOf(spec, f->kind);
  f->built =
      f->kind.build(spec, {.parent = this, .clicked = [this](int id) { dispatchClick(id); }});
  QWidget* widget = f->built.widget;
  for (const auto& [id, own] : f->built.ownIds) registerControl(id, own);

  const Placement placement = f->kind.placement(spec);
  QLabel* label = nullptr;
  if (placement == Placement::LabelledField && (!spec.label.isEmpty() || spec.labelId)) {
    label = new QLabel(spec.label, this);
    label->setBuddy(widget);
    fieldLabels_[spec.id] = label;
    if (spec.labelId) registerControl(spec.labelId, label);
  }
  // A radio group's id may be its first button's; the button then answers to it.
  if (!controls_.count(spec.id)) registerControl(spec.id, widget);

  layout_->place(spec, placement, label, f->built);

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
    QWidget* w = f->built.widget;
    if (!w->isVisibleTo(this) || !w->isEnabled()) continue;
    if (QWidget* target = f->kind.focusTarget(f->built)) return target;
  }
  if (auto it = controls_.find(1);
      it != controls_.end() && it->second->isVisibleTo(this) && it->second->isEnabled())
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
  layout_->settle();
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

// A refused field keeps its value; the prompt is shown and the field takes the focus with
// its text selected, ready to be typed over.
bool DialogForm::readField(Field& f) {
  Reading reading = f.kind.read(f.built, f.spec);
  if (reading.refusal.isEmpty()) {
    f.value = std::move(reading.value);
    return true;
  }
  services_.messageBox(reading.refusal, UiServices::Icon::Warning);
  f.kind.focusRefused(f.built);
  return false;
}

void DialogForm::writeField(Field& f) { f.kind.write(f.built, f.value); }

bool DialogForm::exchangeIn() {
  for (auto& f : fields_)
    if (f->hasValue() && !readField(*f)) return false;
  return true;
}

void DialogForm::exchangeOut() {
  for (auto& f : fields_)
    if (f->hasValue()) writeField(*f);
}

// --- values ---

DialogForm::Field* DialogForm::field(int id) {
  for (auto& f : fields_)
    if (f->spec.id == id && f->hasValue()) return f.get();
  return nullptr;
}

const DialogForm::Field* DialogForm::field(int id) const {
  return const_cast<DialogForm*>(this)->field(id);
}

DialogForm::Field& DialogForm::existingField(int id) {
  Field* f = field(id);
  if (!f) NoSuchControl(id, "field");
  return *f;
}

const DialogForm::Field& DialogForm::existingField(int id) const {
  return const_cast<DialogForm*>(this)->existingField(id);
}

QVariant& DialogForm::valueOf(int id, ValueType type) {
  Field& f = existingField(id);
  if (f.kind.valueType() != type) OfAnotherKind(id);
  return f.value;
}

const QVariant& DialogForm::valueOf(int id, ValueType type) const {
  return const_cast<DialogForm*>(this)->valueOf(id, type);
}

QString DialogForm::text(int id) const { return valueOf(id, ValueType::Text).toString(); }
void DialogForm::setText(int id, const QString& value) { valueOf(id, ValueType::Text) = value; }
int32_t DialogForm::integer(int id) const {
  return valueOf(id, ValueType::Integer).value<int32_t>();
}
void DialogForm::setInteger(int id, int32_t value) {
  valueOf(id, ValueType::Integer) = QVariant::fromValue(value);
}
uint32_t DialogForm::unsignedInt(int id) const {
  return valueOf(id, ValueType::Unsigned).value<uint32_t>();
}
void DialogForm::setUnsignedInt(int id, uint32_t value) {
  valueOf(id, ValueType::Unsigned) = QVariant::fromValue(value);
}
double DialogForm::number(int id) const { return valueOf(id, ValueType::Number).toDouble(); }
void DialogForm::setNumber(int id, double value) {
  valueOf(id, ValueType::Number) = QVariant::fromValue(value);
}
bool DialogForm::checked(int id) const { return checkState(id) != Clear; }
void DialogForm::setChecked(int id, bool value) { setCheckState(id, value ? Ticked : Clear); }
CheckState DialogForm::checkState(int id) const {
  return static_cast<CheckState>(valueOf(id, ValueType::CheckState).toInt());
}
void DialogForm::setCheckState(int id, CheckState value) {
  valueOf(id, ValueType::CheckState) = QVariant::fromValue<int>(value);
}
int DialogForm::index(int id) const { return valueOf(id, ValueType::Index).toInt(); }
void DialogForm::setIndex(int id, int value) {
  valueOf(id, ValueType::Index) = QVariant::fromValue(value);
}
QDate DialogForm::date(int id) const { return valueOf(id, ValueType::Date).toDate(); }
void DialogForm::setDate(int id, const QDate& value) {
  valueOf(id, ValueType::Date) = QVariant::fromValue(value);
}
QTime DialogForm::time(int id) const { return valueOf(id, ValueType::Time).toTime(); }
void DialogForm::setTime(int id, const QTime& value) {
  valueOf(id, ValueType::Time) = QVariant::fromValue(value);
}
int DialogForm::progress(int id) const { return valueOf(id, ValueType::Progress).toInt(); }
void DialogForm::setProgress(int id, int value) {
  valueOf(id, ValueType::Progress) = QVariant::fromValue(value);
}
void DialogForm::showProgress(int id, int value) {
  setProgress(id, value);
  writeField(*field(id));
}
void DialogForm::setProgressRange(int id, int lowest, int highest) {
  valueOf(id, ValueType::Progress);  // refuses other kinds
  static_cast<QProgressBar*>(field(id)->built.widget)->setRange(lowest, highest);
}

PlainValue DialogForm::plainValue(int id) const {
  const Field& f = existingField(id);
  const std::optional<PlainValue> plain = f.kind.plain(f.value);
  if (!plain) OfAnotherKind(id);
  return *plain;
}

void DialogForm::setWhole(int id, int64_t value) {
  Field& f = existingField(id);
  std::optional<QVariant> whole = f.kind.fromWhole(value);
  if (!whole) OfAnotherKind(id);
  f.value = std::move(*whole);
}

// --- controls ---

QWidget* DialogForm::control(int id) const {
  auto it = controls_.find(id);
  if (it == controls_.end()) NoSuchControl(id, "control");
  return it->second;
}

void DialogForm::setCaption(int id, const QString& text) {
  QWidget* w = control(id);
  if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(text);
    if (opened_) layout_->settle();  // a longer label may move its column's fields
  } else if (auto* box = qobject_cast<QGroupBox*>(w))
    box->setTitle(text);
  else if (auto* edit = qobject_cast<QLineEdit*>(w))
    edit->setText(text);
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

void DialogForm::resetField(int id) {
  Field& f = existingField(id);
  f.value = f.kind.zero(f.spec);
}
bool DialogForm::controlShown(int id) const { return !control(id)->isHidden(); }

bool DialogForm::controlEnabled(int id) const { return control(id)->isEnabled(); }

// The field whose own widget answers to the id; nullptr for a label, a radio button and
// the like.
const DialogForm::Field* DialogForm::fieldAt(int id) const {
  QWidget* w = control(id);
  const Field* f = field(id);
  return f && f->built.widget == w ? f : nullptr;
}

void DialogForm::setControlReadOnly(int id, bool readOnly) {
  const Field* f = fieldAt(id);
  if (!f || f->kind.outputLook() != OutputLook::ReadOnly) Refuse(id, "has no read-only state");
  f->kind.setReadOnly(*f->built.widget, readOnly);
}

bool DialogForm::controlReadOnly(int id) const {
  const Field* f = fieldAt(id);
  return f && f->kind.outputLook() == OutputLook::ReadOnly && f->kind.readOnly(*f->built.widget);
}

void DialogForm::typeText(int id, const QString& text) {
  const Field* f = fieldAt(id);
  if (!f || !f->kind.type(f->built, text)) Refuse(id, "takes no typed text");
}

void DialogForm::selectEntry(int id, int entry) {
  const Field* f = fieldAt(id);
  if (!f || !f->kind.choose(f->built, entry)) Refuse(id, "is no drop-down");
}

}  // namespace tovrin::ui
