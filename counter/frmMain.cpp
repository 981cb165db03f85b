#include "counter/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtMath>
#include <string_view>
#include <utility>

#include "art/Art.h"
#include "counter/CaptionLabel.h"
#include "counter/CounterStore.h"
#include "time/TimeProcessor.h"
#include "winutil/Background.h"
#include "winutil/ButtonFace.h"
#include "winutil/Fonts.h"
#include "winutil/LabelText.h"
#include "winutil/MoveForm.h"
#include "winutil/TopMostWindow.h"
#include "winutil/Twips.h"

namespace {

const char* const kTitle = "Time... is a vector dimension... that never heads back...";
constexpr double kClientWidth = 5010;  // twips
constexpr double kClientHeight = 1605;
constexpr int kRefreshMs = 250;

const QColor kBackground(0x00, 0x00, 0x80);
const QColor kCaptionColour(0xFF, 0xFF, 0x00);
const QColor kSetupFace(0xFF, 0xC0, 0xC0);

enum class Kind { Button, Globe, Caption, Picture };

// The controls, from the top of the stacking order down; positions and sizes
// in twips within the client area.
struct Control {
  const char* name;
  Kind kind;
  double left, top, width, height;
  const char* caption;
  const char* fontFamily;  // nullptr: the platform's default
  double fontPoints;
  const char* accessibleName;  // what it is, for a screen reader
};

constexpr Control kLayout[] = {
    {"cmdSetup", Kind::Button, 120, 720, 735, 375, "Setup", nullptr, 0, "Setup"},
    {"imgGlobe", Kind::Globe, 240, 120, 480, 480, nullptr, nullptr, 0, "About"},
    {"lblMessage", Kind::Caption, 360, 1080, 4455, 375, "", "Arial", 9.75, "Message"},
    {"lblDispDay", Kind::Caption, 840, 0, 3855, 495, "0000 Days", "Arial Black", 15.75, "Days counted"},
    {"lblDispTime", Kind::Caption, 1320, 240, 3495, 975, "00:00:00", "Arial Black", 36, "Time counted"},
    {"Image1", Kind::Picture, 840, 0, 1485, 1620, nullptr, nullptr, 0, "Keep on top: double-click"},
};

QLabel* MakeCaption(QWidget& window, const Control& control) {
  // The user's message shows its beginning when it is too wide.
  auto* label = new CaptionLabel(&window, std::string_view(control.name) == "lblMessage");
  label->setText(QString::fromUtf8(control.caption));
  label->setFont(NamedFont(QString::fromUtf8(control.fontFamily), control.fontPoints));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kCaptionColour);
  label->setPalette(palette);
  return label;
}

QLabel* MakePicture(QWidget& window, const QPixmap& picture) {
  auto* image = new QLabel(&window);
  image->setPixmap(picture);
  image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return image;
}

// A caption is set only when its text changes, and then only the characters
// that change are repainted: an unchanged label is not repainted four times a
// second, nor the whole time when its last digit moves.
void SetCaption(QLabel& label, const std::string& text) {
  SetChangedText(label, QString::fromStdString(text));
}

}  // namespace

ClockReading frmMain::LocalClock() {
  // One reading: date and time of day from the same instant.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

frmMain::frmMain(Opener openOptions, Opener openAbout, Clock clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      openOptions_(std::move(openOptions)),
      openAbout_(std::move(openAbout)),
      clock_(std::move(clock)) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromUtf8(kTitle));
  // The title bar's and the window list's sizes for this screen; the larger
  // ones are not decoded and sent to the window system for nothing.
  setWindowIcon(art::WindowIcon(qCeil(32 * devicePixelRatioF())));
  setFixedSize(twips::Size(kClientWidth, kClientHeight));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  setPalette(palette);
  setAutoFillBackground(true);

  CreateControls();

  timRefresh = new QTimer(this);
  timRefresh->setObjectName(QStringLiteral("timRefresh"));
  timRefresh->setInterval(kRefreshMs);
  connect(timRefresh, &QTimer::timeout, this, &frmMain::RefreshCounter);
  timRefresh->start();

  StartUp();
}

frmMain::~frmMain() = default;

void frmMain::CreateControls() {
  // Created from the bottom of the stacking order up: a later sibling lies above.
  for (auto control = std::rbegin(kLayout); control != std::rend(kLayout); ++control) {
    const QRect place = twips::Rect(control->left, control->top, control->width, control->height);
    switch (control->kind) {
      case Kind::Picture: {
        Image1 = MakePicture(*this, art::Picture(devicePixelRatioF()));
        Image1->setObjectName(QString::fromUtf8(control->name));
        Image1->setGeometry(place);
        Image1->setAccessibleName(QString::fromUtf8(control->accessibleName));
        Image1->installEventFilter(this);
        break;
      }
      case Kind::Caption: {
        QLabel* label = MakeCaption(*this, *control);
        label->setObjectName(QString::fromUtf8(control->name));
        label->setGeometry(place);
        // A fixed size: a new text then asks the window for no new layout.
        label->setFixedSize(place.size());
        label->setFocusPolicy(Qt::NoFocus);
        label->setAccessibleName(QString::fromUtf8(control->accessibleName));
        InstallDragSurface(*label, *this);
        const QString name = label->objectName();
        if (name == QLatin1String("lblMessage")) lblMessage = label;
        if (name == QLatin1String("lblDispDay")) lblDispDay = label;
        if (name == QLatin1String("lblDispTime")) lblDispTime = label;
        break;
      }
      case Kind::Globe: {
        // All eight frames in one place, index 7 on top. They start hidden,
        // and each frame's picture is decoded when it first shows.
        const QCursor cursor = art::GlobeCursor(devicePixelRatioF());
        for (int index = 0; index < static_cast<int>(imgGlobe.size()); ++index) {
          QLabel* globe = MakePicture(*this, QPixmap());
          globe->setObjectName(QStringLiteral("%1_%2").arg(QString::fromUtf8(control->name)).arg(index));
          globe->setGeometry(place);
          globe->setFixedSize(place.size());
          globe->setCursor(cursor);
          globe->setToolTip(QStringLiteral("About"));
          globe->setAccessibleName(QString::fromUtf8(control->accessibleName));
          globe->hide();
          globe->installEventFilter(this);
          imgGlobe[static_cast<std::size_t>(index)] = globe;
        }
        break;
      }
      case Kind::Button: {
        cmdSetup = new QPushButton(QString::fromUtf8(control->caption), this);
        cmdSetup->setObjectName(QString::fromUtf8(control->name));
        cmdSetup->setGeometry(place);
        cmdSetup->setAccessibleName(QString::fromUtf8(control->accessibleName));
        SetButtonFace(*cmdSetup, kSetupFace);
        cmdSetup->setFocusPolicy(Qt::StrongFocus);
        connect(cmdSetup, &QPushButton::clicked, this, &frmMain::OpenOptions);
        break;
      }
    }
  }
  for (QLabel* picture : imgGlobe) picture->setFocusPolicy(Qt::NoFocus);
  Image1->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(cmdSetup);

  // The window's own background drags it too.
  InstallDragSurface(*this, *this);
}

void frmMain::StartUp() {
  PaintGradient(*this);
  const bool needsOptions = counterstore::LoadCounterSettings(*this);
  lblMessage->setText(QString::fromStdString(theMessage));
  globeFrame = 0;
  SetTopMost(*this, onTop);
  if (needsOptions) {
    // The window system places a window only when it first shows; the
    // dialog opens before that and centres itself over the counter, so the
    // counter takes its place in the middle of the screen first.
    if (const QScreen* screen = this->screen(); screen != nullptr && !isVisible())
      move(screen->availableGeometry().center() - rect().center());
    OpenOptions();
  }
}

void frmMain::RefreshCounter() {
  globeFrame = static_cast<std::int16_t>(globeFrame + 1 > 7 ? 0 : globeFrame + 1);
  // Shown first, then the others hidden: exactly one frame is visible, and
  // only the globe's own rectangle is repainted.
  QLabel* shown = imgGlobe[static_cast<std::size_t>(globeFrame)];
  if (shown->pixmap().isNull()) shown->setPixmap(art::GlobeFrame(globeFrame, devicePixelRatioF()));
  if (shown->isHidden()) shown->show();
  for (QLabel* globe : imgGlobe) {
    if (globe != shown && !globe->isHidden()) globe->hide();
  }

  const CounterDisplay texts = CounterTexts(*this, clock_());
  SetCaption(*lblDispTime, texts.timeText);
  SetCaption(*lblDispDay, texts.dayText);
  ReportLogicError(texts.logicError);
}

void frmMain::OpenOptions() {
  if (!openOptions_) return;
  // Before the counter window first shows, the options dialog is the only
  // window: its closing must not end the program.
  const bool quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
  if (!isVisible()) QGuiApplication::setQuitOnLastWindowClosed(false);
  openOptions_(*this);
  QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
}

void frmMain::OpenAbout() {
  if (openAbout_) openAbout_(*this);
}

void frmMain::ToggleOnTop() {
  onTop = static_cast<std::int16_t>(~onTop);
  SetTopMost(*this, onTop);
}

void frmMain::ReportLogicError(bool failed) {
  // Shown once for the same moments and zones: a failing correction fails
  // again on every tick, and a box after every OK would make the program
  // unusable. A change of any of them, or a tick without the fault, lets
  // the next failure show again.
  if (!failed) {
    logicErrorShownFor_.reset();
    return;
  }
  std::array<std::string, 4> failing{theSourceTime, theTargetTime, SourceTZ, TargetTZ};
  if (logicErrorShownFor_ == failing || logicErrorBox_ != nullptr) return;
  logicErrorShownFor_ = std::move(failing);

  // The box is modal but does not wait: the report comes from within a
  // tick, and the timer must go on ticking while the box is open.
  auto* box = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationName(),
                              QString::fromUtf8(modTimeProcessor::kLogicError.data(),
                                                static_cast<qsizetype>(modTimeProcessor::kLogicError.size())),
                              QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("logicErrorBox"));
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  logicErrorBox_ = box;
  box->show();
}

void frmMain::closeEvent(QCloseEvent* event) {
  counterstore::SaveOnTop(onTop);
  timRefresh->stop();
  event->accept();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                     type == QEvent::MouseButtonDblClick;
  if (!mouse) return QWidget::eventFilter(watched, event);

  if (watched == Image1) {
    const auto* click = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonDblClick && click->button() == Qt::LeftButton) ToggleOnTop();
    return true;  // the picture never drags the window
  }
  for (QLabel* globe : imgGlobe) {
    if (watched != globe) continue;
    // Any button opens the box on its press; the release of that gesture
    // is the box's, not the globe's.
    if (type != QEvent::MouseButtonRelease) OpenAbout();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
