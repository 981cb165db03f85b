#include "qt/accessible_parts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusFrame>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

#ifdef SPANWRIGHT_HAVE_ATSPI
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

#include "qt/translated.h"
#include "qt/rows.h"
#include "winutil/screen_reader.h"

namespace {

// Set on a label named by what it shows.
constexpr char kNamedByText[] = "spanwrightNamedByText";
// Set on a rule drawn as a plain widget.
constexpr char kSeparator[] = "spanwrightSeparator";
// Set on a window: the object names of its controls in reading order.
constexpr char kReading[] = "spanwrightReading";

bool IsDecoration(const QWidget& widget) {
  const auto* label = qobject_cast<const QLabel*>(&widget);
  if (label == nullptr || !label->accessibleName().isEmpty()) return false;
  const QString text = label->text();
  return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString WithoutAccessKey(QString caption) {
  for (qsizetype at = caption.indexOf(QLatin1Char('&')); at >= 0 && at < caption.size();
       at = caption.indexOf(QLatin1Char('&'), at + 1))
    caption.remove(at, 1);  // "&&" leaves one "&"
  return caption;
}

// A window, a frame or a panel, whose controls are read in its reading
// order (those it does not name follow in their own order); a panel leaves
// out its decoration. A frame is named by its caption.
class Container : public QAccessibleWidget {
public:
  Container(QWidget& container, QAccessible::Role role) : QAccessibleWidget(&container, role) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
      if (const auto* frame = qobject_cast<const QGroupBox*>(widget())) return WithoutAccessKey(frame->title());
    return QAccessibleWidget::text(kind);
  }
  int childCount() const override { return static_cast<int>(Ordered().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> ordered = Ordered();
    return index >= 0 && index < ordered.size() ? QAccessible::queryAccessibleInterface(ordered[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr ? static_cast<int>(Ordered().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
  }

private:
  QList<QWidget*> Ordered() const {
    const bool panel = role() == QAccessible::Grouping && qobject_cast<const QGroupBox*>(widget()) == nullptr;
    QList<QWidget*> children;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child == nullptr || child->isWindow() || qobject_cast<QFocusFrame*>(child) != nullptr) continue;
      if (panel && IsDecoration(*child)) continue;
      children.append(child);
    }
    const QStringList reading = widget()->property(kReading).toStringList();
    const auto place = [&reading](const QWidget* w) {
      const qsizetype at = reading.indexOf(w->objectName());
      return at < 0 ? reading.size() : at;
    };
    std::stable_sort(children.begin(), children.end(),
                     [&place](const QWidget* a, const QWidget* b) { return place(a) < place(b); });
    return children;
  }
};

bool IsPanel(const QObject* object) {
  const auto* frame = qobject_cast<const QFrame*>(object);
  return frame != nullptr && !frame->isWindow() && frame->frameShape() == QFrame::NoFrame &&
         !frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

// A label named by the text it shows, described by what it is, whose text
// a screen reader also reads through the text interface. A reader that
// keeps names it has read (libatspi does, for Orca) is told of no new name
// four times a second; the text interface it asks each time.
class ShownText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
  explicit ShownText(QLabel& label) : QAccessibleWidget(&label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return Shown();
    if (kind == QAccessible::Description) return widget()->accessibleDescription();
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }

  // QAccessibleTextInterface, read only, without a caret.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset) return {};
    return Shown().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  QRect characterRect(int offset) const override {
    // As a label lays out one line: within its rectangle, by its alignment.
    const QString shown = Shown();
    if (offset < 0 || offset >= shown.size()) return {};
    const auto& label = static_cast<const QLabel&>(*widget());
    const QFontMetrics metrics(label.font());
    const QRect area = label.contentsRect();
    const int whole = metrics.horizontalAdvance(shown);
    int left = area.left();
    if ((label.alignment() & Qt::AlignRight) != 0) left = area.right() + 1 - whole;
    if ((label.alignment() & Qt::AlignHCenter) != 0) left = area.left() + (area.width() - whole) / 2;
    const QRect character(left + metrics.horizontalAdvance(shown.left(offset)), area.top(),
                          metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    return QRect(label.mapToGlobal(character.topLeft()), character.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    for (int k = 0; k < characterCount(); ++k)
      if (characterRect(k).contains(point)) return k;
    return -1;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    if (offset < 0 || offset > *endOffset) *startOffset = *endOffset = -1;
    return {};
  }

private:
  QString Shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

// The focus moves to the button as a press of the mouse moves it, then the
// button is clicked: after the screen reader's request is answered, since
// a click may open a modal window.
void ClickAsTheMouseDoes(QAbstractButton& button) {
  QTimer::singleShot(0, &button, [target = QPointer<QAbstractButton>(&button)] {
    if (target == nullptr || !target->isEnabled() || !target->isVisible()) return;
    if ((target->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) target->setFocus(Qt::MouseFocusReason);
    target->click();
  });
}

// A push button, check box or option button whose action is its click.
class ClickedButton : public QAccessibleWidget {
public:
  ClickedButton(QAbstractButton& button, QAccessible::Role role) : QAccessibleWidget(&button, role) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    const QAbstractButton& b = Button();
    state.checkable = b.isCheckable();
    state.checked = b.isChecked();
    state.pressed = b.isDown();
    if (const auto* push = qobject_cast<const QPushButton*>(&b)) state.defaultButton = push->isDefault();
    return state;
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return WithoutAccessKey(Button().text());
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << ClickAction();
    return names << QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == ClickAction() && widget()->isEnabled())
      ClickAsTheMouseDoes(Button());
    else
      QAccessibleWidget::doAction(action);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
  QAbstractButton& Button() const { return *static_cast<QAbstractButton*>(widget()); }
  QString ClickAction() const { return Button().isCheckable() ? toggleAction() : pressAction(); }
};

// A text box. The toolkit's own describes each character as a run of text
// attributes of its own that holds no character (from n to n), which a
// screen reader joins into one run a character short of the text: Orca
// reads a box holding "1981" as "198". Here the whole text is one run.
class TextBox : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
  explicit TextBox(QLineEdit& box) : QAccessibleWidget(&box, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Box().text();
    return QAccessibleWidget::text(kind);
  }
  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind == QAccessible::Value && !Box().isReadOnly()) Box().setText(text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Box().isReadOnly();
    state.readOnly = Box().isReadOnly();
    state.selectableText = true;
    return state;
  }

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Box().hasSelectedText()) return;
    *startOffset = Box().selectionStart();
    *endOffset = Box().selectionEnd();
  }
  int selectionCount() const override { return Box().hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Box().deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) Box().setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return Box().cursorPosition(); }
  void setCursorPosition(int position) override { Box().setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset) return {};
    return Box().text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Box().text().size()); }
  QRect characterRect(int offset) const override {
    // From the caret's place, the one the box tells, by the widths of the
    // characters between.
    const QLineEdit& box = Box();
    const QRect caret = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QString shown = box.displayText();
    const int caretAt = box.cursorPosition();
    const QFontMetrics metrics(box.font());
    const int x = offset >= caretAt ? caret.x() + metrics.horizontalAdvance(shown.mid(caretAt, offset - caretAt))
                                    : caret.x() - metrics.horizontalAdvance(shown.mid(offset, caretAt - offset));
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
    return QRect(box.mapToGlobal(QPoint(x, caret.y())), QSize(width, caret.height()));
  }
  int offsetAtPoint(const QPoint& point) const override { return Box().cursorPositionAt(Box().mapFromGlobal(point)); }
  void scrollToSubstring(int startIndex, int endIndex) override {
    Box().setCursorPosition(endIndex);
    Box().setCursorPosition(startIndex);
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    // One run over the whole text, with no attributes of its own.
    *startOffset = 0;
    *endOffset = characterCount();
    if (offset < 0 || offset > *endOffset) *startOffset = *endOffset = -1;
    return {};
  }

  // QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (Box().isReadOnly()) return;
    QString edited = Box().text();
    edited.replace(startOffset, endOffset - startOffset, text);
    Box().setText(edited);
  }

private:
  QLineEdit& Box() const { return *static_cast<QLineEdit*>(widget()); }
};

// Asked for every class of an object, most derived first.
QAccessibleInterface* Parts(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (widget->isWindow() && widget->property(kReading).isValid())
    return new Container(*widget, qobject_cast<QDialog*>(widget) != nullptr ? QAccessible::Dialog : QAccessible::Window);
  if (className == QLatin1String("QGroupBox") && !static_cast<QGroupBox*>(widget)->isCheckable())
    return new Container(*widget, QAccessible::Grouping);
  if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->property(kNamedByText).toBool())
    return new ShownText(*label);
  if (className == QLatin1String("QWidget") && widget->property(kSeparator).toBool())
    return new QAccessibleWidget(widget, QAccessible::Separator);
  // A plain frame only (a label is a frame too, but is asked for as a label
  // before).
  if (className == QLatin1String("QFrame") && IsPanel(object)) return new Container(*widget, QAccessible::Grouping);
  if (auto* box = qobject_cast<QLineEdit*>(widget); box != nullptr && className == QLatin1String("QLineEdit"))
    return new TextBox(*box);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (className == QLatin1String("QPushButton")) return new ClickedButton(*button, QAccessible::PushButton);
    if (className == QLatin1String("QCheckBox")) return new ClickedButton(*button, QAccessible::CheckBox);
    if (className == QLatin1String("QRadioButton")) return new ClickedButton(*button, QAccessible::RadioButton);
  }
  return nullptr;
}

// Whether Parts describes the widget, and whether an interface is one of
// those it makes.
bool Described(const QWidget& widget) {
  const QLatin1String className(widget.metaObject()->className());
  return (widget.isWindow() && widget.property(kReading).isValid()) || widget.property(kNamedByText).toBool() ||
         (className == QLatin1String("QWidget") && widget.property(kSeparator).toBool()) ||
         (className == QLatin1String("QFrame") && IsPanel(&widget)) || className == QLatin1String("QLineEdit") ||
         (className == QLatin1String("QGroupBox") && !static_cast<const QGroupBox&>(widget).isCheckable()) ||
         (qobject_cast<const QAbstractButton*>(&widget) != nullptr &&
          (className == QLatin1String("QPushButton") || className == QLatin1String("QCheckBox") ||
           className == QLatin1String("QRadioButton")));
}
bool IsOurs(QAccessibleInterface* described) {
  if (described->role() == QAccessible::Separator) return true;
  return dynamic_cast<Container*>(described) != nullptr || dynamic_cast<ShownText*>(described) != nullptr ||
         dynamic_cast<ClickedButton*>(described) != nullptr ||
         dynamic_cast<TextBox*>(described) != nullptr;
}

#ifdef SPANWRIGHT_HAVE_ATSPI
// The toolkit's bridge to screen readers over AT-SPI tells them of a
// control that shows only that it is showing, never that it is visible.
// A screen reader that met the control while it was hidden (the counter
// window under the first run's options dialog, a panel of the dialog) keeps
// it as not visible and reads nothing of it. The state is told here, on
// the bridge's own connection (which Qt names "a11y") and at the bridge's
// path for the control, so that it reaches the reader as the control's.
void TellVisible(QWidget& widget) {
  if (!QAccessible::isActive()) return;
  QDBusConnection bus(QStringLiteral("a11y"));
  if (!bus.isConnected()) return;
  QAccessibleInterface* described = QAccessible::queryAccessibleInterface(&widget);
  if (described == nullptr) return;
  QDBusMessage signal = QDBusMessage::createSignal(
      QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(described)),
      QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
  signal << QStringLiteral("visible") << 1 << 0 << QVariant::fromValue(QDBusVariant(0)) << QVariantMap();
  bus.send(signal);
}
#endif

// Tells of each control of the window as it shows.
class ShowWatch : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
#ifdef SPANWRIGHT_HAVE_ATSPI
    if (event->type() == QEvent::Show) {
      if (auto* widget = qobject_cast<QWidget*>(watched)) TellVisible(*widget);
    }
#else
    Q_UNUSED(watched);
    Q_UNUSED(event);
#endif
    return false;
  }
};

}  // namespace

void DescribeControl(QWidget& control, const layout::Row& row) { DescribeControl(control, row, layout::HeardAs(row)); }

void DescribeControl(QWidget& control, const layout::Row& row, const layout::Heard& heard) {
  // A label named by its text keeps its spoken name as its accessible name
  // all the same: the toolkit then tells a screen reader nothing when the
  // text changes, four times a second on the counter.
  if (!row.spoken.empty()) control.setAccessibleName(Translated(row.spoken));
  if (!heard.description.empty()) control.setAccessibleDescription(Translated(heard.description));
  if (heard.name == layout::NameFrom::kShownText) control.setProperty(kNamedByText, true);
  if (heard.role == layout::Role::kSeparator) control.setProperty(kSeparator, true);
}

void SetReadingOrder(QWidget& window, const layout::Form& form) {
  const auto order = [&form](std::string_view container) {
    QStringList names;
    for (const layout::Row* row : layout::ReadingOrder(form, container)) names << rows::Text(row->name);
    return names;
  };
  window.setProperty(kReading, order({}));
  for (const layout::Row& row : form.rows) {
    if (row.kind != layout::Kind::kFrame && row.kind != layout::Kind::kPanel) continue;
    if (QWidget* container = window.findChild<QWidget*>(rows::Text(row.name))) container->setProperty(kReading, order(row.name));
  }
}

void DescribeForScreenReaders(QWidget& window) {
  // Asked before the toolkit's own, which describes any frame as a border
  // and whose buttons' actions toggle without a click.
  static const bool installed = (QAccessible::installFactory(Parts), true);
  Q_UNUSED(installed);
  // A part described before (a screen reader that is on hears of every
  // control as it is made) is described afresh.
  QList<QWidget*> parts = window.findChildren<QWidget*>();
  parts.prepend(&window);
  for (QWidget* part : parts) {
    if (!Described(*part)) continue;
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(part);
    if (described != nullptr && !IsOurs(described))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
  }
  for (QComboBox* list : window.findChildren<QComboBox*>()) {
    QLineEdit* text = list->lineEdit();
    if (text != nullptr && text->accessibleName().isEmpty()) text->setAccessibleName(list->accessibleName());
  }
  auto* watch = new ShowWatch(&window);
  for (QWidget* part : parts) part->installEventFilter(watch);
}
