#include "qt/plain_tool_tip.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace {

// Shows the tool tip of the widgets it watches itself, as plain text.
class PlainToolTips : public QObject {
 public:
  static PlainToolTips& Instance() {
    static auto* filter = new PlainToolTips(QCoreApplication::instance());
    return *filter;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || event->type() != QEvent::ToolTip || widget->toolTip().isEmpty())
      return QObject::eventFilter(watched, event);
    ShowPlainToolTip(*widget, static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip());
    return true;
  }

 private:
  using QObject::QObject;
};

}  // namespace

void ShowPlainToolTip(QWidget& widget, const QPoint& globalPos, const QString& text,
                      const QRect& rect) {
  // Escaped and set as rich text, it reads as the plain text it is.
  QToolTip::showText(globalPos, Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), &widget,
                     rect);
}

void SetPlainToolTip(QWidget& widget, const QString& text) {
  widget.setToolTip(text);
  widget.installEventFilter(&PlainToolTips::Instance());
}
