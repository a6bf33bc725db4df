// Drop-down lists (entries), with or without an editable field.
#include <QComboBox>

#include "console/ui/control_kind.h"

namespace tovrin::ui {
namespace {

// The cast is unchecked, so the control must be one that DropDown::build() made.
QComboBox& Combo(const BuiltControl& control) { return static_cast<QComboBox&>(*control.widget); }

// The shared part of the drop-down kinds. The classes here add no fields of their own: what is
// shown lives in the combo box and the value in the QVariant passed in, so nothing in a kind ties
// it to one control.
class DropDown : public ControlKindTraits {
 public:
  BuiltControl build(const ControlSpec& spec, const BuildContext& context) const override {
    auto* combo = new QComboBox(context.parent);
    combo->setEditable(editable());
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Filling an empty combo box makes Qt select entry 0, so that entry shows until write() or
    // choose() sets another.
    combo->addItems(spec.entries);
    if (const int chars = WidthInChars(spec); chars > 0)
      combo->setMinimumWidth(PixelsForChars(*combo, chars) + 32);
    return BuiltControl(combo);
  }
  Placement placement(const ControlSpec&) const override { return Placement::LabelledField; }
  // An entry of -1 clears the choice. Only the widget changes; the value follows when read() is
  // next called.
  bool choose(const BuiltControl& control, int entry) const override {
    Combo(control).setCurrentIndex(entry);
    return true;
  }

 protected:
  virtual bool editable() const { return false; }
};

// A value of text: what the field shows.
class TextDropDown : public DropDown {
 public:
  ValueType valueType() const override { return ValueType::Text; }
  QVariant zero(const ControlSpec&) const override {
    return QVariant::fromValue<QString>(QString());
  }
  QVariant declared(const ControlSpec& spec) const override {
    return QVariant::fromValue<QString>(spec.initial.toString());
  }
  // The second member is the refusal prompt; left empty, it marks the reading as taken, so a
  // drop-down never refuses. With no entry chosen in a list that cannot be edited, the text is
  // empty.
  Reading read(const BuiltControl& control, const ControlSpec&) const override {
    return {Combo(control).currentText(), {}};
  }
  std::optional<PlainValue> plain(const QVariant& value) const override { return value.toString(); }
};

// EditCombo: the field takes any text; the entries are suggestions.
class EditCombo final : public TextDropDown {
 public:
  // setEditText() works only on an editable combo box, which editable() below ensures. It leaves
  // the current index alone, so read() goes by the text and not by the index.
  void write(const BuiltControl& control, QVariant& value) const override {
    Combo(control).setEditText(value.toString());
  }
  bool type(const BuiltControl& control, const QString& text) const override {
    Combo(control).setEditText(text);
    return true;
  }

 protected:
  bool editable() const override { return true; }
};

// ListText: shows the first entry that begins with the value, none when no entry does.
class ListText final : public TextDropDown {
 public:
  void write(const BuiltControl& control, QVariant& value) const override {
    QComboBox& combo = Combo(control);
    // The match is case-sensitive and the first hit ends the loop: with entries Red, Green, Grey,
    // the value "Gr" gives index 1, and read() then returns the full "Green". An empty value
    // begins every entry and so picks entry 0.
    const QString wanted = value.toString();
    int found = -1;
    for (int i = 0; i < combo.count() && found < 0; ++i)
      if (combo.itemText(i).startsWith(wanted)) found = i;
    combo.setCurrentIndex(found);
  }
};

// ListIndex: the value is the entry's index from 0, -1 when none is chosen.
class ListIndex final : public DropDown {
 public:
  ValueType valueType() const override { return ValueType::Index; }
  QVariant zero(const ControlSpec&) const override { return QVariant::fromValue<int>(-1); }
  // A missing or non-numeric initial value converts to 0 and chooses the first entry, unlike
  // zero(), which chooses none.
  QVariant declared(const ControlSpec& spec) const override {
    return QVariant::fromValue<int>(spec.initial.toInt());
  }
  Reading read(const BuiltControl& control, const ControlSpec&) const override {
    return {QVariant::fromValue<int>(Combo(control).currentIndex()), {}};
  }
  void write(const BuiltControl& control, QVariant& value) const override {
    Combo(control).setCurrentIndex(value.toInt());
  }
  std::optional<PlainValue> plain(const QVariant& value) const override {
    return int64_t{value.toInt()};
  }
  std::optional<QVariant> fromWhole(int64_t value) const override {
    return QVariant::fromValue(static_cast<int>(value));
  }
};

}  // namespace

const ControlKindTraits& EditComboKind() { return TheOne<EditCombo>(); }
const ControlKindTraits& ListTextKind() { return TheOne<ListText>(); }
const ControlKindTraits& ListIndexKind() { return TheOne<ListIndex>(); }

}  // namespace tovrin::ui
