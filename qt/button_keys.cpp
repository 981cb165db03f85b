#include "qt/button_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

// Takes the keys that reach the window from a focused push button: one
// outside a dialog leaves Enter to its window. (In a dialog the focused
// button presses itself.)
class EnterPresses : public QObject {
public:
  explicit EnterPresses(QWidget& window) : QObject(&window), window_(window) {}

protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QPushButton*>(window_.focusWidget());
    if (button == nullptr || !button->isEnabled() || !button->isVisible()) return false;
    if (!key->isAutoRepeat()) button->click();
    return true;
  }

private:
  QWidget& window_;
};

}  // namespace

void LetEnterPressButtons(QWidget& window) { window.installEventFilter(new EnterPresses(window)); }
