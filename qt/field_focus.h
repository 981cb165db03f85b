// The focus as a window's field rules need it: a control is entered and
// left only when the focus really moves between controls of the window,
// and a box that takes the focus shows its whole text selected. Where Tab
// stops is the window's rules' to say.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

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
  // No handler runs and no text is selected any more.
  void Stop();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Entered(QWidget& control, Qt::FocusReason reason);

  QWidget& window_;
  Handler entered_;
  Handler left_;
  std::vector<QLineEdit*> boxes_;
  QPointer<QLineEdit> selectOnRelease_;  // a box focused by a mouse press
  bool stopped_ = false;
};

// Selects the box's whole text once the events that brought the focus,
// which may still move the caret, are handled.
void SelectWholeText(QLineEdit& box);
