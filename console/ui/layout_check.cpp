/*
 * Measures a laid-out form and turns each departure from the layout rules into a LayoutFault whose
 * text names the widgets concerned. CheckLayoutRules makes a Checker for one form, and run() calls
 * the rule methods in turn; they add what they find to one shared list, which is handed over at
 * the end. The methods read live geometry, visibility and the focus chain, along with the controls
 * and stacks FormLayout recorded. They do not depend on each other's results, so their order only
 * decides the order of the faults.
 */
#include "console/ui/layout_check.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "console/ui/dialog_form.h"
#include "console/ui/layout_rules.h"

namespace tovrin::ui {
namespace {

// With kRowGap at 6 this allows 18 pixels: a gap of 18 passes, 19 is a fault.
constexpr int kMaxRowGap = 3 * FormLayout::kRowGap;  // rows that follow each other
constexpr int kSlack = 4;                            // pixels a style may round
constexpr int kCursorRoom = 1;  // an edit scrolls unless the cursor fits after the text

// Falls back from the object name to a label's text, then to the class name. Null gives "?", which
// gapsAndStretch() relies on when no widget stands above a gap.
QString Name(const QWidget* w) {
  if (!w) return QStringLiteral("?");
  if (!w->objectName().isEmpty()) return w->objectName();
  if (auto* label = qobject_cast<const QLabel*>(w))
    return QStringLiteral("\"%1\"").arg(label->text());
  return QString::fromLatin1(w->metaObject()->className());
}

// Widgets in different frames have different parents, so their positions compare only after
// mapping to the form.
QRect RectIn(const QWidget& form, const QWidget& w) {
  return {w.mapTo(&form, QPoint(0, 0)), w.size()};
}

// Asks about visibility relative to the form, so a widget inside a hidden parent counts as hidden.
// Null counts as not shown, which lets callers pass a label's buddy() unchecked.
bool Shown(const QWidget& form, const QWidget* w) { return w && w->isVisibleTo(&form); }

// The width of `chars` capitals of the widest kind in this font, each letter tried.
int CapitalsWidth(int chars, const QFont& font) {
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  // Measures a whole run of each letter rather than one letter times the count, and rounds up only
  // once, at the end. The range covers 32 letters; Ё lies outside it.
  for (char16_t letter = u'А'; letter <= u'Я'; ++letter)
    widest = std::max(widest, metrics.horizontalAdvance(QString(chars, QChar(letter))));
  return static_cast<int>(std::ceil(widest));
}

class Checker {
 public:
  explicit Checker(const DialogForm& form) : form_(form), layout_(form.formLayout()) {}

  // The list is moved out at the end, so a Checker serves for one run.
  std::vector<LayoutFault> run() {
    labelColumns();
    fieldWidths();
    headingsAndLabels();
    nestedFrames();
    gapsAndStretch();
    buttonsBesideFields();
    tabOrder();
    progressBars();
    screenSize();
    return std::move(faults_);
  }

 private:
  void fault(LayoutRule rule, const QString& where) { faults_.push_back({rule, where}); }
  QRect rect(const QWidget& w) const { return RectIn(form_, w); }
  bool shown(const QWidget* w) const { return Shown(form_, w); }

  void labelColumns() {
    // Keyed by alignGroup, not by stack, so that fields in different stacks meant to share one x
    // are compared with each other.
    std::map<std::pair<const void*, int>, std::vector<const QWidget*>> fieldsByGroup;
    for (const auto& stack : layout_.stacks()) {
      const QGridLayout& grid = *stack.grid;
      for (int i = 0; i < grid.count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid.getItemPosition(i, &row, &column, &rows, &columns);
        auto* label = qobject_cast<QLabel*>(grid.itemAt(i)->widget());
        // Only a label in the first grid column, one column wide and with a visible buddy, says
        // where a field should start. Texts that span columns or belong to no field are passed
        // over.
        if (column != 0 || columns != 1 || !label || !shown(label) || !shown(label->buddy()))
          continue;
        fieldsByGroup[stack.alignGroup].push_back(label->buddy());
      }
    }
    for (const auto& [group, fields] : fieldsByGroup) {
      // The group's first field is the reference, and one pixel either way is tolerated. A group
      // exists only once a field was added, so front() is valid.
      const int x = rect(*fields.front()).x();
      for (const QWidget* field : fields)
        if (std::abs(rect(*field).x() - x) > 1)
          fault(LayoutRule::LabelColumn, Name(field) + " vs " + Name(fields.front()));
    }
  }

  // A full value must show whole while it is typed, the cursor after its last letter, and
  // the field be no wider than that. Ordinary text is measured here on its own, as the
  // field's characters all of the widest capital, so that a rule sizing by a narrower
  // letter shows. A field holding more than the widest a field's text gets
  // (kWidestFieldText) is that wide: it shows what fits and scrolls.
  void fieldWidths() {
    for (const auto& placed : layout_.placed()) {
      auto* edit = qobject_cast<QLineEdit*>(placed.widget);
      if (!edit || !shown(edit)) continue;
      // The option is filled by hand because QLineEdit's own initStyleOption() is protected. Frame
      // width and sunken state must be set, as the style may use them to work out the contents
      // rectangle.
      QStyleOptionFrame option;
      option.initFrom(edit);
      option.rect = edit->rect();
      option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
      option.midLineWidth = 0;
      option.state |= QStyle::State_Sunken;
      const QMargins margins = edit->textMargins();
      const int room =
          edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - 4 -
          margins.left() - margins.right();
      const QFontMetrics metrics = edit->fontMetrics();
      // Digits are measured by the same function that sizes the field, text by CapitalsWidth()
      // instead. ShownTextWidth() then caps either at 864 pixels, so a very long field is not
      // reported for scrolling.
      const int need = ShownTextWidth(HoldsDigits(placed.spec)
                                          ? HeldTextWidth(placed.spec, metrics)
                                          : CapitalsWidth(HeldChars(placed.spec), edit->font()));
      // For a need of 100 pixels and an average character of 7, room from 101 to 118 passes: one
      // for the cursor below, two characters plus kSlack above.
      if (room < need + kCursorRoom || room > need + 2 * metrics.averageCharWidth() + kSlack)
        fault(LayoutRule::FieldWidth,
              QStringLiteral("%1: %2 px for %3 px").arg(Name(edit)).arg(room).arg(need));
    }
  }

  // A text with nothing beside it on its row heads a group: the group wants a frame.
  void headingsAndLabels() {
    // Field labels are listed as possible neighbours, but only placed widgets are tested as
    // headings below.
    std::vector<const QWidget*> all;
    for (const auto& placed : layout_.placed()) {
      all.push_back(placed.widget);
      if (placed.label) all.push_back(placed.label);
      if (placed.label && shown(placed.label) != shown(placed.widget))
        fault(LayoutRule::LabelFollowsField, Name(placed.label) + " of " + Name(placed.widget));
    }
    for (const auto& placed : layout_.placed()) {
      auto* text = qobject_cast<QLabel*>(placed.widget);
      if (!text || text->text().isEmpty() || !shown(text)) continue;
      const QRect own = rect(*text);
      // A neighbour has the same parent and covers the text's middle line. For a text from y 10 to
      // 25 the middle is 17, so a field from 8 to 29 accompanies it. Columns are not compared, so
      // a control in another column counts too.
      const bool accompanied = std::any_of(all.begin(), all.end(), [&](const QWidget* other) {
        if (other == text || !shown(other) || other->parentWidget() != text->parentWidget())
          return false;
        const QRect r = rect(*other);
        return r.top() <= own.center().y() && own.center().y() <= r.bottom();
      });
      if (!accompanied) fault(LayoutRule::BareHeading, Name(text));
    }
  }

  void nestedFrames() {
    for (const QGroupBox* box : form_.findChildren<QGroupBox*>()) {
      if (box->isFlat() || !shown(box)) continue;
      // Flat boxes draw no frame and are skipped, but the climb goes on past them: a framed box in
      // a flat box in a framed box is still a fault.
      for (const QWidget* up = box->parentWidget(); up && up != &form_; up = up->parentWidget())
        if (auto* outer = qobject_cast<const QGroupBox*>(up); outer && !outer->isFlat())
          fault(LayoutRule::NestedFrame, Name(box) + " in " + Name(outer));
    }
  }

  // Descends into nested layouts but not into a widget's own layout, so a group box counts as one
  // area in its row.
  static void WidgetsOf(QLayoutItem* item, std::vector<QWidget*>& out) {
    if (QWidget* w = item->widget()) out.push_back(w);
    if (QLayout* inner = item->layout())
      for (int i = 0; i < inner->count(); ++i) WidgetsOf(inner->itemAt(i), out);
  }

  void gapsAndStretch() {
    for (const auto& stack : layout_.stacks()) {
      const QGridLayout& grid = *stack.grid;
      // A row gets an entry only when something in it is shown. Hidden rows therefore drop out,
      // and the space they still take shows up as a gap between their neighbours.
      std::map<int, QRect> rows;  // grid row -> what it shows
      for (int i = 0; i < grid.count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columns = 0;
        grid.getItemPosition(i, &row, &column, &rowSpan, &columns);
        std::vector<QWidget*> widgets;
        WidgetsOf(grid.itemAt(i), widgets);
        for (QWidget* w : widgets)
          if (shown(w)) rows[row] = rows[row].united(rect(*w));
      }
      const QWidget* owner = grid.parentWidget();
      // Starting from the grid's top edge means space above the first shown row is checked as
      // well.
      int bottom = owner->mapTo(&form_, grid.geometry().topLeft()).y();
      const QWidget* above = nullptr;
      for (const auto& [row, area] : rows) {
        if (area.top() - bottom > kMaxRowGap)
          fault(LayoutRule::Gap, QStringLiteral("%1 px above row %2 (after %3)")
                                     .arg(area.top() - bottom)
                                     .arg(row)
                                     .arg(Name(above)));
        // QRect::bottom() is the last pixel inside, hence the + 1. The maximum keeps the lower
        // edge of a tall item that reaches past the rows after it.
        bottom = std::max(bottom, area.bottom() + 1);
        above = grid.itemAtPosition(row, 1) ? grid.itemAtPosition(row, 1)->widget() : nullptr;
      }
    }
    for (const auto& placed : layout_.placed()) {
      QWidget* w = placed.widget;
      if (!shown(w) || qobject_cast<QPlainTextEdit*>(w)) continue;
      const int need = w->sizeHint().height();
      if (w->height() > need + kSlack)
        fault(LayoutRule::Stretched,
              QStringLiteral("%1: %2 px high for %3").arg(Name(w)).arg(w->height()).arg(need));
    }
  }

  // A button standing in a column acts on a field (a file choice): it stands right beside it.
  void buttonsBesideFields() {
    for (const auto& placed : layout_.placed()) {
      auto* button = qobject_cast<QPushButton*>(placed.widget);
      if (!button || !shown(button)) continue;
      const QRect own = rect(*button);
      bool beside = false;
      for (const auto& other : layout_.placed()) {
        QWidget* field = other.widget;
        if (!shown(field) || !(qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field)))
          continue;
        const QRect r = rect(*field);
        // right() is the field's last pixel, so touching widgets have a gap of 1. With the field
        // ending at 199 and the button starting at 208 the gap is 9; up to 24 passes. A button
        // left of its field does not.
        const int gap = own.left() - r.right();
        if (r.top() <= own.center().y() && own.center().y() <= r.bottom() && gap > 0 &&
            gap <= 3 * FormLayout::kLabelGap)
          beside = true;
      }
      if (!beside) fault(LayoutRule::FileChoiceBeside, Name(button));
    }
  }

  // Reading order: the layouts as nested, grids row by row, boxes in order.
  static void ReadingOrder(const QLayout& layout, std::vector<QWidget*>& out) {
    // A grid lists its items in the order they were added, so they are sorted by cell. In a box
    // the index serves as the row, which keeps its order.
    std::vector<std::pair<std::pair<int, int>, QLayoutItem*>> items;
    const auto* grid = qobject_cast<const QGridLayout*>(&layout);
    for (int i = 0; i < layout.count(); ++i) {
      int row = i, column = 0, rows = 0, columns = 0;
      if (grid) grid->getItemPosition(i, &row, &column, &rows, &columns);
      items.push_back({{row, column}, layout.itemAt(i)});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [at, item] : items) {
      if (QWidget* w = item->widget()) {
        out.push_back(w);
        // A frame's contents follow the frame itself, before the next item of the outer layout.
        if (w->layout()) ReadingOrder(*w->layout(), out);
      } else if (QLayout* inner = item->layout()) {
        ReadingOrder(*inner, out);
      }
    }
  }

  void tabOrder() {
    std::vector<QWidget*> order;
    if (form_.layout()) ReadingOrder(*form_.layout(), order);
    std::vector<QWidget*> stops;
    for (QWidget* w : order)
      if (shown(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
          !qobject_cast<QGroupBox*>(w))
        stops.push_back(w);
    if (stops.size() < 2) return;
    const std::set<QWidget*> members(stops.begin(), stops.end());
    // The focus chain is a ring through the window's widgets, so it is walked once round from the
    // first expected stop, keeping only the members. Both lists thus agree at index 0, and chain[i
    // - 1] below is valid at any mismatch.
    std::vector<QWidget*> chain{stops.front()};
    for (QWidget* w = stops.front()->nextInFocusChain(); w && w != stops.front();
         w = w->nextInFocusChain())
      if (members.count(w)) chain.push_back(w);
    for (std::size_t i = 0; i < stops.size() && i < chain.size(); ++i) {
      if (chain[i] == stops[i]) continue;
      // Only the first mismatch is reported, since one misplaced widget shifts the stops after it.
      fault(LayoutRule::TabOrder, QStringLiteral("after %1 Tab goes to %2, not %3")
                                      .arg(Name(chain[i - 1]), Name(chain[i]), Name(stops[i])));
      return;
    }
  }

  void progressBars() {
    // Compares against the application's palette for line edits, so the check follows the colours
    // in use.
    const QColor input = QApplication::palette("QLineEdit").color(QPalette::Base);
    for (const QProgressBar* bar : form_.findChildren<QProgressBar*>())
      if (shown(bar) && bar->palette().color(QPalette::Base) == input)
        fault(LayoutRule::ProgressLook, Name(bar));
  }

  void screenSize() {
    if (FitsSmallestScreen(form_)) return;
    const QSize size = OnScreenSize(form_);
    fault(LayoutRule::ScreenSize,
          QStringLiteral("%1 x %2 px").arg(size.width()).arg(size.height()));
  }

  const DialogForm& form_;
  const FormLayout& layout_;
  std::vector<LayoutFault> faults_;
};

}  // namespace

std::vector<LayoutFault> CheckLayoutRules(const DialogForm& form) { return Checker(form).run(); }

// With no default case, compilers can warn when a new rule has no name here; "?" answers for
// values outside the enum.
const char* RuleName(LayoutRule rule) {
  switch (rule) {
    case LayoutRule::LabelColumn: return "label column";
    case LayoutRule::FieldWidth: return "field width";
    case LayoutRule::BareHeading: return "bare heading";
    case LayoutRule::NestedFrame: return "nested frame";
    case LayoutRule::LabelFollowsField: return "label follows field";
    case LayoutRule::Gap: return "gap";
    case LayoutRule::Stretched: return "stretched";
    case LayoutRule::FileChoiceBeside: return "button beside its field";
    case LayoutRule::TabOrder: return "tab order";
    case LayoutRule::ProgressLook: return "progress bar look";
    case LayoutRule::ScreenSize: return "screen size";
  }
  return "?";
}

QSize OnScreenSize(const QWidget& window) { return window.frameGeometry().size(); }

// The limits are inclusive: exactly 1024 by 768 fits, while 1030 by 700 fails on width alone.
bool FitsSmallestScreen(const QWidget& window) {
  const QSize size = OnScreenSize(window);
  return size.width() <= kSmallestScreen.width() && size.height() <= kSmallestScreen.height();
}

}  // namespace tovrin::ui
