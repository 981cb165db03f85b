#include "options/OptionForm.h"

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
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "winutil/ButtonFace.h"
#include "winutil/Fonts.h"
#include "winutil/MoveForm.h"
#include "winutil/Twips.h"

namespace {

enum class Kind {
  kButton,  // push button; colour: face
  kFrame,   // frame with a caption; colours: background, caption
  kPanel,   // frame without border or caption; colour: background
  kCheck,   // check box; colours: background, text
  kOption,  // option button; colours: background, text
  kLabel,   // transparent label; colour: text
  kText,    // one-line text box; colour: background
  kCombo,   // drop-down combo with an editable text; colour: background
  kList,    // drop-down list without typing
};

constexpr int kDefault = -1;  // a colour or tab place the control does not set
// Qt cuts line edits at 32767 characters unless told otherwise.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

struct FontChoice {
  const char* family = nullptr;  // nullptr: the dialog's default font
  double pointSize = 0;
  bool bold = false;
};

constexpr FontChoice kDefaultFont{};
constexpr FontChoice kFrameFont{"Times New Roman", 8.25, true};
constexpr FontChoice kOptionFont{"Times New Roman", 8.25, false};
constexpr FontChoice kFieldFont{"Arial", 9.75, false};
constexpr FontChoice kColonFont{"Arial", 9.75, true};
constexpr FontChoice kAmPmFont{"Arial", 8.25, false};
constexpr FontChoice kZoneCaptionFont{"Arial", 8.25, true};

using F = OptionForm;  // short, for the rows of the layout

// Where the form keeps a control: a pointer member, or one element of an
// array member.
struct Slot {
  void (*keep)(OptionForm& form, QWidget& control) = nullptr;
  QWidget* (*get)(const OptionForm& form) = nullptr;  // nullptr: the dialog itself
};

template <auto member, int index, class Form>
auto& Place(Form& form) {
  if constexpr (index < 0)
    return form.*member;
  else
    return (form.*member)[index];
}

template <auto member, int index = -1>
constexpr Slot In{[](OptionForm& form, QWidget& control) {
                    auto& place = Place<member, index>(form);
                    place = qobject_cast<std::remove_reference_t<decltype(place)>>(&control);
                    Q_ASSERT(place != nullptr);
                  },
                  [](const OptionForm& form) -> QWidget* { return Place<member, index>(form); }};

constexpr Slot kDialog{};

struct ControlRow {
  const char* name;
  Slot slot;     // where the form keeps it
  Kind kind;
  Slot parent;   // kDialog: the dialog itself
  int left, top, width, height;  // twips, within the parent
  const char* text;
  int background;  // #RRGGBB (the face of a button), or kDefault
  int foreground;  // #RRGGBB of text or caption, or kDefault
  FontChoice font;
  Qt::Alignment align;
  int maxLength;  // 0: no limit
  int tab;        // place in the focus order, kDefault for controls that take no focus
  // What a screen reader calls the control; nullptr where its own text says it.
  const char* what = nullptr;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;

const char* const kHelpText =
    "This message will appear under the date and time in the main screen to explain the "
    "counter.    Ex. \"... days until AP Physics exam.\"";

// Within each container, the control listed first lies above those after it.
// Every container is listed before the controls it holds.
const ControlRow kLayout[] = {
    // The dialog's own controls.
    {"cmdDone", In<&F::cmdDone>, Kind::kButton, kDialog, 1320, 3000, 1215, 375, "&Done", 0x80FFFF, kDefault, kDefaultFont, kCentre, 0, 10},
    {"fraMsg", In<&F::fraMsg>, Kind::kFrame, kDialog, 240, 1080, 5775, 1335, "Enter Your Message Here:", 0xFF0000, 0xFFFFFF, kDefaultFont, kLeft, 0, kDefault},
    {"chkYear", In<&F::chkYear>, Kind::kCheck, kDialog, 120, 3000, 1215, 255, "Show Year", 0x000000, 0x80FF80, kDefaultFont, kLeft, 0, 37},
    {"fraTimeZone", In<&F::fraTimeZone>, Kind::kPanel, kDialog, 2640, 2640, 3495, 735, "", 0x000000, kDefault, kDefaultFont, kLeft, 0, kDefault, "Time zones"},
    {"chkTimeZone", In<&F::chkTimeZone>, Kind::kCheck, kDialog, 120, 2640, 2775, 255, "Enable World Time Correction", 0x000000, 0x80FF80, kDefaultFont, kLeft, 0, 29},
    {"fraSource", In<&F::fraSource>, Kind::kFrame, kDialog, 120, 240, 2895, 2295, "Source Time", 0x000000, 0xFFFF00, kFrameFont, kLeft, 0, kDefault},
    {"fraTarget", In<&F::fraTarget>, Kind::kFrame, kDialog, 3240, 240, 2895, 2295, "Target Time", 0x000000, 0xFFFF00, kFrameFont, kLeft, 0, kDefault},

    // The message editor.
    {"cmdCloseMsg", In<&F::cmdCloseMsg>, Kind::kButton, In<&F::fraMsg>, 4800, 240, 855, 375, "&Close", 0xFF0000, kDefault, kDefaultFont, kCentre, 0, 43, "Close message editor"},
    {"txtMsg", In<&F::txtMsg>, Kind::kText, In<&F::fraMsg>, 120, 240, 4575, 375, "", kDefault, kDefault, kDefaultFont, kLeft, 0, 41, "Message"},
    {"lblMsghelp", In<&F::lblMsghelp>, Kind::kLabel, In<&F::fraMsg>, 120, 720, 4935, 495, kHelpText, kDefault, 0xFFFFFF, kDefaultFont, kTopLeft, 0, kDefault},

    // The zone panel: row 0 the source zone, row 1 the target zone.
    {"cmbTimeZone_1", In<&F::cmbTimeZone, 1>, Kind::kList, In<&F::fraTimeZone>, 1680, 360, 1815, 315, "", kDefault, kDefault, kDefaultFont, kLeft, 0, 33, "Target time zone"},
    {"cmbTimeZone_0", In<&F::cmbTimeZone, 0>, Kind::kList, In<&F::fraTimeZone>, 1680, 0, 1815, 315, "", kDefault, kDefault, kDefaultFont, kLeft, 0, 31, "Source time zone"},
    {"lblZone_3", In<&F::lblZone, 3>, Kind::kLabel, In<&F::fraTimeZone>, 0, 360, 615, 255, "Target:", kDefault, 0xFFFF00, kZoneCaptionFont, kLeft, 0, kDefault},
    {"lblZone_2", In<&F::lblZone, 2>, Kind::kLabel, In<&F::fraTimeZone>, 0, 0, 615, 255, "Source:", kDefault, 0xFFFF00, kZoneCaptionFont, kLeft, 0, kDefault},
    {"lblZone_1", In<&F::lblZone, 1>, Kind::kLabel, In<&F::fraTimeZone>, 600, 360, 975, 255, "GMT +00:00", kDefault, 0xFF8000, kDefaultFont, kRight, 0, kDefault, "Target offset from GMT"},
    {"lblZone_0", In<&F::lblZone, 0>, Kind::kLabel, In<&F::fraTimeZone>, 600, 0, 975, 255, "GMT +00:00", kDefault, 0xFF8000, kDefaultFont, kRight, 0, kDefault, "Source offset from GMT"},

    // The source side.
    {"optTgtNow_0", In<&F::optTgtNow, 0>, Kind::kOption, In<&F::fraSource>, 120, 240, 2655, 255, "Use Current Time", 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 0, "Source current time"},
    {"optTgtSpc_0", In<&F::optTgtSpc, 0>, Kind::kOption, In<&F::fraSource>, 120, 480, 1695, 255, "Specific Time", 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 1, "Source specific time"},
    {"fraSpc_0", In<&F::fraSpc, 0>, Kind::kPanel, In<&F::fraSource>, 120, 960, 2655, 1215, "", 0x000000, kDefault, kDefaultFont, kLeft, 0, kDefault, "Source date and time"},
    {"cmdMsg_0", In<&F::cmdMsg, 0>, Kind::kButton, In<&F::fraSource>, 360, 1200, 2175, 375, "Click to Enter Message", kDefault, kDefault, kDefaultFont, kCentre, 0, 39, "Source side: enter message"},

    // The target side.
    {"optTgtNow_1", In<&F::optTgtNow, 1>, Kind::kOption, In<&F::fraTarget>, 120, 240, 1695, 255, "Use Current Time", 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 11, "Target current time"},
    {"optTgtSpc_1", In<&F::optTgtSpc, 1>, Kind::kOption, In<&F::fraTarget>, 120, 480, 1695, 255, "Specific Time", 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 12, "Target specific time"},
    {"fraSpc_1", In<&F::fraSpc, 1>, Kind::kPanel, In<&F::fraTarget>, 120, 840, 2655, 1215, "", 0x000000, kDefault, kDefaultFont, kLeft, 0, kDefault, "Target date and time"},
    {"cmdMsg_1", In<&F::cmdMsg, 1>, Kind::kButton, In<&F::fraTarget>, 360, 1200, 2175, 375, "Click to Enter Message", kDefault, kDefault, kDefaultFont, kCentre, 0, 38, "Target side: enter message"},

    // The source side's specific-time panel.
    {"txtYear_0", In<&F::txtYear, 0>, Kind::kText, In<&F::fraSpc, 0>, 240, 120, 585, 360, "1981", 0xFFC080, kDefault, kFieldFont, kRight, 4, 2, "Source year"},
    {"cmbMonth_0", In<&F::cmbMonth, 0>, Kind::kCombo, In<&F::fraSpc, 0>, 960, 120, 735, 315, "12", 0xFFFF80, kDefault, kDefaultFont, kLeft, 0, 3, "Source month"},
    {"cmbDay_0", In<&F::cmbDay, 0>, Kind::kCombo, In<&F::fraSpc, 0>, 1800, 120, 735, 315, "28", 0x80FF80, kDefault, kDefaultFont, kLeft, 0, 4, "Source day"},
    {"optAM_0", In<&F::optAM, 0>, Kind::kOption, In<&F::fraSpc, 0>, 240, 600, 615, 255, "AM", 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 5, "Source AM"},
    {"optPM_0", In<&F::optPM, 0>, Kind::kOption, In<&F::fraSpc, 0>, 240, 840, 615, 255, "PM", 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 6, "Source PM"},
    {"txtHour_0", In<&F::txtHour, 0>, Kind::kText, In<&F::fraSpc, 0>, 960, 675, 375, 375, "12", 0x80FFFF, kDefault, kFieldFont, kRight, 2, 7, "Source hour"},
    {"lblColon_0", In<&F::lblColon, 0>, Kind::kLabel, In<&F::fraSpc, 0>, 1320, 675, 255, 375, ":", kDefault, 0x80FF80, kColonFont, kCentre, 0, kDefault},
    {"txtMin_0", In<&F::txtMin, 0>, Kind::kText, In<&F::fraSpc, 0>, 1560, 675, 375, 375, "00", 0x8080FF, kDefault, kFieldFont, kRight, 2, 8, "Source minute"},
    {"lblColon_1", In<&F::lblColon, 1>, Kind::kLabel, In<&F::fraSpc, 0>, 1920, 675, 255, 375, ":", kDefault, 0x80FF80, kColonFont, kCentre, 0, kDefault},
    {"txtSec_0", In<&F::txtSec, 0>, Kind::kText, In<&F::fraSpc, 0>, 2160, 675, 375, 375, "00", 0xFF80FF, kDefault, kFieldFont, kRight, 2, 9, "Source second"},

    // The target side's specific-time panel.
    {"txtYear_1", In<&F::txtYear, 1>, Kind::kText, In<&F::fraSpc, 1>, 240, 120, 585, 360, "2000", 0xFFE0C0, kDefault, kFieldFont, kRight, 4, 13, "Target year"},
    {"cmbMonth_1", In<&F::cmbMonth, 1>, Kind::kCombo, In<&F::fraSpc, 1>, 960, 120, 735, 315, "6", 0xFFFFC0, kDefault, kDefaultFont, kLeft, 0, 14, "Target month"},
    {"cmbDay_1", In<&F::cmbDay, 1>, Kind::kCombo, In<&F::fraSpc, 1>, 1800, 120, 735, 315, "20", 0xC0FFC0, kDefault, kDefaultFont, kLeft, 0, 15, "Target day"},
    {"optAM_1", In<&F::optAM, 1>, Kind::kOption, In<&F::fraSpc, 1>, 240, 600, 615, 255, "AM", 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 16, "Target AM"},
    {"optPM_1", In<&F::optPM, 1>, Kind::kOption, In<&F::fraSpc, 1>, 240, 840, 615, 255, "PM", 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 17, "Target PM"},
    {"txtHour_1", In<&F::txtHour, 1>, Kind::kText, In<&F::fraSpc, 1>, 960, 720, 375, 375, "12", 0xC0FFFF, kDefault, kFieldFont, kRight, 2, 18, "Target hour"},
    {"lblColon_2", In<&F::lblColon, 2>, Kind::kLabel, In<&F::fraSpc, 1>, 1320, 720, 255, 375, ":", kDefault, 0x80FF80, kColonFont, kCentre, 0, kDefault},
    {"txtMin_1", In<&F::txtMin, 1>, Kind::kText, In<&F::fraSpc, 1>, 1560, 720, 375, 375, "00", 0xC0C0FF, kDefault, kFieldFont, kRight, 2, 19, "Target minute"},
    {"lblColon_3", In<&F::lblColon, 3>, Kind::kLabel, In<&F::fraSpc, 1>, 1920, 720, 255, 375, ":", kDefault, 0x80FF80, kColonFont, kCentre, 0, kDefault},
    {"txtSec_1", In<&F::txtSec, 1>, Kind::kText, In<&F::fraSpc, 1>, 2160, 720, 375, 375, "00", 0xFFC0FF, kDefault, kFieldFont, kRight, 2, 20, "Target second"},
};

// The zone lists' entries; only the first six characters are ever used.
const char* const kZones[] = {
    "-12:00", "-11:00", "-10:00 (Hawaii)", "-09:00 (Alaska)", "-08:00 (Pacific US)",
    "-07:00 (Mountain Time)", "-06:00 (Central US)", "-05:00 (Eastern US)",
    "-04:00 (Santiago)", "-03:00", "-02:00", "-01:00", "+00:00 (GMT)", "+01:00 (Rome)",
    "+02:00 (Jerusalem)", "+03:00 (Baghdad)", "+04:00", "+05:00", "+06:00", "+07:00",
    "+08:00 (Taipei)", "+09:00 (Seoul)", "+10:00 (Sydney)", "+11:00", "+12:00"};

constexpr int kMonthEntries = 12;
constexpr int kDayEntries = 31;

QColor Rgb(int rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// A font whose every attribute counts as set, so that a control keeps it
// instead of taking its frame's caption font.
QFont ExplicitFont(const FontChoice& row, const QFont& dialogFont) {
  QFont font = row.family == nullptr ? dialogFont
                                      : NamedFont(QString::fromLatin1(row.family), row.pointSize, row.bold);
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

QWidget* CreateControl(const ControlRow& row, QWidget& parent) {
  const QString text = QString::fromUtf8(row.text);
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
    case Kind::kCheck:
      return new WholeAreaButton<QCheckBox>(text, &parent);
    case Kind::kOption:
      return new WholeAreaButton<QRadioButton>(text, &parent);
    case Kind::kLabel: {
      auto* label = new QLabel(text, &parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(row.align);
      label->setWordWrap(row.align == kTopLeft);
      return label;
    }
    case Kind::kText: {
      auto* box = new QLineEdit(text, &parent);
      box->setAlignment(row.align);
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
  return nullptr;
}

void ApplyColours(QWidget& control, const ControlRow& row) {
  QPalette palette = control.palette();
  if (row.background != kDefault) {
    switch (row.kind) {
      case Kind::kButton:
        SetButtonFace(static_cast<QPushButton&>(control), Rgb(row.background));
        palette = control.palette();
        break;
      case Kind::kText:
      case Kind::kCombo:
        // The classic black text on the box's own face, whatever the
        // desktop's colours.
        palette.setColor(QPalette::Base, Rgb(row.background));
        palette.setColor(QPalette::Text, Qt::black);
        break;
      case Kind::kCheck:
      case Kind::kOption:
        // These paint with the button roles; a frame sets only the window
        // roles, so that the buttons and lists it holds keep their faces.
        palette.setColor(QPalette::Button, Rgb(row.background));
        [[fallthrough]];
      default:
        palette.setColor(QPalette::Window, Rgb(row.background));
        control.setAutoFillBackground(true);
        break;
    }
  }
  if (row.foreground != kDefault) {
    palette.setColor(QPalette::WindowText, Rgb(row.foreground));
    if (row.kind == Kind::kCheck || row.kind == Kind::kOption)
      palette.setColor(QPalette::ButtonText, Rgb(row.foreground));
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

bool TakesFocus(Kind kind) {
  return kind != Kind::kFrame && kind != Kind::kPanel && kind != Kind::kLabel;
}

// The dialog's size and black face, and the old dialog font (or its metric
// match), at the size the layout is drawn for.
QFont SetUpDialog(QDialog& dialog) {
  static const bool namedComboBoxes = (QAccessible::installFactory(NamedComboBoxes), true);
  Q_UNUSED(namedComboBoxes);
  dialog.setFixedSize(twips::Size(6255, 3510));
  QPalette palette = dialog.palette();
  palette.setColor(QPalette::Window, Qt::black);
  dialog.setPalette(palette);
  dialog.setAutoFillBackground(true);
  const QFont dialogFont = NamedFont(QStringLiteral("MS Sans Serif"), 8.25);
  dialog.setFont(dialogFont);
  return dialogFont;
}

// Builds the control of every row, in the order of the layout.
std::vector<QWidget*> CreateControls(OptionForm& form, QDialog& dialog, const QFont& dialogFont) {
  std::vector<QWidget*> built;
  for (const ControlRow& row : kLayout) {
    QWidget* parent = row.parent.get == nullptr ? &dialog : row.parent.get(form);
    QWidget* control = CreateControl(row, *parent);
    control->setObjectName(QLatin1String(row.name));
    control->setGeometry(twips::Rect(row.left, row.top, row.width, row.height));
    control->setFont(ExplicitFont(row.font, dialogFont));
    if (row.what != nullptr) control->setAccessibleName(QString::fromUtf8(row.what));
    ApplyColours(*control, row);
    if (TakesFocus(row.kind)) {
      // A press on a control's blank part is the control's, never a drag.
      control->setAttribute(Qt::WA_NoMousePropagation);
    } else {
      control->setFocusPolicy(Qt::NoFocus);
    }
    row.slot.keep(form, *control);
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
    if (TakesFocus(kLayout[k].kind)) focusOrder.emplace_back(kLayout[k].tab, built[k]);
  std::sort(focusOrder.begin(), focusOrder.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = 1; k < focusOrder.size(); ++k)
    QWidget::setTabOrder(focusOrder[k - 1].second, focusOrder[k].second);
}

// Qt's automatic grouping would join a side's time choice with its AM and
// PM buttons, which lie in a frame inside the same side frame.
void GroupOptionPairs(OptionForm& form, QDialog& dialog) {
  for (int i = 0; i < 2; ++i) {
    form.optionPairs[i] = new QButtonGroup(&dialog);
    form.optionPairs[i]->addButton(form.optTgtNow[i]);
    form.optionPairs[i]->addButton(form.optTgtSpc[i]);
    form.optionPairs[2 + i] = new QButtonGroup(&dialog);
    form.optionPairs[2 + i]->addButton(form.optAM[i]);
    form.optionPairs[2 + i]->addButton(form.optPM[i]);
  }
}

// The help text wraps inside its two lines' height; where the platform's
// face is wider than the one the layout was drawn for, a smaller size fits.
void FitHelpText(QLabel& label) {
  for (QFont help = label.font(); help.pointSizeF() > 6.5;) {
    const QRect needed = QFontMetrics(help).boundingRect(
        QRect(QPoint(0, 0), label.size()), Qt::TextWordWrap | Qt::AlignLeft, label.text());
    if (needed.height() <= label.height()) {
      label.setFont(help);
      break;
    }
    help.setPointSizeF(help.pointSizeF() - 0.25);
  }
}

// The state the dialog is designed in, before the settings fill it.
void SetDesignState(const OptionForm& form, const std::vector<QWidget*>& built) {
  form.cmdDone->setDefault(true);
  form.fraMsg->hide();
  form.fraMsg->setEnabled(false);
  for (int i = 0; i < 2; ++i) {
    for (int h = -12; h <= 12; ++h) form.cmbTimeZone[i]->addItem(QLatin1String(kZones[h + 12]), h);
    form.cmbTimeZone[i]->setCurrentIndex(-1);
    for (int m = 1; m <= kMonthEntries; ++m) form.cmbMonth[i]->addItem(QString::number(m), m);
    for (int d = 1; d <= kDayEntries; ++d) form.cmbDay[i]->addItem(QString::number(d), d);
    form.optTgtNow[i]->setChecked(true);
    form.optAM[i]->setChecked(true);
  }
  for (std::size_t k = 0; k < built.size(); ++k)
    if (kLayout[k].kind == Kind::kCombo)
      SetComboText(*qobject_cast<QComboBox*>(built[k]), QString::fromLatin1(kLayout[k].text));
}

// Drag surfaces: the background, the frames where no control lies, and
// the labels that only show text.
void InstallDragSurfaces(const OptionForm& form, QDialog& dialog) {
  InstallDragSurface(dialog, dialog);
  for (QWidget* surface : std::initializer_list<QWidget*>{
           form.fraMsg, form.fraSource, form.fraSpc[0], form.fraSpc[1], form.fraTarget,
           form.fraTimeZone, form.lblMsghelp})
    InstallDragSurface(*surface, dialog);
  for (int k = 0; k < 4; ++k) {
    InstallDragSurface(*form.lblColon[k], dialog);
    InstallDragSurface(*form.lblZone[k], dialog);
  }
}

}  // namespace

OptionForm CreateOptionForm(QDialog& dialog) {
  const QFont dialogFont = SetUpDialog(dialog);
  OptionForm form;
  const std::vector<QWidget*> built = CreateControls(form, dialog, dialogFont);
  StackAndOrder(built);
  GroupOptionPairs(form, dialog);
  FitHelpText(*form.lblMsghelp);
  SetDesignState(form, built);
  InstallDragSurfaces(form, dialog);
  return form;
}

void SetComboText(QComboBox& box, const QString& text) {
  const int index = box.findText(text, Qt::MatchExactly);
  if (index >= 0) box.setCurrentIndex(index);
  box.setEditText(text);
}
