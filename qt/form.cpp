#include "qt/form.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <limits>
#include <utility>

#include "qt/accessible_parts.h"
#include "qt/button_face.h"
#include "qt/fonts.h"
#include "qt/label_text.h"
#include "qt/plain_tool_tip.h"
#include "qt/rows.h"
#include "qt/translated.h"
#include "qt/twips.h"

namespace {

using layout::Kind;
using layout::Row;

// Qt cuts line edits at 32767 characters unless told otherwise.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

// A font whose every attribute counts as set, so that a control keeps it
// instead of taking its frame's caption font.
QFont ExplicitFont(const layout::Font& row, const QFont& windowFont) {
  QFont font = rows::Font(row, windowFont);
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

// An option button or check box that a press anywhere in its rectangle
// works, not only on its indicator and text.
template <class Button>
class WholeAreaButton : public Button {
public:
  using Button::Button;

protected:
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// A caption in the user's language; a box's first text is data.
QString FirstText(const Row& row) {
  const bool data = row.kind == Kind::kText || row.kind == Kind::kCombo;
  return data ? rows::Text(row.text) : Translated(row.text);
}

QWidget* MakeControl(const layout::Form& form, const Row& row, QWidget& parent) {
  const QString text = FirstText(row);
  switch (row.kind) {
    case Kind::kButton:
      return new QPushButton(text, &parent);
    case Kind::kFrame:
      return new QGroupBox(text, &parent);
    case Kind::kPanel: {
      auto* panel = new QFrame(&parent);
      panel->setFrameShape(QFrame::NoFrame);
      return panel;
    }
    case Kind::kLine:
      return new QWidget(&parent);
    case Kind::kCheck:
      return new WholeAreaButton<QCheckBox>(text, &parent);
    case Kind::kOption:
      return new WholeAreaButton<QRadioButton>(text, &parent);
    case Kind::kLabel:
    case Kind::kImage: {
      // Japanese lines start as high as English ones, and stay in their box.
      auto* label = new BaselineLabel(text, &parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(rows::Alignment(form, row));
      label->setWordWrap(row.align == layout::Align::kWrap);
      return label;
    }
    case Kind::kText: {
      auto* box = new QLineEdit(text, &parent);
      box->setAlignment(rows::Alignment(form, row));
      box->setMaxLength(row.maxLength > 0 ? row.maxLength : kNoLengthLimit);
      return box;
    }
    case Kind::kCombo: {
      auto* box = new QComboBox(&parent);
      box->setEditable(true);
      // What the user types is what the field rules see: no completion and
      // no new entries from Enter.
      box->setCompleter(nullptr);
      box->setInsertPolicy(QComboBox::NoInsert);
      // Any text stays whole until the field rules correct it.
      box->lineEdit()->setMaxLength(kNoLengthLimit);
      return box;
    }
    case Kind::kList:
      return new QComboBox(&parent);
  }
  return new QWidget(&parent);
}

void ApplyColours(QWidget& control, const Row& row) {
  QPalette palette = control.palette();
  if (row.background != layout::kNoColour) {
    switch (row.kind) {
      case Kind::kButton:
        SetButtonFace(static_cast<QPushButton&>(control), rows::Colour(row.background));
        palette = control.palette();
        break;
      case Kind::kText:
      case Kind::kCombo:
        // The classic black text on the box's own face, whatever the
        // desktop's colours.
        palette.setColor(QPalette::Base, rows::Colour(row.background));
        palette.setColor(QPalette::Text, Qt::black);
        break;
      case Kind::kCheck:
      case Kind::kOption:
        // These paint with the button roles; a frame sets only the window
        // roles, so that the buttons and lists it holds keep their faces.
        palette.setColor(QPalette::Button, rows::Colour(row.background));
        [[fallthrough]];
      default:
        palette.setColor(QPalette::Window, rows::Colour(row.background));
        control.setAutoFillBackground(true);
        break;
    }
  }
  if (row.foreground != layout::kNoColour) {
    palette.setColor(QPalette::WindowText, rows::Colour(row.foreground));
    if (row.kind == Kind::kCheck || row.kind == Kind::kOption)
      palette.setColor(QPalette::ButtonText, rows::Colour(row.foreground));
  }
  control.setPalette(palette);
}

// Qt names a combo box by its current text on Linux, where a screen reader
// looks for a label beside it. These boxes have no such label: a box with an
// accessible name of its own is named by it, and its text is its value.
class NamedComboBox : public QAccessibleWidget {
public:
  explicit NamedComboBox(QComboBox& box) : QAccessibleWidget(&box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    const auto& box = static_cast<const QComboBox&>(*widget());
    if (kind == QAccessible::Name) return box.accessibleName();
    if (kind == QAccessible::Value) return box.currentText();
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << showMenuAction();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction())
      static_cast<QComboBox&>(*widget()).showPopup();
    else
      QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* NamedComboBoxes(const QString& className, QObject* object) {
  auto* box = qobject_cast<QComboBox*>(object);
  if (className != QLatin1String("QComboBox") || box == nullptr || box->accessibleName().isEmpty())
    return nullptr;
  return new NamedComboBox(*box);
}

// The window's name, title, spoken name, size, face and font, at the size
// the layout is drawn for; returns the font its controls start from.
QFont SetUpWindow(QWidget& window, const layout::Form& form, bool mirrored) {
  static const bool namedComboBoxes = (QAccessible::installFactory(NamedComboBoxes), true);
  Q_UNUSED(namedComboBoxes);
  window.setObjectName(rows::Text(form.name));
  window.setWindowTitle(Translated(form.title));
  if (!form.spoken.empty()) window.setAccessibleName(Translated(form.spoken));
  window.setFixedSize(twips::Size(form.width, form.height));
  if (mirrored && TranslatedDirection() == layout::Direction::kRightToLeft) window.setLayoutDirection(Qt::RightToLeft);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, rows::Colour(form.background));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  if (form.font.family.empty()) return window.font();
  const QFont windowFont = NamedFont(rows::Text(form.font.family), form.font.points, form.font.bold);
  window.setFont(windowFont);
  return windowFont;
}

// A wrapped text wider than the platform's face lets it be at its own size
// is drawn smaller, to fit its box (layout::FittedPoints).
void FitWrappedText(QLabel& label) {
  QFont fitted = label.font();
  const double own = fitted.pointSizeF();
  const double points = layout::FittedPoints(own, [&](double size) {
    fitted.setPointSizeF(size);
    const QRect needed = QFontMetrics(fitted).boundingRect(
        QRect(QPoint(0, 0), label.size()), Qt::TextWordWrap | Qt::AlignLeft, label.text());
    return needed.height() <= label.height();
  });
  if (points == own) return;
  fitted.setPointSizeF(points);
  label.setFont(fitted);
}

// Within a container the row listed first lies on top: raising from the
// last listed to the first leaves it there. The controls that take the
// focus take it in the rows' keyboard order.
void StackAndOrder(const layout::Form& form, const std::vector<QWidget*>& built) {
  for (auto it = built.rbegin(); it != built.rend(); ++it) (*it)->raise();

  std::vector<std::pair<int, QWidget*>> focusOrder;
  for (std::size_t k = 0; k < built.size(); ++k)
    if (layout::TakesFocus(form.rows[k].kind)) focusOrder.emplace_back(form.rows[k].tab, built[k]);
  std::sort(focusOrder.begin(), focusOrder.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = 1; k < focusOrder.size(); ++k)
    QWidget::setTabOrder(focusOrder[k - 1].second, focusOrder[k].second);
}

// The first state of each row: the default button, what is checked, hidden
// or disabled, and wrapped texts fitted to their boxes.
void SetFirstState(const layout::Form& form, const std::vector<QWidget*>& built) {
  for (std::size_t k = 0; k < built.size(); ++k) {
    const Row& row = form.rows[k];
    QWidget& control = *built[k];
    if (auto* button = qobject_cast<QPushButton*>(&control))
      button->setDefault((row.state & layout::kDefaultButton) != 0);
    if (auto* button = qobject_cast<QAbstractButton*>(&control); button != nullptr && (row.state & layout::kChecked) != 0)
      button->setChecked(true);
    if ((row.state & layout::kHidden) != 0) control.hide();
    if ((row.state & layout::kDisabled) != 0) control.setEnabled(false);
    if (auto* label = qobject_cast<QLabel*>(&control); label != nullptr && row.align == layout::Align::kWrap)
      FitWrappedText(*label);
  }
}

}  // namespace

BuiltForm BuildForm(QWidget& window, const layout::Form& form, const FormParts& parts) {
  const QFont windowFont = SetUpWindow(window, form, parts.mirrored);
  BuiltForm built;
  // A container always comes before the controls it holds.
  for (const Row& row : form.rows) {
    QWidget* parent = row.parent.empty() ? &window : built.Get(row.parent);
    QWidget* control = parts.make ? parts.make(row, *parent) : nullptr;
    if (control == nullptr) {
      control = MakeControl(form, row, *parent);
    } else if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && !row.text.empty()) {
      label->setText(FirstText(row));
    }
    control->setObjectName(rows::Text(row.name));
    const QRect place = rows::Place(form, row);
    // A label or picture keeps its size whatever it shows: a new text asks
    // the window for no new layout.
    if (row.kind == Kind::kLabel || row.kind == Kind::kImage) control->setFixedSize(place.size());
    control->setGeometry(place);
    if (parts.mirrored && TranslatedDirection() == layout::Direction::kRightToLeft)
      control->setLayoutDirection(rows::Direction(form, row));
    control->setFont(ExplicitFont(row.font, windowFont));
    DescribeControl(*control, row, parts.heard ? parts.heard(row) : layout::HeardAs(row));
    if (!row.tip.empty()) SetPlainToolTip(*control, Translated(row.tip));
    ApplyColours(*control, row);
    if (!layout::TakesFocus(row.kind)) control->setFocusPolicy(Qt::NoFocus);
    built.controls.emplace(row.name, control);
    built.inOrder.push_back(control);
  }
  SetReadingOrder(window, form);
  StackAndOrder(form, built.inOrder);
  SetFirstState(form, built.inOrder);
  return built;
}
