#include "console/ui/message_box.h"

#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>

namespace tovrin::ui {

void MessageBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);  // Qt sizes the box for its screen
  auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (view_ || !label || (width() <= kMessageRoom.width() && height() <= kMessageRoom.height()))
    return;
  layout()->activate();  // the label where Qt's size puts it
  const QSize around = size() - label->size();
  const QSize room = kMessageRoom - around;
  view_ = new QTextEdit(this);
  view_->setObjectName(QStringLiteral("text"));
  view_->setReadOnly(true);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  view_->viewport()->setAutoFillBackground(false);  // the box's own background
  view_->document()->setDocumentMargin(0);          // the text stands where the label's stood
  view_->setPlainText(label->text());
  // As wide as Qt made the text, within the room, with a scroll bar beside it; as tall as
  // the text wrapped to that width, within the room, else it scrolls.
  const int scrollBar = view_->verticalScrollBar()->sizeHint().width();
  const int textWidth = std::min(label->width(), room.width() - scrollBar);
  // Measured on a copy: the view lays its own document out at its width when it shows.
  const std::unique_ptr<QTextDocument> measured(view_->document()->clone());
  measured->setTextWidth(textWidth);
  const int textHeight = static_cast<int>(std::ceil(measured->size().height()));
  view_->setFixedSize(textWidth + scrollBar, std::min(textHeight, room.height()));
  // The label's old layout item is handed back to us; the label itself stays the box's.
  const std::unique_ptr<QLayoutItem> labelItem(layout()->replaceWidget(label, view_));
  label->hide();
  // Qt placed the box at its own size: the smaller one stands on the same centre.
  const QPoint centre = geometry().center();
  setFixedSize(view_->size() + around);
  move(pos() + centre - geometry().center());
}

}  // namespace tovrin::ui
