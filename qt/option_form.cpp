#include "qt/option_form.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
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
#include <vector>

#include "options/layout.h"
#include "options/names.h"
#include "qt/button_face.h"
#include "qt/fonts.h"
#include "qt/label_text.h"
#include "qt/move_form.h"
#include "qt/plain_tool_tip.h"
#include "qt/translated.h"
#include "qt/twips.h"
#include "qt/accessible_parts.h"
#include "winutil/layout.h"
#include "qt/rows.h"

namespace {

using layout::Kind;
using layout::Row;

// Qt cuts line edits at 32767 characters unless told otherwise.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

// A font whose every attribute counts as set, so that a control keeps it
// instead of taking its frame's caption font.
QFont ExplicitFont(const layout::Font& row, const QFont& dialogFont) {
  QFont font = rows::Font(row, dialogFont);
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

QWidget* CreateControl(const Row& row, QWidget& parent) {
  // A caption in the user's language; a box's first text is data.
  const bool data = row.kind == Kind::kText || row.kind == Kind::kCombo;
  const QString text = data ? rows::Text(row.text) : Translated(row.text);
  switch (row.kind) {
    case Kind::kButton:
      return new QPushButton(text, &parent);
    case Kind::kFrame:
      return new QGroupBox(text, &parent);
    case Kind::kPanel:
    case Kind::kLine: {
      auto* panel = new QFrame(&parent);
      panel->setFrameShape(QFrame::NoFrame);
      return panel;
    }
    case Kind::kCheck:
      return new WholeAreaButton<QCheckBox>(text, &parent);
    case Kind::kOption:
      return new WholeAreaButton<QRadioButton>(text, &parent);
    case Kind::kLabel:
    case Kind::kImage: {
      auto* label = new BaselineLabel(text, &parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(rows::Alignment(options::kForm, row));
      label->setWordWrap(row.align == layout::Align::kWrap);
      return label;
    }
    case Kind::kText: {
      auto* box = new QLineEdit(text, &parent);
      box->setAlignment(rows::Alignment(options::kForm, row));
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

// The dialog's size, face, font and title, at the size the layout is drawn
// for (the old dialog font, or its metric match).
QFont SetUpDialog(QDialog& dialog, const layout::Form& form) {
  static const bool namedComboBoxes = (QAccessible::installFactory(NamedComboBoxes), true);
  Q_UNUSED(namedComboBoxes);
  dialog.setObjectName(rows::Text(form.name));
  dialog.setWindowTitle(Translated(form.title));
  if (!form.spoken.empty()) dialog.setAccessibleName(Translated(form.spoken));
  dialog.setFixedSize(twips::Size(form.width, form.height));
  if (TranslatedDirection() == layout::Direction::kRightToLeft) dialog.setLayoutDirection(Qt::RightToLeft);
  QPalette palette = dialog.palette();
  palette.setColor(QPalette::Window, rows::Colour(form.background));
  dialog.setPalette(palette);
  dialog.setAutoFillBackground(true);
  const QFont dialogFont = NamedFont(rows::Text(form.font.family), form.font.points, form.font.bold);
  dialog.setFont(dialogFont);
  return dialogFont;
}

// Builds the control of every row, in the order of the layout: a container
// always comes before the controls it holds.
std::vector<QWidget*> CreateControls(OptionForm& form, QDialog& dialog, const QFont& dialogFont) {
  std::vector<QWidget*> built;
  for (const Row& row : options::kForm.rows) {
    QWidget* parent = row.parent.empty() ? &dialog : form.Get(row.parent);
    QWidget* control = CreateControl(row, *parent);
    control->setObjectName(rows::Text(row.name));
    control->setGeometry(rows::Place(options::kForm, row));
    if (TranslatedDirection() == layout::Direction::kRightToLeft)
      control->setLayoutDirection(rows::Direction(options::kForm, row));
    control->setFont(ExplicitFont(row.font, dialogFont));
    DescribeControl(*control, row);
    if (!row.tip.empty()) SetPlainToolTip(*control, Translated(row.tip));
    ApplyColours(*control, row);
    if (layout::TakesFocus(row.kind)) {
      // A press on a control's blank part is the control's, never a drag.
      control->setAttribute(Qt::WA_NoMousePropagation);
    } else {
      control->setFocusPolicy(Qt::NoFocus);
    }
    form.controls.emplace(row.name, control);
    built.push_back(control);
  }
  return built;
}

// `built` holds the control of each row of the layout, in its order.
void StackAndOrder(const std::vector<QWidget*>& built) {
  // Raising from the last listed to the first leaves the first on top.
  for (auto it = built.rbegin(); it != built.rend(); ++it) (*it)->raise();

  std::vector<std::pair<int, QWidget*>> focusOrder;
  for (std::size_t k = 0; k < built.size(); ++k)
    if (layout::TakesFocus(options::kForm.rows[k].kind)) focusOrder.emplace_back(options::kForm.rows[k].tab, built[k]);
  std::sort(focusOrder.begin(), focusOrder.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = 1; k < focusOrder.size(); ++k)
    QWidget::setTabOrder(focusOrder[k - 1].second, focusOrder[k].second);
}

// Qt's automatic grouping would join a side's time choice with its AM and
// PM buttons, which lie in a frame inside the same side frame.
void GroupOptionPairs(OptionForm& form, QDialog& dialog) {
  for (std::size_t i = 0; i < 2; ++i) {
    const options::SideNames& side = options::kSides[i];
    form.optionPairs[i] = new QButtonGroup(&dialog);
    form.optionPairs[i]->addButton(form.Get<QRadioButton>(side.now));
    form.optionPairs[i]->addButton(form.Get<QRadioButton>(side.specific));
    form.optionPairs[2 + i] = new QButtonGroup(&dialog);
    form.optionPairs[2 + i]->addButton(form.Get<QRadioButton>(side.am));
    form.optionPairs[2 + i]->addButton(form.Get<QRadioButton>(side.pm));
  }
}

// The help text wraps inside its two lines' height; where the platform's
// face is wider than the one the layout was drawn for, a smaller size fits.
void FitHelpText(QLabel& label) {
  QFont help = label.font();
  const double own = help.pointSizeF();
  const double fitted = layout::FittedPoints(own, [&](double points) {
    help.setPointSizeF(points);
    const QRect needed = QFontMetrics(help).boundingRect(
        QRect(QPoint(0, 0), label.size()), Qt::TextWordWrap | Qt::AlignLeft, label.text());
    return needed.height() <= label.height();
  });
  if (fitted == own) return;
  help.setPointSizeF(fitted);
  label.setFont(help);
}

// The first state of each row: lists filled, texts, selections, the
// default button, what is hidden or disabled.
void SetFirstState(const std::vector<QWidget*>& built) {
  for (std::size_t k = 0; k < built.size(); ++k) {
    const Row& row = options::kForm.rows[k];
    QWidget& control = *built[k];
    if (auto* box = qobject_cast<QComboBox*>(&control)) {
      // A zone entry's first six characters stay the zone in every language.
      for (const options::Entry& entry : options::Entries(row.name)) box->addItem(Translated(entry.text), entry.data);
      // The open list is as wide as its widest entry needs.
      QAbstractItemView& list = *box->view();
      list.setMinimumWidth(list.sizeHintForColumn(0) + 2 * list.frameWidth());
      if (box->isEditable())
        SetComboText(*box, rows::Text(row.text));
      else
        box->setCurrentIndex(-1);
    }
    if (auto* button = qobject_cast<QPushButton*>(&control))
      button->setDefault((row.state & layout::kDefaultButton) != 0);
    if (auto* button = qobject_cast<QAbstractButton*>(&control); button != nullptr && (row.state & layout::kChecked) != 0)
      button->setChecked(true);
    if ((row.state & layout::kHidden) != 0) control.hide();
    if ((row.state & layout::kDisabled) != 0) control.setEnabled(false);
    if (auto* label = qobject_cast<QLabel*>(&control); label != nullptr && row.align == layout::Align::kWrap)
      FitHelpText(*label);
  }
}

// Drag surfaces: the background, and the frames and labels that the rows
// mark, where no control lies.
void InstallDragSurfaces(const std::vector<QWidget*>& built, QDialog& dialog) {
  InstallDragSurface(dialog, dialog);
  for (std::size_t k = 0; k < built.size(); ++k)
    if (options::kForm.rows[k].drags) InstallDragSurface(*built[k], dialog);
}

}  // namespace

OptionForm CreateOptionForm(QDialog& dialog) {
  const QFont dialogFont = SetUpDialog(dialog, options::kForm);
  OptionForm form;
  const std::vector<QWidget*> built = CreateControls(form, dialog, dialogFont);
  SetReadingOrder(dialog, options::kForm);
  StackAndOrder(built);
  GroupOptionPairs(form, dialog);
  SetFirstState(built);
  InstallDragSurfaces(built, dialog);
  return form;
}

void SetComboText(QComboBox& box, const QString& text) {
  const int index = box.findText(text, Qt::MatchExactly);
  if (index >= 0) box.setCurrentIndex(index);
  box.setEditText(text);
}
