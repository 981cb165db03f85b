#include "qt/accessible_parts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

namespace {

bool IsDecoration(const QWidget& widget) {
  const auto* label = qobject_cast<const QLabel*>(&widget);
  if (label == nullptr || !label->accessibleName().isEmpty()) return false;
  const QString text = label->text();
  return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A panel: a grouping whose children are its controls and labels, without
// the decoration.
class Panel : public QAccessibleWidget {
public:
  explicit Panel(QWidget& panel) : QAccessibleWidget(&panel, QAccessible::Grouping) {}

  int childCount() const override { return static_cast<int>(Shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> shown = Shown();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr ? static_cast<int>(Shown().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
  }

private:
  QList<QWidget*> Shown() const {
    QList<QWidget*> shown;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child != nullptr && !child->isWindow() && !IsDecoration(*child)) shown.append(child);
    }
    return shown;
  }
};

bool IsPanel(const QObject* object) {
  const auto* frame = qobject_cast<const QFrame*>(object);
  return frame != nullptr && !frame->isWindow() && frame->frameShape() == QFrame::NoFrame &&
         !frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

// Asked for every class of an object, most derived first: a plain frame
// only (a label is a frame too, but is asked for as a label before).
QAccessibleInterface* Panels(const QString& className, QObject* object) {
  if (className != QLatin1String("QFrame") || !IsPanel(object)) return nullptr;
  return new Panel(*static_cast<QFrame*>(object));
}

}  // namespace

void DescribeForScreenReaders(QWidget& window) {
  // Asked after the toolkit's own, which describes any frame as a border.
  static const bool installed = (QAccessible::installFactory(Panels), true);
  Q_UNUSED(installed);
  // A panel described before (a screen reader that is on hears of every
  // control as it is made) is described afresh.
  for (QFrame* frame : window.findChildren<QFrame*>()) {
    if (!IsPanel(frame)) continue;
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(frame);
    if (described != nullptr && described->role() != QAccessible::Grouping)
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
  }
  for (QComboBox* list : window.findChildren<QComboBox*>()) {
    QLineEdit* text = list->lineEdit();
    if (text != nullptr && text->accessibleName().isEmpty()) text->setAccessibleName(list->accessibleName());
  }
}
