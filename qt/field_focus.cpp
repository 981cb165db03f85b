#include "qt/field_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

bool IsSwitchOfWindowOrPopup(Qt::FocusReason reason) {
  return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

// True when the focus that a control is losing goes to another control of
// the same window: not to a drop-down list, a message box or another program.
bool LeavesForAControlOf(const QWidget& window, Qt::FocusReason reason) {
  if (IsSwitchOfWindowOrPopup(reason)) return false;
  const QWidget* next = QApplication::focusWidget();  // already the new focus here
  return next != nullptr && next->window() == &window;
}

}  // namespace

FieldFocus::FieldFocus(QWidget& window, Handler entered, Handler left)
    : window_(window), entered_(std::move(entered)), left_(std::move(left)) {}

void FieldFocus::Watch(QWidget& control) { control.installEventFilter(this); }

void FieldFocus::WatchBox(QLineEdit& box) {
  boxes_.push_back(&box);
  Watch(box);
}

void FieldFocus::Stop() { stopped_ = true; }

bool FieldFocus::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (stopped_ || control == nullptr) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      Entered(*control, static_cast<QFocusEvent*>(event)->reason());
      break;
    case QEvent::FocusOut:
      if (LeavesForAControlOf(window_, static_cast<QFocusEvent*>(event)->reason())) left_(*control);
      break;
    case QEvent::MouseButtonRelease:
      // The press that focused the box placed the caret; select once more
      // after the click so that the whole text stays selected.
      if (selectOnRelease_ != nullptr && watched == selectOnRelease_) {
        SelectWholeText(*selectOnRelease_);
        selectOnRelease_ = nullptr;
      }
      break;
    default:
      break;
  }
  return false;
}

void FieldFocus::Entered(QWidget& control, Qt::FocusReason reason) {
  if (IsSwitchOfWindowOrPopup(reason)) return;
  if (const auto box = std::find(boxes_.begin(), boxes_.end(), &control); box != boxes_.end()) {
    SelectWholeText(**box);
    selectOnRelease_ = reason == Qt::MouseFocusReason ? *box : nullptr;
  }
  entered_(control);
}

void SelectWholeText(QLineEdit& box) {
  QTimer::singleShot(0, &box, [&box] { box.selectAll(); });
}
