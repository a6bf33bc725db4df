#pragma once
// A dialog whose controls are declared as a list (control_spec.h) and addressed by their
// numeric ids. The form lays the controls out, keeps one value per field (the dialog's
// "members"), and exchanges values with the controls: exchangeIn() reads and checks every
// field in declaration order, refusing bad input with the framework's prompt and the
// focus on the field; exchangeOut() writes the values back in their normal form.
#include <QDate>
#include <QDialog>
#include <QTime>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "console/ui/control_kind.h"
#include "console/ui/control_spec.h"
#include "console/ui/form_layout.h"
#include "console/ui/ui_services.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;

namespace tovrin::ui {

class DialogForm : public QDialog {
  Q_OBJECT

 public:
  explicit DialogForm(UiServices& services, const QString& caption = {}, QWidget* parent = nullptr);
  ~DialogForm() override;

  // Adds controls below those already declared; may be called more than once.
  void addControls(const ControlList& controls);

  // Runs the dialog modally through the services; answers Accepted or Rejected.
  int runModal();
  UiServices& services() const { return services_; }

  // Data exchange. exchangeIn() stops at the first refused field and answers false.
  bool exchangeIn();
  void exchangeOut();

  // Field values by id; setters change the value only, exchangeOut() shows it.
  QString text(int id) const;
  void setText(int id, const QString& value);
  int32_t integer(int id) const;  // Integer, RangedInteger
  void setInteger(int id, int32_t value);
  uint32_t unsignedInt(int id) const;
  void setUnsignedInt(int id, uint32_t value);
  double number(int id) const;
  void setNumber(int id, double value);
  bool checked(int id) const;
  void setChecked(int id, bool value);
  CheckState checkState(int id) const;
  void setCheckState(int id, CheckState value);
  int index(int id) const;  // RadioGroup, ListIndex
  void setIndex(int id, int value);
  QDate date(int id) const;  // DatePicker
  void setDate(int id, const QDate& value);
  QTime time(int id) const;  // TimePicker
  void setTime(int id, const QTime& value);
  int progress(int id) const;  // ProgressBar
  void setProgress(int id, int value);
  // Sets and shows the bar at once, leaving the other fields as the user left them.
  void showProgress(int id, int value);
  void setProgressRange(int id, int lowest, int highest);
  // Any field's value as a whole number, decimal or text, for kinds that have such a form
  // (a check box: 1 when it is not clear); and a whole number into a field that takes one
  // (texts show its digits). Other kinds are refused as setText() refuses a number field.
  PlainValue plainValue(int id) const;
  void setWhole(int id, int64_t value);

  // Controls by id: fields, labels (labelId), buttons, radio buttons (choice ids).
  QWidget* control(int id) const;
  void setCaption(int id, const QString& text);
  QString caption(int id) const;
  void showControl(int id, bool visible);  // a field's label follows it
  void enableControl(int id, bool enabled);
  void resetField(int id);          // to its kind's zero (texts empty, numbers 0)
  bool controlShown(int id) const;  // not hidden by the dialog (the dialog may be closed)
  bool controlEnabled(int id) const;
  // Edit fields and pickers: read-only with the read-only look and out of the tab chain,
  // or an input again.
  void setControlReadOnly(int id, bool readOnly);
  bool controlReadOnly(int id) const;
  // The least width the dialog keeps so its title is not cut.
  int titleWidth() const;
  // Where the controls stand, for the look check (layout_check.h).
  const FormLayout& formLayout() const { return *layout_; }
  // Puts raw text into an edit field or editable drop-down, as typing would; the value
  // changes only at the next exchangeIn().
  void typeText(int id, const QString& text);
  // Chooses the entry of a drop-down, as the user would; -1 chooses none.
  void selectEntry(int id, int entry);
  // Runs `handler` when the button, check box or radio button is clicked. Buttons 1 and
  // 2 without a handler run onOk() and onCancel(). A std::exception thrown by a handler
  // ends it and is shown in a warning box; the dialog stays open.
  void onClicked(int id, std::function<void()> handler);
  void click(int id);  // as if the user clicked the control

 protected:
  // Called once when the dialog first opens, after the values were shown.
  virtual void onInit() {}
  // Button 1: by default exchange in and, when every field was taken, close with OK.
  virtual void onOk();
  virtual void onCancel();
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Field;
  Field* field(int id);
  const Field* field(int id) const;
  Field& existingField(int id);  // refuses ids of no field
  const Field& existingField(int id) const;
  const Field* fieldAt(int id) const;
  QVariant& valueOf(int id, ValueType type);
  const QVariant& valueOf(int id, ValueType type) const;
  void addControl(const ControlSpec& spec);
  void registerControl(int id, QWidget* widget);
  void fitTitle();
  QWidget* firstInput() const;
  bool readField(Field& f);
  void writeField(Field& f);
  void dispatchClick(int id);

  UiServices& services_;
  QGridLayout* grid_;
  QHBoxLayout* buttonRow_;
  std::vector<std::unique_ptr<Field>> fields_;  // declaration order = exchange order
  std::map<int, QWidget*> controls_;
  std::map<int, QLabel*> fieldLabels_;  // field id -> its label
  std::unique_ptr<FormLayout> layout_;
  QSpacerItem* titleStrut_;  // keeps the dialog as wide as its title
  std::map<int, std::function<void()>> handlers_;
  bool opened_ = false;
};

}  // namespace tovrin::ui
