#include "qt/field_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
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

void FieldFocus::AddOptionPair(const QButtonGroup& pair) { pairs_.push_back(&pair); }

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

bool FieldFocus::IsTabStop(const QWidget& control) const {
  if (&control == &window_ || control.window() != &window_ || control.focusProxy() != nullptr)
    return false;
  if (!control.isVisibleTo(&window_) || !control.isEnabled()) return false;
  // A control that a frame covers can be neither seen nor clicked.
  if (IsCovered(control, window_)) return false;
  // Of a pair of option buttons, only the selected one (or, with none
  // selected, the first) is a tab stop, whichever of them had the focus last.
  for (const QButtonGroup* pair : pairs_) {
    const QList<QAbstractButton*> buttons = pair->buttons();
    const auto member = std::find(buttons.begin(), buttons.end(), &control);
    if (member == buttons.end()) continue;
    return (*member)->isChecked() || (pair->checkedButton() == nullptr && member == buttons.begin());
  }
  return (control.focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

bool FieldFocus::MoveFocus(bool next) {
  QWidget* start = window_.focusWidget();
  if (start == nullptr) return false;
  for (QWidget* control = start;;) {
    control = next ? control->nextInFocusChain() : control->previousInFocusChain();
    if (control == start) return false;
    if (IsTabStop(*control)) {
      control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
}

void SelectWholeText(QLineEdit& box) {
  QTimer::singleShot(0, &box, [&box] { box.selectAll(); });
}

bool IsCovered(const QWidget& control, const QWidget& window) {
  for (const QWidget* level = &control; level != &window && level->parentWidget() != nullptr;
       level = level->parentWidget()) {
    const QWidget* parent = level->parentWidget();
    const QRect area(control.mapTo(parent, QPoint(0, 0)), control.size());
    // Children are kept from the bottom of the stacking order up.
    const QObjectList& siblings = parent->children();
    for (qsizetype k = siblings.indexOf(level) + 1; k < siblings.size(); ++k) {
      const auto* above = qobject_cast<const QWidget*>(siblings[k]);
      if (above != nullptr && !above->isWindow() && !above->isHidden() &&
          above->geometry().contains(area))
        return true;
    }
  }
  return false;
}
