#include "options/frmOption.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <vector>

#include "options/FieldRules.h"
#include "settings/Registry.h"
#include "time/TimeProcessor.h"
#include "winutil/ButtonFace.h"
#include "winutil/Fonts.h"
#include "winutil/MoveForm.h"
#include "winutil/TopMostWindow.h"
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

struct ControlRow {
  const char* name;
  Kind kind;
  const char* parent;  // nullptr: the dialog itself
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
    {"cmdDone", Kind::kButton, nullptr, 1320, 3000, 1215, 375, "&Done", 0x80FFFF, kDefault, kDefaultFont, kCentre, 0, 10},
    {"fraMsg", Kind::kFrame, nullptr, 240, 1080, 5775, 1335, "Enter Your Message Here:", 0xFF0000, 0xFFFFFF, kDefaultFont, kLeft, 0, kDefault},
    {"chkYear", Kind::kCheck, nullptr, 120, 3000, 1215, 255, "Show Year", 0x000000, 0x80FF80, kDefaultFont, kLeft, 0, 37},
    {"fraTimeZone", Kind::kPanel, nullptr, 2640, 2640, 3495, 735, "", 0x000000, kDefault, kDefaultFont, kLeft, 0, kDefault, "Time zones"},
    {"chkTimeZone", Kind::kCheck, nullptr, 120, 2640, 2775, 255, "Enable World Time Correction", 0x000000, 0x80FF80, kDefaultFont, kLeft, 0, 29},
    {"fraSource", Kind::kFrame, nullptr, 120, 240, 2895, 2295, "Source Time", 0x000000, 0xFFFF00, kFrameFont, kLeft, 0, kDefault},
    {"fraTarget", Kind::kFrame, nullptr, 3240, 240, 2895, 2295, "Target Time", 0x000000, 0xFFFF00, kFrameFont, kLeft, 0, kDefault},

    // The message editor.
    {"cmdCloseMsg", Kind::kButton, "fraMsg", 4800, 240, 855, 375, "&Close", 0xFF0000, kDefault, kDefaultFont, kCentre, 0, 43, "Close message editor"},
    {"txtMsg", Kind::kText, "fraMsg", 120, 240, 4575, 375, "", kDefault, kDefault, kDefaultFont, kLeft, 0, 41, "Message"},
    {"lblMsghelp", Kind::kLabel, "fraMsg", 120, 720, 4935, 495, kHelpText, kDefault, 0xFFFFFF, kDefaultFont, kTopLeft, 0, kDefault},

    // The zone panel: row 0 the source zone, row 1 the target zone.
    {"cmbTimeZone_1", Kind::kList, "fraTimeZone", 1680, 360, 1815, 315, "", kDefault, kDefault, kDefaultFont, kLeft, 0, 33, "Target time zone"},
    {"cmbTimeZone_0", Kind::kList, "fraTimeZone", 1680, 0, 1815, 315, "", kDefault, kDefault, kDefaultFont, kLeft, 0, 31, "Source time zone"},
    {"lblZone_3", Kind::kLabel, "fraTimeZone", 0, 360, 615, 255, "Target:", kDefault, 0xFFFF00, kZoneCaptionFont, kLeft, 0, kDefault},
    {"lblZone_2", Kind::kLabel, "fraTimeZone", 0, 0, 615, 255, "Source:", kDefault, 0xFFFF00, kZoneCaptionFont, kLeft, 0, kDefault},
    {"lblZone_1", Kind::kLabel, "fraTimeZone", 600, 360, 975, 255, "GMT +00:00", kDefault, 0xFF8000, kDefaultFont, kRight, 0, kDefault, "Target offset from GMT"},
    {"lblZone_0", Kind::kLabel, "fraTimeZone", 600, 0, 975, 255, "GMT +00:00", kDefault, 0xFF8000, kDefaultFont, kRight, 0, kDefault, "Source offset from GMT"},

    // The source side.
    {"optTgtNow_0", Kind::kOption, "fraSource", 120, 240, 2655, 255, "Use Current Time", 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 0, "Source current time"},
    {"optTgtSpc_0", Kind::kOption, "fraSource", 120, 480, 1695, 255, "Specific Time", 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 1, "Source specific time"},
    {"fraSpc_0", Kind::kPanel, "fraSource", 120, 960, 2655, 1215, "", 0x000000, kDefault, kDefaultFont, kLeft, 0, kDefault, "Source date and time"},
    {"cmdMsg_0", Kind::kButton, "fraSource", 360, 1200, 2175, 375, "Click to Enter Message", kDefault, kDefault, kDefaultFont, kCentre, 0, 39, "Source side: enter message"},

    // The target side.
    {"optTgtNow_1", Kind::kOption, "fraTarget", 120, 240, 1695, 255, "Use Current Time", 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 11, "Target current time"},
    {"optTgtSpc_1", Kind::kOption, "fraTarget", 120, 480, 1695, 255, "Specific Time", 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 12, "Target specific time"},
    {"fraSpc_1", Kind::kPanel, "fraTarget", 120, 840, 2655, 1215, "", 0x000000, kDefault, kDefaultFont, kLeft, 0, kDefault, "Target date and time"},
    {"cmdMsg_1", Kind::kButton, "fraTarget", 360, 1200, 2175, 375, "Click to Enter Message", kDefault, kDefault, kDefaultFont, kCentre, 0, 38, "Target side: enter message"},

    // The source side's specific-time panel.
    {"txtYear_0", Kind::kText, "fraSpc_0", 240, 120, 585, 360, "1981", 0xFFC080, kDefault, kFieldFont, kRight, 4, 2, "Source year"},
    {"cmbMonth_0", Kind::kCombo, "fraSpc_0", 960, 120, 735, 315, "12", 0xFFFF80, kDefault, kDefaultFont, kLeft, 0, 3, "Source month"},
    {"cmbDay_0", Kind::kCombo, "fraSpc_0", 1800, 120, 735, 315, "28", 0x80FF80, kDefault, kDefaultFont, kLeft, 0, 4, "Source day"},
    {"optAM_0", Kind::kOption, "fraSpc_0", 240, 600, 615, 255, "AM", 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 5, "Source AM"},
    {"optPM_0", Kind::kOption, "fraSpc_0", 240, 840, 615, 255, "PM", 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 6, "Source PM"},
    {"txtHour_0", Kind::kText, "fraSpc_0", 960, 675, 375, 375, "12", 0x80FFFF, kDefault, kFieldFont, kRight, 2, 7, "Source hour"},
    {"lblColon_0", Kind::kLabel, "fraSpc_0", 1320, 675, 255, 375, ":", kDefault, 0x80FF80, kColonFont, kCentre, 0, kDefault},
    {"txtMin_0", Kind::kText, "fraSpc_0", 1560, 675, 375, 375, "00", 0x8080FF, kDefault, kFieldFont, kRight, 2, 8, "Source minute"},
    {"lblColon_1", Kind::kLabel, "fraSpc_0", 1920, 675, 255, 375, ":", kDefault, 0x80FF80, kColonFont, kCentre, 0, kDefault},
    {"txtSec_0", Kind::kText, "fraSpc_0", 2160, 675, 375, 375, "00", 0xFF80FF, kDefault, kFieldFont, kRight, 2, 9, "Source second"},

    // The target side's specific-time panel.
    {"txtYear_1", Kind::kText, "fraSpc_1", 240, 120, 585, 360, "2000", 0xFFE0C0, kDefault, kFieldFont, kRight, 4, 13, "Target year"},
    {"cmbMonth_1", Kind::kCombo, "fraSpc_1", 960, 120, 735, 315, "6", 0xFFFFC0, kDefault, kDefaultFont, kLeft, 0, 14, "Target month"},
    {"cmbDay_1", Kind::kCombo, "fraSpc_1", 1800, 120, 735, 315, "20", 0xC0FFC0, kDefault, kDefaultFont, kLeft, 0, 15, "Target day"},
    {"optAM_1", Kind::kOption, "fraSpc_1", 240, 600, 615, 255, "AM", 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 16, "Target AM"},
    {"optPM_1", Kind::kOption, "fraSpc_1", 240, 840, 615, 255, "PM", 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 17, "Target PM"},
    {"txtHour_1", Kind::kText, "fraSpc_1", 960, 720, 375, 375, "12", 0xC0FFFF, kDefault, kFieldFont, kRight, 2, 18, "Target hour"},
    {"lblColon_2", Kind::kLabel, "fraSpc_1", 1320, 720, 255, 375, ":", kDefault, 0x80FF80, kColonFont, kCentre, 0, kDefault},
    {"txtMin_1", Kind::kText, "fraSpc_1", 1560, 720, 375, 375, "00", 0xC0C0FF, kDefault, kFieldFont, kRight, 2, 19, "Target minute"},
    {"lblColon_3", Kind::kLabel, "fraSpc_1", 1920, 720, 255, 375, ":", kDefault, 0x80FF80, kColonFont, kCentre, 0, kDefault},
    {"txtSec_1", Kind::kText, "fraSpc_1", 2160, 720, 375, 375, "00", 0xFFC0FF, kDefault, kFieldFont, kRight, 2, 20, "Target second"},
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

// Sets a combo box's text, selecting the entry that reads exactly the same
// if there is one.
void SetComboText(QComboBox& box, const QString& text) {
  const int index = box.findText(text, Qt::MatchExactly);
  if (index >= 0) box.setCurrentIndex(index);
  box.setEditText(text);
}

// True when a widget stacked above the control, or above one of the frames
// that hold it, hides the whole control from sight and from the mouse.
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

bool IsSwitchOfWindowOrPopup(Qt::FocusReason reason) {
  return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

// True when the focus that a control is losing goes to another control of
// the same dialog: not to a drop-down list, a message box or another program.
bool LeavesForAControlOf(const QWidget& dialog, Qt::FocusReason reason) {
  if (IsSwitchOfWindowOrPopup(reason)) return false;
  const QWidget* next = QApplication::focusWidget();  // already the new focus here
  return next != nullptr && next->window() == &dialog;
}

}  // namespace

frmOption::frmOption(QWidget& main, CounterSettings& settings, QLabel& message)
    : QDialog(&main, Qt::Dialog | Qt::FramelessWindowHint),
      main_(main),
      settings_(settings),
      message_(message) {
  setObjectName(QStringLiteral("frmOption"));
  static const bool namedComboBoxes = (QAccessible::installFactory(NamedComboBoxes), true);
  Q_UNUSED(namedComboBoxes);
  setWindowTitle(QStringLiteral("Options"));
  setModal(true);
  setFixedSize(twips::Size(6255, 3510));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);

  CreateControls();
  ConnectHandlers();
  Opening();
}

frmOption::~frmOption() { Closing(); }

void frmOption::CreateControls() {
  // The old dialog face (or its metric match), at the size the layout is drawn for.
  const QFont dialogFont = NamedFont(QStringLiteral("MS Sans Serif"), 8.25);
  setFont(dialogFont);
  QHash<QString, QWidget*> byName;
  std::vector<std::pair<int, QWidget*>> focusOrder;

  for (const ControlRow& row : kLayout) {
    QWidget& parent = row.parent == nullptr ? *this : *byName.value(QLatin1String(row.parent));
    QWidget* control = CreateControl(row, parent);
    const QString name = QLatin1String(row.name);
    control->setObjectName(name);
    control->setGeometry(twips::Rect(row.left, row.top, row.width, row.height));
    control->setFont(ExplicitFont(row.font, dialogFont));
    if (row.what != nullptr) control->setAccessibleName(QString::fromUtf8(row.what));
    ApplyColours(*control, row);
    if (TakesFocus(row.kind)) {
      focusOrder.emplace_back(row.tab, control);
      // A press on a control's blank part is the control's, never a drag.
      control->setAttribute(Qt::WA_NoMousePropagation);
    } else {
      control->setFocusPolicy(Qt::NoFocus);
    }
    byName.insert(name, control);
  }
  // Raising from the last listed to the first leaves the first on top.
  for (auto it = std::rbegin(kLayout); it != std::rend(kLayout); ++it)
    byName.value(QLatin1String(it->name))->raise();

  std::sort(focusOrder.begin(), focusOrder.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = 1; k < focusOrder.size(); ++k)
    QWidget::setTabOrder(focusOrder[k - 1].second, focusOrder[k].second);

  auto get = [&byName](const char* name) { return byName.value(QLatin1String(name)); };
  auto indexed = [&byName](const char* stem, int index) {
    return byName.value(QLatin1String(stem) + QLatin1Char('_') + QString::number(index));
  };
  cmdDone = qobject_cast<QPushButton*>(get("cmdDone"));
  fraMsg = qobject_cast<QGroupBox*>(get("fraMsg"));
  cmdCloseMsg = qobject_cast<QPushButton*>(get("cmdCloseMsg"));
  txtMsg = qobject_cast<QLineEdit*>(get("txtMsg"));
  lblMsghelp = qobject_cast<QLabel*>(get("lblMsghelp"));
  chkYear = qobject_cast<QCheckBox*>(get("chkYear"));
  fraTimeZone = qobject_cast<QFrame*>(get("fraTimeZone"));
  chkTimeZone = qobject_cast<QCheckBox*>(get("chkTimeZone"));
  fraSource = qobject_cast<QGroupBox*>(get("fraSource"));
  fraTarget = qobject_cast<QGroupBox*>(get("fraTarget"));
  for (int k = 0; k < 4; ++k) {
    lblZone[k] = qobject_cast<QLabel*>(indexed("lblZone", k));
    lblColon[k] = qobject_cast<QLabel*>(indexed("lblColon", k));
  }
  for (int i = 0; i < 2; ++i) {
    cmbTimeZone[i] = qobject_cast<QComboBox*>(indexed("cmbTimeZone", i));
    optTgtNow[i] = qobject_cast<QRadioButton*>(indexed("optTgtNow", i));
    optTgtSpc[i] = qobject_cast<QRadioButton*>(indexed("optTgtSpc", i));
    fraSpc[i] = qobject_cast<QFrame*>(indexed("fraSpc", i));
    cmdMsg[i] = qobject_cast<QPushButton*>(indexed("cmdMsg", i));
    txtYear[i] = qobject_cast<QLineEdit*>(indexed("txtYear", i));
    cmbMonth[i] = qobject_cast<QComboBox*>(indexed("cmbMonth", i));
    cmbDay[i] = qobject_cast<QComboBox*>(indexed("cmbDay", i));
    optAM[i] = qobject_cast<QRadioButton*>(indexed("optAM", i));
    optPM[i] = qobject_cast<QRadioButton*>(indexed("optPM", i));
    txtHour[i] = qobject_cast<QLineEdit*>(indexed("txtHour", i));
    txtMin[i] = qobject_cast<QLineEdit*>(indexed("txtMin", i));
    txtSec[i] = qobject_cast<QLineEdit*>(indexed("txtSec", i));
  }

  // Each pair of option buttons is a group of its own: Qt's automatic
  // grouping would join a side's time choice with its AM and PM buttons,
  // which lie in a frame inside the same side frame.
  for (int i = 0; i < 2; ++i) {
    optionPairs_[i] = new QButtonGroup(this);
    optionPairs_[i]->addButton(optTgtNow[i]);
    optionPairs_[i]->addButton(optTgtSpc[i]);
    optionPairs_[2 + i] = new QButtonGroup(this);
    optionPairs_[2 + i]->addButton(optAM[i]);
    optionPairs_[2 + i]->addButton(optPM[i]);
  }

  // The help text wraps inside its two lines' height; where the platform's
  // face is wider than the one the layout was drawn for, a smaller size fits.
  for (QFont help = lblMsghelp->font(); help.pointSizeF() > 6.5;) {
    const QRect needed = QFontMetrics(help).boundingRect(
        QRect(QPoint(0, 0), lblMsghelp->size()), Qt::TextWordWrap | Qt::AlignLeft, lblMsghelp->text());
    if (needed.height() <= lblMsghelp->height()) {
      lblMsghelp->setFont(help);
      break;
    }
    help.setPointSizeF(help.pointSizeF() - 0.25);
  }

  // Design state.
  cmdDone->setDefault(true);
  fraMsg->hide();
  fraMsg->setEnabled(false);
  for (int i = 0; i < 2; ++i) {
    for (int h = -12; h <= 12; ++h) cmbTimeZone[i]->addItem(QLatin1String(kZones[h + 12]), h);
    cmbTimeZone[i]->setCurrentIndex(-1);
    for (int m = 1; m <= kMonthEntries; ++m) cmbMonth[i]->addItem(QString::number(m), m);
    for (int d = 1; d <= kDayEntries; ++d) cmbDay[i]->addItem(QString::number(d), d);
    optTgtNow[i]->setChecked(true);
    optAM[i]->setChecked(true);
  }
  for (const ControlRow& row : kLayout)
    if (row.kind == Kind::kCombo)
      SetComboText(*qobject_cast<QComboBox*>(byName.value(QLatin1String(row.name))),
                   QString::fromLatin1(row.text));

  // Drag surfaces: the background, the frames where no control lies, and
  // the labels that only show text.
  InstallDragSurface(*this, *this);
  for (QWidget* surface : std::initializer_list<QWidget*>{
           fraMsg, fraSource, fraSpc[0], fraSpc[1], fraTarget, fraTimeZone, lblMsghelp})
    InstallDragSurface(*surface, *this);
  for (int k = 0; k < 4; ++k) {
    InstallDragSurface(*lblColon[k], *this);
    InstallDragSurface(*lblZone[k], *this);
  }
}

bool frmOption::IsTabStop(const QWidget& control) const {
  if (&control == this || control.window() != this || control.focusProxy() != nullptr) return false;
  if (!control.isVisibleTo(this) || !control.isEnabled()) return false;
  // A control that a frame covers can be neither seen nor clicked.
  if (IsCovered(control, *this)) return false;
  // Of a pair of option buttons, only the selected one (or, with none
  // selected, the first) is a tab stop, whichever of them had the focus last.
  for (const QButtonGroup* pair : optionPairs_) {
    const QList<QAbstractButton*> buttons = pair->buttons();
    const auto member = std::find(buttons.begin(), buttons.end(), &control);
    if (member == buttons.end()) continue;
    return (*member)->isChecked() || (pair->checkedButton() == nullptr && member == buttons.begin());
  }
  return (control.focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

bool frmOption::focusNextPrevChild(bool next) {
  QWidget* start = focusWidget();
  if (start == nullptr) return QDialog::focusNextPrevChild(next);
  for (QWidget* control = start;;) {
    control = next ? control->nextInFocusChain() : control->previousInFocusChain();
    if (control == start) return false;
    if (IsTabStop(*control)) {
      control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
}

void frmOption::ConnectHandlers() {
  for (int i = 0; i < 2; ++i) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtYear[i], txtHour[i], txtMin[i], txtSec[i], cmbMonth[i], cmbDay[i],
             cmbTimeZone[i], optTgtNow[i], optTgtSpc[i]})
      w->installEventFilter(this);
    connect(cmdMsg[i], &QPushButton::clicked, this, [this, i] { OpenMessageEditor(i); });
  }
  connect(cmdCloseMsg, &QPushButton::clicked, this, [this] { CloseMessageEditor(); });
  connect(chkTimeZone, &QCheckBox::clicked, this, [this] { ZonePanelRule(); });
  connect(chkYear, &QCheckBox::clicked, this, [this] { ShowYearRule(); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { Done(); });
  // Where the desktop lets Enter press buttons (GNOME's convention), Qt's
  // frames with a caption take that key for themselves, although they have
  // no check box to press; Enter from a box inside them must reach Done.
  for (QGroupBox* frame : {fraSource, fraTarget, fraMsg}) frame->installEventFilter(this);
}

void frmOption::Opening() {
  for (int side = 0; side < 2; ++side) {
    const std::string& time = side == 0 ? settings_.theSourceTime : settings_.theTargetTime;
    if (time == "Now") {
      HideSpecificPanel(side);
    } else {
      optTgtSpc[side]->setChecked(true);
      ShowSpecificPanel(side);
      TimeToFields(time, side);
    }
  }
  SetZoneLabel(0, QStringLiteral("GMT ") + QString::fromStdString(settings_.SourceTZ));
  SetZoneLabel(1, QStringLiteral("GMT ") + QString::fromStdString(settings_.TargetTZ));
  chkTimeZone->setChecked(settings_.SourceTZ != settings_.TargetTZ);
  ZonePanelRule();
  chkYear->setChecked(settings_.ifShowYear == 1);
  CenterOverMain(*this, main_);
  PassTopMostToDialog(*this, main_, settings_.onTop);

  // The first focus goes to the source side's selected option button.
  (optTgtSpc[0]->isChecked() ? optTgtSpc[0] : optTgtNow[0])->setFocus(Qt::OtherFocusReason);
}

void frmOption::Closing() {
  // The keep-on-top band goes back exactly once, however the dialog ends.
  if (closed_) return;
  closed_ = true;
  ReturnTopMostToMain(*this, main_, settings_.onTop);
}

void frmOption::reject() {}

void frmOption::done(int result) {
  Closing();
  QDialog::done(result);
}

void frmOption::closeEvent(QCloseEvent* event) {
  if (closed_)
    event->accept();
  else
    event->ignore();
}

void frmOption::TimeToFields(const std::string& time, int side) {
  const fieldrules::SideFields fields = fieldrules::TimeToFields(QString::fromStdString(time));
  txtYear[side]->setText(fields.year);
  SetComboText(*cmbMonth[side], fields.month);
  SetComboText(*cmbDay[side], fields.day);
  (fields.pm ? optPM[side] : optAM[side])->setChecked(true);
  txtHour[side]->setText(fields.hour);
  txtMin[side]->setText(fields.minute);
  txtSec[side]->setText(fields.second);
}

std::string frmOption::FieldsToTime(int side) const {
  const fieldrules::SideFields fields{txtYear[side]->text(), cmbMonth[side]->currentText(),
                                      cmbDay[side]->currentText(), txtHour[side]->text(),
                                      txtMin[side]->text(), txtSec[side]->text(),
                                      optPM[side]->isChecked()};
  return fieldrules::FieldsToTime(fields).toStdString();
}

void frmOption::ShowSpecificPanel(int side) {
  fraSpc[side]->show();
  fraSpc[side]->setEnabled(true);
}

void frmOption::HideSpecificPanel(int side) {
  fraSpc[side]->hide();
  fraSpc[side]->setEnabled(false);
}

bool frmOption::eventFilter(QObject* watched, QEvent* event) {
  if (closed_) return false;
  if (event->type() == QEvent::KeyPress && qobject_cast<QGroupBox*>(watched) != nullptr) {
    event->ignore();  // on to the dialog
    return true;
  }
  switch (event->type()) {
    case QEvent::FocusIn:
      FocusEntered(watched, static_cast<QFocusEvent*>(event)->reason());
      break;
    case QEvent::FocusOut:
      FocusLeft(watched, static_cast<QFocusEvent*>(event)->reason());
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

// Switching windows and opening a drop-down list or a message box do not
// count as the focus entering or leaving a control of the dialog: the rules
// wait until the focus really moves.
void frmOption::FocusEntered(QObject* watched, Qt::FocusReason reason) {
  if (IsSwitchOfWindowOrPopup(reason)) return;
  for (int i = 0; i < 2; ++i) {
    for (QLineEdit* box : {txtYear[i], txtHour[i], txtMin[i], txtSec[i]}) {
      if (watched != box) continue;
      SelectWholeText(*box);
      selectOnRelease_ = reason == Qt::MouseFocusReason ? box : nullptr;
    }
    if (moveFocusQuietly_) continue;
    if (watched == optTgtNow[i]) HideSpecificPanel(i);
    if (watched == optTgtSpc[i]) ShowSpecificPanel(i);
  }
}

void frmOption::FocusLeft(QObject* watched, Qt::FocusReason reason) {
  if (LeavesForAControlOf(*this, reason)) RunLeavingRules(watched);
}

void frmOption::RunLeavingRules(QObject* watched) {
  for (int i = 0; i < 2; ++i) {
    if (watched == txtHour[i]) CheckHour(i);
    if (watched == txtMin[i]) CheckMinute(i);
    if (watched == txtSec[i]) CheckSecond(i);
    if (watched == txtYear[i]) CheckYear(i);
    if (watched == cmbMonth[i]) CheckMonth(i);
    if (watched == cmbDay[i]) CheckDay(i);
    if (watched == cmbTimeZone[i]) ZoneLabelRule(i);
    if (moveFocusQuietly_) continue;
    if (watched == optTgtNow[i]) HideSpecificPanel(i);
    if (watched == optTgtSpc[i]) ShowSpecificPanel(i);
  }
}

void frmOption::SelectWholeText(QLineEdit& box) {
  // After the events that brought the focus, which may still move the caret.
  QTimer::singleShot(0, &box, [&box] { box.selectAll(); });
}

namespace {

fieldrules::ClockFields ReadClock(const QLineEdit& hour, const QLineEdit& minute,
                                  const QLineEdit& second) {
  return {hour.text(), minute.text(), second.text()};
}

void WriteText(QLineEdit& box, const QString& text) {
  if (box.text() != text) box.setText(text);
}

}  // namespace

void frmOption::CheckHour(int side) {
  auto clock = ReadClock(*txtHour[side], *txtMin[side], *txtSec[side]);
  fieldrules::CheckHour(clock);
  WriteText(*txtHour[side], clock.hour);
}

void frmOption::CheckMinute(int side) {
  auto clock = ReadClock(*txtHour[side], *txtMin[side], *txtSec[side]);
  fieldrules::CheckMinute(clock);
  WriteText(*txtHour[side], clock.hour);
  WriteText(*txtMin[side], clock.minute);
}

void frmOption::CheckSecond(int side) {
  auto clock = ReadClock(*txtHour[side], *txtMin[side], *txtSec[side]);
  fieldrules::CheckSecond(clock);
  WriteText(*txtHour[side], clock.hour);
  WriteText(*txtMin[side], clock.minute);
  WriteText(*txtSec[side], clock.second);
}

void frmOption::CheckYear(int side) {
  SetDayCount(side, fieldrules::CheckYear(cmbMonth[side]->currentText(), txtYear[side]->text(),
                                          cmbDay[side]->count()));
}

void frmOption::CheckMonth(int side) {
  const fieldrules::MonthCheck check = fieldrules::CheckMonth(
      cmbMonth[side]->currentText(), txtYear[side]->text(), cmbDay[side]->count());
  if (check.month != cmbMonth[side]->currentText()) SetComboText(*cmbMonth[side], check.month);
  SetDayCount(side, check.dayCount);
}

void frmOption::CheckDay(int side) {
  QComboBox& box = *cmbDay[side];
  if (const auto entry = fieldrules::CheckDay(box.currentText(), box.count())) {
    box.setCurrentIndex(*entry);
    box.setEditText(box.itemText(*entry));
  }
}

void frmOption::SetDayCount(int side, int count) {
  QComboBox& box = *cmbDay[side];
  if (box.count() == count) return;
  // Changing the list may replace the edited text; the typed day stays.
  const QSignalBlocker blocker(box);
  const QString typed = box.currentText();
  while (box.count() > count) box.removeItem(box.count() - 1);
  while (box.count() < count) box.addItem(QString::number(box.count() + 1), box.count() + 1);
  box.setEditText(typed);
}

void frmOption::ZonePanelRule() {
  const bool on = chkTimeZone->isChecked();
  fraTimeZone->setEnabled(on);
  fraTimeZone->setVisible(on);
}

void frmOption::ShowYearRule() { settings_.ifShowYear = chkYear->isChecked() ? 1 : 0; }

void frmOption::ZoneLabelRule(int side) {
  SetZoneLabel(side, fieldrules::ZoneLabel(cmbTimeZone[side]->currentText()));
}

void frmOption::SetZoneLabel(int side, const QString& caption) {
  lblZone[side]->setText(caption);
  // A screen reader names the label by what it is and reads the zone too.
  lblZone[side]->setAccessibleDescription(caption);
}

void frmOption::OpenMessageEditor(int side) {
  messageOpenedBy_ = side;
  fraMsg->setEnabled(true);
  fraMsg->show();
  txtMsg->setText(QString::fromStdString(settings_.theMessage));
  // The button pressed now lies under the editor; the focus moves on to the
  // next control in sight, the message box, so that no key reaches it.
  if (QWidget* focus = focusWidget(); focus != nullptr && IsCovered(*focus, *this))
    focusNextPrevChild(true);
}

void frmOption::CloseMessageEditor() {
  settings_.theMessage = fieldrules::CommittedMessage(txtMsg->text()).toStdString();
  message_.setText(QString::fromStdString(settings_.theMessage));
  // Hiding the editor with the focus inside would hand the focus to the
  // first control of the dialog, the source side's "Use Current Time",
  // and so hide that side's panel; the focus goes back to the button that
  // opened the editor instead, or to Done.
  if (fraMsg->isAncestorOf(QApplication::focusWidget())) {
    QPushButton* back = cmdMsg[messageOpenedBy_];
    const bool usable = !back->isHidden() && back->isEnabled() && fraSpc[messageOpenedBy_]->isHidden();
    (usable ? back : cmdDone)->setFocus(Qt::OtherFocusReason);
  }
  fraMsg->hide();
  fraMsg->setEnabled(false);
}

void frmOption::FocusRejectedYear(int side) {
  // "Use Current Time" may have hidden the panel while "Specific Time"
  // stayed selected; the box can take the focus only with its panel shown.
  if (fraSpc[side]->isHidden() || !fraSpc[side]->isEnabled()) ShowSpecificPanel(side);
  // The program moves the focus here: leaving an option button must not
  // hide the panel again.
  moveFocusQuietly_ = true;
  // The control that had the focus when Done ran is left now. Its rule runs
  // here, since a window that is only just active again may move the focus
  // without telling the control it lost it; a rule run twice changes nothing.
  if (QWidget* left = focusWidget(); left != nullptr && left != txtYear[side])
    RunLeavingRules(left);
  txtYear[side]->setFocus(Qt::OtherFocusReason);
  moveFocusQuietly_ = false;
  SelectWholeText(*txtYear[side]);
}

std::string frmOption::SavedZone(int side) const {
  // The label reads "GMT " and the zone, as chosen or as opened.
  return fieldrules::SavedZone(lblZone[side]->text().mid(4)).toStdString();
}

void frmOption::Done() {
  if (closed_) return;
  // Enter presses Done with the focus where it is: a zone list that has the
  // focus, or shows an entry chosen without leaving it, gives its label the
  // zone it shows, as leaving it would.
  for (int side = 0; side < 2; ++side) {
    if (focusWidget() == cmbTimeZone[side] || cmbTimeZone[side]->currentIndex() >= 0)
      ZoneLabelRule(side);
  }
  // A time the counter could not bring to GMT with the zones to be saved
  // is refused as an invalid one is.
  const auto zone = [this](int side) {
    return chkTimeZone->isChecked() ? SavedZone(side) : std::string("+00:00");
  };
  for (int side = 0; side < 2; ++side) {
    std::string& time = side == 0 ? settings_.theSourceTime : settings_.theTargetTime;
    if (!optTgtSpc[side]->isChecked()) {
      time = "Now";
      continue;
    }
    const std::string entered = FieldsToTime(side);
    if (!modTimeProcessor::IsValidTime(entered) || !CorrectsToGMT(entered, zone(side), zone(1 - side))) {
      QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QStringLiteral("!"),
                      QMessageBox::Ok, this);
      box.setTextFormat(Qt::PlainText);
      box.exec();
      if (closed_) return;
      // Not every window system hands the activation back when the box
      // closes; the year box can take the focus only in the active window.
      activateWindow();
      // The open editor would cover the year box; it closes as Close does.
      if (fraMsg->isEnabled()) CloseMessageEditor();
      FocusRejectedYear(side);
      return;
    }
    time = entered;
  }

  if (chkTimeZone->isChecked()) {
    for (int side = 0; side < 2; ++side) {
      if (lblZone[side]->text() == QLatin1String("GMT ")) {
        cmbTimeZone[side]->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
    settings_.SourceTZ = SavedZone(0);
    settings_.TargetTZ = SavedZone(1);
  } else {
    settings_.SourceTZ = "+00:00";
    settings_.TargetTZ = "+00:00";
  }

  if (fraMsg->isEnabled()) CloseMessageEditor();

  using namespace modRegistry;
  CreateKey(kSettingsKey, HKEY_CURRENT_USER);
  WriteSetting(kSettingsKey, "theSourceTime", settings_.theSourceTime, kRegSz);
  WriteSetting(kSettingsKey, "theTargetTime", settings_.theTargetTime, kRegSz);
  WriteSetting(kSettingsKey, "SourceTZ", settings_.SourceTZ, kRegSz);
  WriteSetting(kSettingsKey, "TargetTZ", settings_.TargetTZ, kRegSz);
  WriteSetting(kSettingsKey, "ifShowYear", std::int32_t{settings_.ifShowYear}, kRegSz);
  WriteSetting(kSettingsKey, "theMessage", settings_.theMessage, kRegSz);
  accept();
}
