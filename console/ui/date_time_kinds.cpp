// Date and time pickers. Their formats carry no locale: the printer's DD-MM-YY for dates
// and HH:MM:SS for times, unless the control names another.
#include <QDateEdit>
#include <QTimeEdit>

#include "console/ui/control_kind.h"

namespace tovrin::ui {
namespace {

// What both pickers share; a kind says which editor it is and which value it keeps.
class Picker : public ControlKindTraits {
 public:
  BuiltControl build(const ControlSpec& spec, const BuildContext& context) const override {
    // The kind makes its editor first and the shared settings follow, because they override some
    // of what make() chose. The dialog, as parent, owns the widget.
    QDateTimeEdit* edit = make(context.parent);
    edit->setDisplayFormat(QString::fromLatin1(displayFormat()));
    edit->setReadOnly(spec.flags & ReadOnly);
    // Must come after make(), which gives the time editor its up-down arrows; the other way round
    // they would come back on a read-only field.
    if (spec.flags & ReadOnly) edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ApplyReadOnlyLook(*edit, spec.flags & ReadOnly);
    // A minimum, so the layout may still widen it. With characters averaging 7 pixels, a width of
    // 8 gives 8 * 7 + 32 = 88 pixels; a width of 0 leaves the editor's own size.
    if (spec.width > 0) edit->setMinimumWidth(PixelsForChars(*edit, spec.width) + 32);
    return BuiltControl(edit);
  }
  Placement placement(const ControlSpec&) const override { return Placement::LabelledField; }

  // DialogForm::setControlReadOnly refuses a kind that answers anything else here.
  OutputLook outputLook() const override { return OutputLook::ReadOnly; }
  void setReadOnly(QWidget& widget, bool readOnly) const override {
    // The cast is unchecked: the widget must be one that build() made.
    static_cast<QAbstractSpinBox&>(widget).setReadOnly(readOnly);
    ApplyReadOnlyLook(widget, readOnly);
  }
  bool readOnly(const QWidget& widget) const override {
    return static_cast<const QAbstractSpinBox&>(widget).isReadOnly();
  }

 protected:
  virtual QDateTimeEdit* make(QWidget* parent) const = 0;
  virtual const char* displayFormat() const = 0;
  static QDateTimeEdit& Edit(const BuiltControl& control) {
    return static_cast<QDateTimeEdit&>(*control.widget);
  }
};

// A declared date that is no valid date leaves the first of the century.
class DatePicker final : public Picker {
 public:
  ValueType valueType() const override { return ValueType::Date; }
  QVariant zero(const ControlSpec&) const override {
    return QVariant::fromValue(QDate(2000, 1, 1));
  }
  QVariant declared(const ControlSpec& spec) const override {
    // toDate() also converts text, so an initial "2024-02-30" is a set QVariant but an invalid
    // date, and zero() takes its place.
    return spec.initial.toDate().isValid() ? QVariant::fromValue(spec.initial.toDate())
                                           : zero(spec);
  }
  Reading read(const BuiltControl& control, const ControlSpec&) const override {
    // The refusal stays empty because the editor itself holds only valid dates within its range,
    // so this field never stops exchangeIn().
    return {QVariant::fromValue(Edit(control).date()), {}};
  }
  void write(const BuiltControl& control, QVariant& value) const override {
    // Qt ignores an invalid date here, and the editor goes on showing the one it had.
    Edit(control).setDate(value.toDate());
  }

 protected:
  QDateTimeEdit* make(QWidget* parent) const override {
    auto* edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    // Two-digit years mean this century, the printer's dates included.
    edit->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    return edit;
  }
  const char* displayFormat() const override { return "dd-MM-yy"; }
};

class TimePicker final : public Picker {
 public:
  ValueType valueType() const override { return ValueType::Time; }
  // Midnight is a valid time, unlike a default QTime(), which setTime() would ignore.
  QVariant zero(const ControlSpec&) const override { return QVariant::fromValue(QTime(0, 0)); }
  QVariant declared(const ControlSpec& spec) const override {
    // A declared 00:00 is valid and kept as such; "25:00" is not and becomes midnight through
    // zero().
    return spec.initial.toTime().isValid() ? QVariant::fromValue(spec.initial.toTime())
                                           : zero(spec);
  }
  Reading read(const BuiltControl& control, const ControlSpec&) const override {
    return {QVariant::fromValue(Edit(control).time()), {}};
  }
  void write(const BuiltControl& control, QVariant& value) const override {
    Edit(control).setTime(value.toTime());
  }

 protected:
  QDateTimeEdit* make(QWidget* parent) const override {
    auto* edit = new QTimeEdit(parent);
    edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    return edit;
  }
  const char* displayFormat() const override { return "HH:mm:ss"; }
};

}  // namespace

// One descriptor serves all pickers of its kind, so the classes keep no state of their own; what
// differs between controls stays in the widget and its ControlSpec.
const ControlKindTraits& DatePickerKind() { return TheOne<DatePicker>(); }
const ControlKindTraits& TimePickerKind() { return TheOne<TimePicker>(); }

}  // namespace tovrin::ui
