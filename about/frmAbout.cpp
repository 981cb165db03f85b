#include "about/frmAbout.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

#include "art/Art.h"
#include "winutil/Fonts.h"
#include "winutil/Translated.h"
#include "winutil/MoveForm.h"
#include "winutil/TopMostWindow.h"
#include "winutil/Twips.h"

namespace {

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kYellow = 0xFFFF00;

// The labels naming no font were laid out for a small, narrow dialog face;
// Arial's widths (or its metric match) at this size keep every text within
// its box, where wider sans faces spill over into the label below.
constexpr const char* kDialogFamily = "Arial";
constexpr double kDialogPoints = 7.5;

enum class Kind { Label, Image, Line };

struct Control {
  const char* name;
  Kind kind;
  const char* text;  // UTF-8
  double left, top, width, height;  // twips
  QRgb colour;
  const char* family;  // nullptr: the dialog font
  double points;
  bool bold;
  frmAbout::Hover hover;
};

using H = frmAbout::Hover;

// From the top of the stacking order down: where two overlap, the one listed
// first lies above and receives the mouse. The line is one pixel high and
// counts as background.
constexpr Control kLayout[] = {
    {"lblDate", Kind::Label, "Jan 25, MM", 4560, 3120, 975, 255, kRed, nullptr, 0, false,
     H::Unchanged},
    {"lblContact_1", Kind::Label, "quillmarsh.example/spanwright", 1440, 1440, 3015, 255,
     kYellow, nullptr, 0, false, H::Contact1},
    {"lblContact_0", Kind::Label, "sw@quillmarsh.example", 1440, 1200, 1935, 255, kYellow,
     nullptr, 0, false, H::Contact0},
    {"lblExplain_1", Kind::Label,
     "Spanwright and its pictures are free to use, copy, change and give away, as long as this "
     "notice goes with them; they come without any warranty. Comments and error reports are "
     "most welcome.",
     1080, 2520, 4455, 855, 0x80FFFF, nullptr, 0, false, H::BothYellow},
    {"lblExplain_0", Kind::Label,
     "The Spanwright is designed to calculate the exact time between two events.  Using it you "
     "can easily keep track of how many SECONDS you have lived, or how much more time you have "
     "to wait until graduation, or the new Millennium.",
     1080, 1680, 4455, 1095, 0x80FFFF, nullptr, 0, false, H::BothYellow},
    {"Image1", Kind::Image, nullptr, 0, 1080, 1485, 1620, 0, nullptr, 0, false, H::BothYellow},
    {"lblName", Kind::Label, "By the Quillmarsh team", 1320, 840, 2655, 255, 0x00FF00,
     "MS Sans Serif", 9.75, false, H::BothYellow},
    {"lblVersion", Kind::Label, "V. 1.3", 4680, 480, 615, 255, kYellow, "Arial", 9.75, false,
     H::Unchanged},
    {"Line1", Kind::Line, nullptr, 840, 720, 4560 - 840, twips::kPerPixel, 0xFF8000, nullptr, 0,
     false, H::BothYellow},
    {"lblTitle", Kind::Label, "Spanwright", 840, 120, 3735, 615, kRed, "Times New Roman", 26.25,
     true, H::Unchanged},
};
// What each surface is, for a screen reader; a label's text is its description.
constexpr struct {
  const char* control;
  const char* name;
} kAccessibleNames[] = {
    {"lblTitle", "Program name"},
    {"lblVersion", "Version"},
    {"lblDate", "Date"},
    {"lblName", "Credit"},
    {"lblContact_0", "E-mail address"},
    {"lblContact_1", "Web address"},
    {"lblExplain_0", "What the program is for"},
    {"lblExplain_1", "Notice"},
    {"Image1", "Picture"},
    {"Line1", "Rule under the title"},
};

void SetColour(QWidget& widget, QPalette::ColorRole role, QRgb colour) {
  QPalette palette = widget.palette();
  palette.setColor(role, QColor(colour));
  widget.setPalette(palette);
}

}  // namespace

void frmAbout::OpenOver(QWidget& main, const CounterSettings& settings) {
  frmAbout box(main, settings);
  box.exec();
}

frmAbout::frmAbout(QWidget& main, const CounterSettings& settings)
    : QDialog(&main, Qt::Dialog | Qt::FramelessWindowHint), main_(main), settings_(settings) {
  setObjectName("frmAbout");
  setModal(true);
  setFixedSize(twips::Size(5880, 3405));
  SetColour(*this, QPalette::Window, 0x000000);
  setAutoFillBackground(true);
  setMouseTracking(true);

  // Created from the bottom up, so that each control lies above those
  // listed after it.
  surfaces_.reserve(std::size(kLayout));
  for (auto row = std::rbegin(kLayout); row != std::rend(kLayout); ++row) {
    QWidget* widget = nullptr;
    switch (row->kind) {
      case Kind::Label: {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setText(Translated(row->text));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        SetColour(*label, QPalette::WindowText, row->colour);
        label->setFont(row->family != nullptr
                           ? NamedFont(QString::fromLatin1(row->family), row->points, row->bold)
                           : NamedFont(QString::fromLatin1(kDialogFamily), kDialogPoints));
        widget = label;
        break;
      }
      case Kind::Image: {
        auto* image = new QLabel(this);
        image->setPixmap(art::Picture(devicePixelRatioF()));
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = image;
        break;
      }
      case Kind::Line:
        widget = new QWidget(this);
        SetColour(*widget, QPalette::Window, row->colour);
        widget->setAutoFillBackground(true);
        break;
    }
    widget->setObjectName(QString::fromLatin1(row->name));
    widget->setGeometry(twips::Rect(row->left, row->top, row->width, row->height));
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    surfaces_.emplace_back(widget, row->hover);
    if (row->hover == Hover::Contact0) lblContact_[0] = static_cast<QLabel*>(widget);
    if (row->hover == Hover::Contact1) lblContact_[1] = static_cast<QLabel*>(widget);
  }

  setAccessibleName(Translated("About"));
  for (const auto& entry : kAccessibleNames) {
    QWidget* control = findChild<QWidget*>(QString::fromLatin1(entry.control));
    if (control == nullptr) continue;
    control->setAccessibleName(Translated(entry.name));
    if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && !label->text().isEmpty())
      label->setAccessibleDescription(label->text());
  }

  CenterOverMain(*this, main_);
  PassTopMostToDialog(*this, main_, settings_.onTop);
}

frmAbout::~frmAbout() {
  // A box destroyed without closing (its owner going first) still hands the
  // band back.
  ReturnTopMost();
}

void frmAbout::done(int result) {
  ReturnTopMost();
  QDialog::done(result);
}

void frmAbout::ReturnTopMost() {
  if (topMostReturned_) return;
  topMostReturned_ = true;
  ReturnTopMostToMain(*this, main_, settings_.onTop);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      Press(*static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::MouseMove:
      for (const auto& [surface, hover] : surfaces_) {
        if (surface == watched) {
          PointerOver(hover);
          return true;  // not again as a move over the background
        }
      }
      return false;
    default:
      return QDialog::eventFilter(watched, event);
  }
}

void frmAbout::mousePressEvent(QMouseEvent* event) { Press(*event); }

void frmAbout::mouseDoubleClickEvent(QMouseEvent* event) { Press(*event); }

void frmAbout::mouseMoveEvent(QMouseEvent* /*event*/) { PointerOver(Hover::BothYellow); }

void frmAbout::Press(const QMouseEvent& event) {
  switch (MouseButtonCode(event.button())) {
    case 1:
      DragWindow(*this, 1, event.globalPosition());
      break;
    case 2:
      close();
      break;
    default:
      break;
  }
}

void frmAbout::PointerOver(Hover hover) {
  QRgb colour0 = kYellow;
  QRgb colour1 = kYellow;
  switch (hover) {
    case Hover::Contact0:
      colour0 = kRed;
      break;
    case Hover::Contact1:
      colour1 = kRed;
      break;
    case Hover::BothYellow:
      break;
    case Hover::Unchanged:
      return;
  }
  SetColour(*lblContact_[0], QPalette::WindowText, colour0);
  SetColour(*lblContact_[1], QPalette::WindowText, colour1);
}
