#include "qt/counter_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QtMath>
#include <string_view>
#include <utility>

#include "qt/art.h"
#include "qt/caption_label.h"
#include "qt/form.h"
#include "qt/globe.h"
#include "counter/layout.h"
#include "counter/names.h"
#include "time/time_processor.h"
#include "qt/background.h"
#include "qt/label_text.h"
#include "qt/move_form.h"
#include "qt/top_most_window.h"
#include "qt/translated.h"
#include "qt/program_window.h"
#include "qt/rows.h"
#include "winutil/mouse_buttons.h"

namespace {

using counter::Command;

// The counter's two pictures as a screen reader hears them: each's action
// does what the mouse does on it; the picture that keeps the window on top
// is a check box, checked while it does (Orca reads a state only on check
// boxes, option buttons and toggle buttons).
class CounterPicture : public QAccessibleWidget {
public:
  CounterPicture(QWidget& picture, frmMain& window, QAccessible::Role role)
      : QAccessibleWidget(&picture, role), window_(&window) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (IsOnTopPicture() && window_ != nullptr) {
      state.checkable = true;
      state.checked = window_->OnTop();
    }
    return state;
  }
  QStringList actionNames() const override {
    QStringList names;
    switch (counter::Presenter::Action(Name())) {
      case Command::kToggleOnTop:
        names << toggleAction();
        break;
      case Command::kNothing:
      case Command::kDrag:
        break;
      default:
        names << pressAction();
        break;
    }
    return names;
  }
  void doAction(const QString& action) override {
    if (!actionNames().contains(action) || window_ == nullptr) return;
    // After the screen reader's request is answered: the About box is modal.
    QTimer::singleShot(0, window_, [window = window_, name = widget()->objectName()] {
      if (window != nullptr) window->Act(name);
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
  std::string Name() const { return widget()->objectName().toStdString(); }
  bool IsOnTopPicture() const { return Name() == counter::kOnTopPicture; }

  QPointer<frmMain> window_;
};

QAccessibleInterface* CounterPictures(const QString&, QObject* object) {
  auto* picture = qobject_cast<QWidget*>(object);
  auto* window = picture != nullptr ? qobject_cast<frmMain*>(picture->parentWidget()) : nullptr;
  if (window == nullptr) return nullptr;
  const QString name = picture->objectName();
  if (name != rows::Text(counter::kGlobe) && name != rows::Text(counter::kOnTopPicture)) return nullptr;
  const QByteArray control = name.toUtf8();
  const layout::Row* row = layout::Find(counter::kForm, std::string_view(control.constData(), static_cast<std::size_t>(control.size())));
  const bool checkBox = row != nullptr && counter::HeardAs(*row).role == layout::Role::kCheckBox;
  return new CounterPicture(*picture, *window, checkBox ? QAccessible::CheckBox : QAccessible::Graphic);
}

// The controls the counter draws its own way: its captions (the user's
// message shows its beginning when it is too wide), the turning globe and
// the picture.
QWidget* MakeOwnControl(QWidget& window, const layout::Row& row, QWidget& parent) {
  switch (row.kind) {
    case layout::Kind::kLabel: {
      auto* label = new CaptionLabel(&parent, row.fitsLine);
      // Its side as the layout says, mirrored in a right-to-left language.
      label->setAlignment((rows::Alignment(counter::kForm, row) & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                          Qt::AlignAbsolute);
      return label;
    }
    case layout::Kind::kImage:
      break;
    default:
      return nullptr;
  }
  if (row.name == counter::kGlobe) {
    // The globe's eight frames on one surface; each frame's picture is
    // decoded when it first shows.
    auto* globe = new counter::GlobeImage(&parent);
    globe->setCursor(art::GlobeCursor(window.devicePixelRatioF()));
    return globe;
  }
  auto* image = new QLabel(&parent);
  image->setPixmap(art::Picture(window.devicePixelRatioF()));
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
  static const bool installed = (QAccessible::installFactory(&CounterPictures), true);
  (void)installed;
  // The title bar's and the window list's sizes for this screen; the larger
  // ones are not decoded and sent to the window system for nothing.
  setWindowIcon(art::WindowIcon(qCeil(32 * devicePixelRatioF())));

  CreateControls();
  BindKeys();
  SetUpProgramWindow(*this);

  timRefresh = new QTimer(this);
  timRefresh->setObjectName(QStringLiteral("timRefresh"));
  timRefresh->setInterval(counter::kRefreshMs);
  connect(timRefresh, &QTimer::timeout, this, &frmMain::RefreshCounter);
  timRefresh->start();

  StartUp();
}

frmMain::~frmMain() = default;

void frmMain::CreateControls() {
  FormParts parts;
  parts.make = [this](const layout::Row& row, QWidget& parent) { return MakeOwnControl(*this, row, parent); };
  parts.heard = &counter::HeardAs;
  const BuiltForm form = BuildForm(*this, counter::kForm, parts);
  // A press on any control but Setup, whose click is its own, is the
  // presenter's.
  for (std::size_t k = 0; k < form.inOrder.size(); ++k)
    if (!layout::TakesFocus(counter::kForm.rows[k].kind)) form.inOrder[k]->installEventFilter(this);
  cmdSetup = form.Get<QPushButton>(counter::kSetup);
  imgGlobe = form.Get<counter::GlobeImage>(counter::kGlobe);
  lblMessage = form.Get<QLabel>(counter::kMessage);
  lblDispDay = form.Get<QLabel>(counter::kDayText);
  lblDispTime = form.Get<QLabel>(counter::kTimeText);
  connect(cmdSetup, &QPushButton::clicked, this,
          [this] { Run(counter::Presenter::Clicked(cmdSetup->objectName().toStdString()), nullptr); });
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(cmdSetup);

  // The window's own background takes presses too.
  installEventFilter(this);
}

void frmMain::BindKeys() {
  for (const counter::Shortcut& key : counter::kShortcuts) {
    auto* shortcut = new QShortcut(QKeySequence(rows::Text(key.keys), QKeySequence::PortableText), this);
    shortcut->setContext(Qt::WindowShortcut);
    const Command command = key.command;
    connect(shortcut, &QShortcut::activated, this, [this, command] { Run(command, nullptr); });
  }
}

void frmMain::StartUp() {
  PaintGradient(*this);
  const counter::Opening opening = presenter_.Start();
  ShowMessage(opening.message);
  SetTopMost(*this, opening.onTop);
  if (!opening.readFailure.empty()) ShowReadFailure(opening.readFailure);
  if (opening.optionsFirst) {
    // The window system places a window only when it first shows; the
    // dialog opens before that and centres itself over the counter, so the
    // counter takes its place in the middle of the screen first.
    if (const QScreen* screen = this->screen(); screen != nullptr && !isVisible())
      move(screen->availableGeometry().center() - rect().center());
    OpenOptions();
  }
}

void frmMain::ShowMessage(std::string_view message) { lblMessage->setText(rows::Text(message)); }

void frmMain::RefreshCounter() {
  const counter::Frame& frame = presenter_.Tick(clock_());
  // The one globe surface draws the next frame: only its own rectangle is
  // repainted, and no control is shown or hidden.
  imgGlobe->ShowFrame(frame.globeFrame);
  if (imgGlobe->isHidden()) imgGlobe->show();
  if (frame.timeChanged) SetCaption(*lblDispTime, frame.timeText);
  if (frame.dayChanged) SetCaption(*lblDispDay, frame.dayText);
  if (frame.showLogicError) ShowLogicError();
}

void frmMain::Run(Command command, const QMouseEvent* press) {
  switch (command) {
    case Command::kNothing:
      break;
    case Command::kDrag:
      if (press != nullptr) DragWindow(*this, mouse::kLeftButton, *press);
      break;
    case Command::kOpenOptions:
      OpenOptions();
      break;
    case Command::kOpenAbout:
      OpenAbout();
      break;
    case Command::kToggleOnTop: {
      SetTopMost(*this, presenter_.ToggleOnTop());
      // A screen reader hears the picture checked or unchecked.
      QAccessible::State changed;
      changed.checked = true;
      QAccessibleStateChangeEvent told(findChild<QWidget*>(rows::Text(counter::kOnTopPicture)), changed);
      QAccessible::updateAccessibility(&told);
      break;
    }
  }
}

void frmMain::Act(const QString& control) {
  const QByteArray name = control.toUtf8();
  Run(counter::Presenter::Action(std::string_view(name.constData(), static_cast<std::size_t>(name.size()))), nullptr);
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

void frmMain::ShowReadFailure(const std::string& text) {
  // Before the window first shows: the box is the only window, and its
  // closing must not end the program.
  const bool quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
  QGuiApplication::setQuitOnLastWindowClosed(false);
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString::fromStdString(text),
                  QMessageBox::Ok, isVisible() ? this : nullptr);
  box.setObjectName(QStringLiteral("readFailureBox"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
  QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
}

void frmMain::ShowLogicError() {
  // The box is modal but does not wait: the report comes from within a
  // tick, and the timer must go on ticking while the box is open.
  const std::string_view text = modTimeProcessor::kLogicError;
  auto* box = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationName(), Translated(text),
                              QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("logicErrorBox"));
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QObject::destroyed, this, [this] { presenter_.LogicErrorClosed(); });
  box->show();
}

void frmMain::closeEvent(QCloseEvent* event) {
  presenter_.Close();
  timRefresh->stop();
  event->accept();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease)
    return QWidget::eventFilter(watched, event);
  // Presses and releases on the controls are theirs: none reaches the
  // window behind them.
  if (type == QEvent::MouseButtonRelease) return watched != this;
  const auto* press = static_cast<QMouseEvent*>(event);
  const QString name = watched == this ? QString() : watched->objectName();
  const QByteArray control = name.toUtf8();
  Run(counter::Presenter::Press(std::string_view(control.constData(), static_cast<std::size_t>(control.size())),
                                MouseButtonCode(press->button()), type == QEvent::MouseButtonDblClick),
      press);
  return true;
}
