// The focus as a window's field rules need it: a control is entered and
// left only when the focus really moves between controls of the window, a
// box that takes the focus shows its whole text selected, and Tab stops
// only where a user can see and would choose to be.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QWidget;

class FieldFocus : public QObject {
public:
  using Handler = std::function<void(QWidget& control)>;

  // `entered` runs when a watched control of `window` gains the focus from
  // another control of it, `left` when a watched control loses it to one.
  // A drop-down list, a message box or another window taking the focus and
  // handing it back does not count.
  FieldFocus(QWidget& window, Handler entered, Handler left);

  void Watch(QWidget& control);
  // Watched too; its whole text is selected when it is entered, also after
  // the click that focused it.
  void WatchBox(QLineEdit& box);
  // Of the group's buttons, only the selected one (or, with none selected,
  // the first) is a tab stop.
  void AddOptionPair(const QButtonGroup& pair);
  // No handler runs and no text is selected any more.
  void Stop();

  // True when Tab may stop at the control: a control of the window that is
  // in sight, enabled and not wholly covered, and takes the focus by Tab.
  bool IsTabStop(const QWidget& control) const;
  // Tab (`next`) or Shift+Tab from the window's focus control: the focus
  // goes to the next tab stop of the focus chain. False when none is found.
  bool MoveFocus(bool next);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Entered(QWidget& control, Qt::FocusReason reason);

  QWidget& window_;
  Handler entered_;
  Handler left_;
  std::vector<QLineEdit*> boxes_;
  std::vector<const QButtonGroup*> pairs_;
  QPointer<QLineEdit> selectOnRelease_;  // a box focused by a mouse press
  bool stopped_ = false;
};

// Selects the box's whole text once the events that brought the focus,
// which may still move the caret, are handled.
void SelectWholeText(QLineEdit& box);

// True when a widget stacked above the control, or above one of the frames
// that hold it, hides the whole control from sight and from the mouse.
bool IsCovered(const QWidget& control, const QWidget& window);
