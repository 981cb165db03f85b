#include "qt/counter_window.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qt/art.h"
#include "qt/caption_label.h"
#include "counter/counter_store.h"
#include "counter/shown_texts.h"
#include "qt/globe.h"
#include "settings/registry.h"
#include "testing/widget_test.h"
#include "qt/drawn_contrast.h"
#include "qt/twips.h"
#include "winutil/layout.h"

namespace {

struct Stored {
  std::string_view name;
  modRegistry::Value value;
  std::int32_t type = modRegistry::kRegSz;
};
using StoredValues = std::vector<Stored>;

}  // namespace

Q_DECLARE_METATYPE(StoredValues)
Q_DECLARE_METATYPE(CounterSettings)
Q_DECLARE_METATYPE(ClockReading)

namespace {

using namespace counterstore;
using namespace testsupport;

void Store(const StoredValues& values) {
  if (values.empty()) return;
  modRegistry::CreateKey(modRegistry::kSettingsKey, HKEY_CURRENT_USER);
  for (const Stored& stored : values)
    modRegistry::WriteSetting(modRegistry::kSettingsKey, stored.name, stored.value, stored.type);
}

// Settings that start the counter at once, without the options dialog.
StoredValues Valid(StoredValues changes = {}) {
  StoredValues values = {{kSourceTime, std::string("20240229120000")},
                         {kTargetTime, std::string("Now")},
                         {kSourceZone, std::string("+00:00")},
                         {kTargetZone, std::string("+00:00")},
                         {kShowYear, std::string("0")},
                         {kMessage, std::string("exam")},
                         {kOnTop, std::string("False")}};
  for (Stored& change : changes) {
    for (Stored& value : values) {
      if (value.name == change.name) value = change;
    }
  }
  return values;
}

// Openers that only record what they saw; they never block.
struct Openers {
  int options = 0;
  int about = 0;
  bool windowVisibleAtOptions = false;
  CounterSettings settingsAtOptions;

  frmMain::Opener Options() {
    return [this](frmMain& main) {
      if (options++ == 0) {
        windowVisibleAtOptions = main.isVisible();
        settingsAtOptions = main.Settings();
      }
    };
  }
  frmMain::Opener About() {
    return [this](frmMain&) { ++about; };
  }
};

// A clock that says what the test sets, and counts its readings.
struct SetClock {
  ClockReading reading{2001, 12, 28, 13, 0, 5};
  int reads = 0;
  frmMain::Clock Get() {
    return [this] {
      ++reads;
      return reading;
    };
  }
};

// A point of the client area given in twips.
QPoint At(double left, double top) { return twips::Point(left, top); }

// Counts paint events of the widgets it watches and keeps the regions.
class PaintCounter : public QObject {
public:
  void Watch(QWidget* widget) { widget->installEventFilter(this); }
  int Count(const QObject* widget) const {
    int count = 0;
    for (const auto& [painted, region] : paints_) count += painted == widget ? 1 : 0;
    return count;
  }
  QRegion Region(const QObject* widget) const {
    QRegion united;
    for (const auto& [painted, region] : paints_) {
      if (painted == widget) united += region;
    }
    return united;
  }
  void Clear() { paints_.clear(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      paints_.emplace_back(watched, static_cast<QPaintEvent*>(event)->region());
    return false;
  }

private:
  std::vector<std::pair<const QObject*, QRegion>> paints_;
};

// The columns of a caption that hold its yellow ink (the gradient behind it
// has no red).
struct Ink {
  int left = -1, right = -1;  // -1: no ink
};
Ink InkOf(QLabel& label) {
  const QImage image = label.grab().toImage();
  Ink ink;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (qRed(image.pixel(x, y)) < 96) continue;
      if (ink.left < 0) ink.left = x;
      ink.right = x;
      break;
    }
  }
  return ink;
}

// Whether the widget, as drawn, shows the picture where the picture is
// opaque (elsewhere the window's background shows through).
bool DrawsPicture(QWidget& widget, const QPixmap& picture) {
  const QImage drawn = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage expected = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  if (drawn.size() != expected.size()) return false;
  int opaque = 0;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (qAlpha(expected.pixel(x, y)) != 255) continue;
      ++opaque;
      if (drawn.pixel(x, y) != expected.pixel(x, y)) return false;
    }
  }
  return opaque > expected.width() * expected.height() / 4;
}

std::vector<QMessageBox*> OpenMessageBoxes() {
  std::vector<QMessageBox*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
      boxes.push_back(box);
  }
  return boxes;
}

}  // namespace

class TestCounterWindow : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setApplicationName(QStringLiteral("Spanwright")); }
  void init();
  void cleanup();

  void startUp_data();
  void startUp();
  void layoutStacking();
  void pointerReachesTheUppermostControl_data();
  void pointerReachesTheUppermostControl();
  void captionsShowTheirColourAndFace_data();
  void captionsShowTheirColourAndFace();
  void refresh_data();
  void refresh();
  void globeTurnsOneFrameATick();
  void tickRepaintsOnlyWhatChanged();
  void picturesFitTheScreen();
  void keepOnTopToggleAndClose();
  void drag_data();
  void drag();
  void globeOpensAbout_data();
  void globeOpensAbout();
  void setupOpensOptions();
  void setupStaysReadableOnADarkDesktop();
  void logicErrorShowsOnceForTheSameSettings();
  void messageShowsItsBeginning_data();
  void messageShowsItsBeginning();
  void controlsSayWhatTheyAre_data();
  void controlsSayWhatTheyAre();
  void windowIsAFrameToAScreenReader();
  void ticksShowAndHideNothing();
  void keysReachAboutAndKeepOnTop();
  void screenReaderActionsDoWhatTheMouseDoes();
  void maximiseIsRefused();

private:
  std::unique_ptr<SettingsHome> config_;
};

void TestCounterWindow::init() {
  // Every test starts with an empty store of its own.
  config_ = std::make_unique<SettingsHome>();
  QVERIFY(config_->isValid());
}

void TestCounterWindow::cleanup() { config_.reset(); }

// What the window does with the settings loaded: it holds them, shows the
// message, applies keep-on-top and opens the options dialog when the load
// asks for it. The loading itself, with each stored form and every check,
// is the store's (CounterStore_test); one row here for each of these.
void TestCounterWindow::startUp_data() {
  QTest::addColumn<StoredValues>("stored");
  QTest::addColumn<CounterSettings>("expected");
  QTest::addColumn<bool>("optionsOpen");

  const char* const source = "20240229120000";
  QTest::newRow("first run") << StoredValues{}
                             << Settings("19811228130000", "Now", "+00:00", "+00:00", 0, "", 0)
                             << true;
  QTest::newRow("all stored, target Now")
      << Valid({{kSourceZone, std::string("+08:00")},
                {kTargetZone, std::string("-05:00")},
                {kShowYear, std::string("1")},
                {kMessage, std::string("Still to go: \"exam\" <b>")},
                {kOnTop, std::string("True")}})
      << Settings(source, "Now", "+08:00", "-05:00", 1, "Still to go: \"exam\" <b>", -1) << false;
  QTest::newRow("source invalid, target valid")
      << Valid({{kSourceTime, std::string("20230229120000")},
                {kTargetTime, std::string("20300101000000")},
                {kShowYear, std::string("1")}})
      << Settings("19811228130000", "Now", "+00:00", "+00:00", 1, "exam", 0) << true;
}

void TestCounterWindow::startUp() {
  QFETCH(StoredValues, stored);
  QFETCH(CounterSettings, expected);
  QFETCH(bool, optionsOpen);

  Store(stored);
  std::vector<modRegistry::Setting> before;
  for (const std::string_view name : kValueNames)
    before.push_back(modRegistry::ReadSetting(modRegistry::kSettingsKey, name));

  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());

  const CounterSettings& loaded = window.Settings();
  QCOMPARE(loaded.theSourceTime, expected.theSourceTime);
  QCOMPARE(loaded.theTargetTime, expected.theTargetTime);
  QCOMPARE(loaded.SourceTZ, expected.SourceTZ);
  QCOMPARE(loaded.TargetTZ, expected.TargetTZ);
  QCOMPARE(loaded.ifShowYear, expected.ifShowYear);
  QCOMPARE(loaded.theMessage, expected.theMessage);
  QCOMPARE(loaded.onTop, expected.onTop);
  QCOMPARE(window.lblMessage->text(), QString::fromStdString(expected.theMessage));
  QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), expected.onTop == -1);

  QCOMPARE(openers.options, optionsOpen ? 1 : 0);
  QCOMPARE(openers.about, 0);
  if (optionsOpen) {
    // The dialog opens before the window shows, over settings already put right.
    QVERIFY(!openers.windowVisibleAtOptions);
    QCOMPARE(openers.settingsAtOptions.theSourceTime, expected.theSourceTime);
    QCOMPARE(openers.settingsAtOptions.theTargetTime, expected.theTargetTime);
    QCOMPARE(openers.settingsAtOptions.SourceTZ, expected.SourceTZ);
  }
  // Start-up only reads the store.
  for (std::size_t i = 0; i < kValueNames.size(); ++i)
    QVERIFY2(modRegistry::ReadSetting(modRegistry::kSettingsKey, kValueNames[i]) == before[i],
             kValueNames[i].data());
}

void TestCounterWindow::layoutStacking() {
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  QCOMPARE(window.size(), QSize(334, 107));
  QCOMPARE(window.windowTitle(),
           QStringLiteral("Time... is a vector dimension... that never heads back..."));
  QCOMPARE(window.findChild<QTimer*>("timRefresh")->interval(), 250);
  QVERIFY(window.findChild<QTimer*>("timRefresh")->isActive());
  window.RefreshCounter();  // the first globe frame shows

  // Only the Setup button takes the keyboard focus.
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (child->objectName() == QLatin1String("cmdSetup")) continue;
    QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
  }
  // The globe's eight frames are drawn on one surface.
  QCOMPARE(Child<QWidget>(window, "imgGlobe")->toolTip(), QStringLiteral("About"));
  QVERIFY(window.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^imgGlobe_"))).isEmpty());
  // The Setup button shows its pink face, whatever the platform's style.
  auto* setup = Child<QPushButton>(window, "cmdSetup");
  const QImage face = setup->grab().toImage();
  int pink = 0;
  for (int y = 0; y < face.height(); ++y)
    for (int x = 0; x < face.width(); ++x)
      if (const QColor c = face.pixelColor(x, y);  // the style shades the face a little
          c.red() > 0xF0 && qAbs(c.green() - 0xC0) < 0x18 && qAbs(c.blue() - 0xC0) < 0x18)
        ++pink;
  QVERIFY2(pink * 8 > face.width() * face.height(), qPrintable(QString::number(pink)));
}

// Where controls overlap, the one higher in the stack receives the mouse.
void TestCounterWindow::pointerReachesTheUppermostControl_data() {
  QTest::addColumn<QPoint>("point");
  QTest::addColumn<QString>("control");  // "": the window's background
  QTest::newRow("picture") << At(1000, 700) << "Image1";
  QTest::newRow("time over the picture") << At(1500, 800) << "lblDispTime";
  QTest::newRow("days") << At(900, 200) << "lblDispDay";
  QTest::newRow("message") << At(3000, 1300) << "lblMessage";
  QTest::newRow("picture under the message") << At(2000, 1550) << "Image1";
  QTest::newRow("globe") << At(480, 360) << "imgGlobe";
  QTest::newRow("setup") << At(480, 900) << "cmdSetup";
  QTest::newRow("background right") << At(4900, 100) << "";
  QTest::newRow("background left") << At(60, 300) << "";
}

void TestCounterWindow::pointerReachesTheUppermostControl() {
  QFETCH(QPoint, point);
  QFETCH(QString, control);
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.RefreshCounter();  // the first globe frame shows
  QWidget* hit = window.childAt(point);
  const QString name = hit != nullptr ? hit->objectName() : QString();
  QCOMPARE(name, control);
}

// The captions' colour and faces (by their metric matches where the named
// face is missing).
void TestCounterWindow::captionsShowTheirColourAndFace_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("family");
  QTest::addColumn<double>("points");
  QTest::addColumn<int>("minWeight");
  QTest::newRow("message") << "lblMessage" << "Arial" << 9.75 << int(QFont::Normal);
  QTest::newRow("days") << "lblDispDay" << "Arial Black" << 15.75 << int(QFont::Black);
  QTest::newRow("time") << "lblDispTime" << "Arial Black" << 36.0 << int(QFont::Black);
}

void TestCounterWindow::captionsShowTheirColourAndFace() {
  QFETCH(QString, caption);
  QFETCH(QString, family);
  QFETCH(double, points);
  QFETCH(int, minWeight);
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.RefreshCounter();
  auto* label = Child<QLabel>(window, caption);
  QCOMPARE(label->textFormat(), Qt::PlainText);
  // Right-aligned whatever the script of the text.
  QVERIFY(label->alignment().testFlag(Qt::AlignRight));
  QVERIFY(label->alignment().testFlag(Qt::AlignAbsolute));
  QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x00));
  QVERIFY(!label->autoFillBackground());
  const QFontInfo shown(label->font());
  QCOMPARE(shown.family(), DrawnFamily(family));
  QCOMPARE(label->font().pointSizeF(), points);
  QVERIFY2(shown.weight() >= minWeight, qPrintable(caption));
}

void TestCounterWindow::refresh_data() {
  QTest::addColumn<CounterSettings>("settings");
  QTest::addColumn<ClockReading>("clock");
  QTest::addColumn<QString>("day");
  QTest::addColumn<QString>("time");

  const ClockReading december{2001, 12, 28, 13, 0, 5};
  QTest::newRow("days") << Settings("19811228130000", "Now", "+00:00", "+00:00", 0, "", 0)
                        << december << "7305 Days" << "00:00:05";
  QTest::newRow("years and days")
      << Settings("19811228130000", "Now", "+00:00", "+00:00", 1, "", 0) << december
      << "20 Years, 0 Days" << "00:00:05";
  QTest::newRow("zones differ")
      << Settings("Now", "20000101000000", "+08:00", "+00:00", 0, "", 0)
      << ClockReading{2000, 1, 1, 5, 0, 0} << "0 Days" << "03:00:00";
  QTest::newRow("both Now, zones differ")
      << Settings("Now", "Now", "+08:00", "+00:00", 0, "", 0) << ClockReading{2024, 3, 1, 2, 0, 0}
      << "0 Days" << "08:00:00";
  QTest::newRow("equal zones other than GMT")
      << Settings("19811228130000", "Now", "+08:00", "+08:00", 0, "", 0) << december
      << "7305 Days" << "00:00:05";
}

void TestCounterWindow::refresh() {
  QFETCH(CounterSettings, settings);
  QFETCH(ClockReading, clock);
  QFETCH(QString, day);
  QFETCH(QString, time);

  Store(Valid());
  Openers openers;
  SetClock setClock;
  frmMain window(openers.Options(), openers.About(), setClock.Get());
  window.Settings() = settings;
  setClock.reading = clock;
  const int reads = setClock.reads;

  window.RefreshCounter();
  QCOMPARE(setClock.reads, reads + 1);  // one reading a tick
  QCOMPARE(Child<QLabel>(window, "lblDispDay")->text(), day);
  QCOMPARE(Child<QLabel>(window, "lblDispTime")->text(), time);
}

void TestCounterWindow::globeTurnsOneFrameATick() {
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  auto* globe = Child<counter::GlobeImage>(window, "imgGlobe");
  QVERIFY(globe->isHidden());

  // The one surface shows each frame in turn, and draws that frame.
  const int expected[] = {1, 2, 3, 4, 5, 6, 7, 0, 1};
  for (int frame : expected) {
    window.RefreshCounter();
    QVERIFY(!globe->isHidden());
    QCOMPARE(globe->property("globeFrame").toInt(), frame);
    QVERIFY(DrawsPicture(*globe, art::GlobeFrame(frame, globe->devicePixelRatioF())));
  }
}

void TestCounterWindow::tickRepaintsOnlyWhatChanged() {
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.Settings().theSourceTime = "20011228130000";
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.findChild<QTimer*>("timRefresh")->stop();  // the test ticks by hand

  auto* day = Child<QLabel>(window, "lblDispDay");
  auto* time = Child<QLabel>(window, "lblDispTime");
  auto* message = Child<QLabel>(window, "lblMessage");
  PaintCounter paints;
  paints.Watch(&window);
  paints.Watch(day);
  paints.Watch(time);
  paints.Watch(message);
  auto* globe = Child<QWidget>(window, "imgGlobe");
  paints.Watch(globe);

  window.RefreshCounter();  // both captions change from their first texts
  QTRY_VERIFY(paints.Count(time) > 0 && paints.Count(day) > 0);

  // Same clock: only the globe turns. Its repaint comes in the same pass as
  // any label's would.
  paints.Clear();
  window.RefreshCounter();
  QTRY_VERIFY(paints.Count(globe) > 0);
  QCOMPARE(paints.Count(time), 0);
  QCOMPARE(paints.Count(day), 0);
  QCOMPARE(paints.Count(message), 0);
  const QRect globeRect = globe->geometry();
  QVERIFY(globeRect.contains(paints.Region(&window).boundingRect()));

  // One second later: the time changes, the day does not.
  paints.Clear();
  clock.reading.second += 1;
  window.RefreshCounter();
  QTRY_VERIFY(paints.Count(time) > 0);
  QCOMPARE(time->text(), QStringLiteral("00:00:06"));
  // Only the last digit is drawn again, not the whole time; the labels
  // above it are drawn again, if at all, only where they overlap it.
  const QRect timePainted = paints.Region(time).boundingRect();
  QVERIFY2(timePainted.width() <= time->width() / 4 && timePainted.right() == time->rect().right(),
           qPrintable(QStringLiteral("%1 of %2 pixels wide").arg(timePainted.width()).arg(time->width())));
  for (QLabel* above : {day, message}) {
    const QRegion painted = paints.Region(above).translated(above->pos());
    QVERIFY2(painted.isEmpty() || time->geometry().contains(painted.boundingRect()),
             qPrintable(above->objectName()));
  }
}

// The picture, the globe and its cursor come drawn for the screen's pixel
// ratio (the scaled runs of this test set it to 1.5 and 2), at their laid-out
// size; each globe frame is there by the time it shows.
void TestCounterWindow::picturesFitTheScreen() {
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  const qreal ratio = window.devicePixelRatioF();

  const QPixmap picture = Child<QLabel>(window, "Image1")->pixmap();
  QCOMPARE(picture.devicePixelRatio(), ratio);
  QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(99, 108));
  QCOMPARE(picture.toImage(), art::Picture(ratio).toImage());

  auto* globe = Child<counter::GlobeImage>(window, "imgGlobe");
  for (int tick = 1; tick <= 8; ++tick) {
    window.RefreshCounter();
    const int frame = tick % 8;
    QVERIFY(!globe->isHidden());
    QCOMPARE(globe->Frame(), frame);
    QCOMPARE(globe->Shown().devicePixelRatio(), ratio);
    QCOMPARE(globe->Shown().toImage(), art::GlobeFrame(frame, ratio).toImage());
    QCOMPARE(globe->cursor().pixmap().devicePixelRatio(), ratio);
    QCOMPARE(globe->cursor().hotSpot(), QPoint(5, 0));
  }
}

// A maximise that reaches the window all the same (on Wayland from the title
// bar the toolkit draws) leaves it at its size and in its normal state; the
// program goes on, and closing still stores the keep-on-top flag. Run under
// weston too, which ends a program whose maximised surface has another size.
void TestCounterWindow::maximiseIsRefused() {
  QTest::failOnWarning(QRegularExpression(QStringLiteral("fatal error|Protocol error")));
  Store(Valid());
  Openers openers;
  SetClock clock;
  {
    frmMain window(openers.Options(), openers.About(), clock.Get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize fixed = window.size();
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, At(1000, 700));  // keep on top
    window.windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTest::qWait(500);  // the window system's answer, if any
    QTRY_COMPARE_WITH_TIMEOUT(window.windowHandle()->windowStates() & Qt::WindowMaximized, Qt::WindowStates(),
                              5000);
    QTRY_COMPARE_WITH_TIMEOUT(window.size(), fixed, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(window.windowHandle()->maximumSize(), fixed, 5000);
    QVERIFY(window.close());
  }
  QVERIFY(modRegistry::ReadSetting(modRegistry::kSettingsKey, kOnTop) ==
          modRegistry::Setting(std::string("True")));
}

void TestCounterWindow::keepOnTopToggleAndClose() {
  Store(Valid());
  Openers openers;
  SetClock clock;
  {
    frmMain window(openers.Options(), openers.About(), clock.Get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow* handle = window.windowHandle();
    QCOMPARE(window.Settings().onTop, std::int16_t{0});

    QTest::mouseDClick(handle, Qt::LeftButton, {}, At(1000, 700));  // the uncovered picture
    QCOMPARE(window.Settings().onTop, std::int16_t{-1});
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Labels lie over the picture: a double-click there is two drag presses.
    QTest::mouseDClick(handle, Qt::LeftButton, {}, At(1500, 800));  // lblDispTime
    QTest::mouseDClick(handle, Qt::LeftButton, {}, At(900, 200));   // lblDispDay
    QTest::mouseDClick(handle, Qt::RightButton, {}, At(1000, 700));
    QCOMPARE(window.Settings().onTop, std::int16_t{-1});
    QVERIFY(window.close());
  }
  QVERIFY(modRegistry::ReadSetting(modRegistry::kSettingsKey, kOnTop) ==
          modRegistry::Setting(std::string("True")));
  // Closing writes nothing but the flag.
  QVERIFY(modRegistry::ReadSetting(modRegistry::kSettingsKey, kMessage) ==
          modRegistry::Setting(std::string("exam")));

  // The next start keeps the window on top; two double-clicks bring it back.
  frmMain window(openers.Options(), openers.About(), clock.Get());
  QCOMPARE(window.Settings().onTop, std::int16_t{-1});
  QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, At(2000, 1550));
  QCOMPARE(window.Settings().onTop, std::int16_t{0});
  QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, At(1000, 700));
  QCOMPARE(window.Settings().onTop, std::int16_t{-1});
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, At(1000, 700));
  QCOMPARE(window.Settings().onTop, std::int16_t{0});
  QVERIFY(window.close());
  QVERIFY(modRegistry::ReadSetting(modRegistry::kSettingsKey, kOnTop) ==
          modRegistry::Setting(std::string("False")));
  QCOMPARE(openers.about, 0);
  QCOMPARE(openers.options, 0);
}

void TestCounterWindow::drag_data() {
  QTest::addColumn<QPoint>("press");
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<bool>("moves");

  const struct {
    const char* surface;
    double left, top;
    bool drags;
  } surfaces[] = {
      {"background", 4900, 100, true},   {"lblDispDay", 3000, 100, true},
      {"lblDispTime", 3000, 800, true},  {"lblMessage", 3000, 1300, true},
      {"Image1", 1000, 700, false},      {"imgGlobe", 480, 360, false},
      {"cmdSetup", 480, 900, false},
  };
  for (const auto& surface : surfaces) {
    QTest::addRow("%s left", surface.surface) << At(surface.left, surface.top) << Qt::LeftButton
                                              << surface.drags;
    QTest::addRow("%s right", surface.surface) << At(surface.left, surface.top) << Qt::RightButton
                                               << false;
  }
  QTest::newRow("lblDispTime middle") << At(3000, 800) << Qt::MiddleButton << false;
}

void TestCounterWindow::drag() {
  QFETCH(QPoint, press);
  QFETCH(Qt::MouseButton, button);
  QFETCH(bool, moves);

  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.RefreshCounter();  // the globe shows
  window.move(200, 150);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QPoint start = window.pos();
  const QPoint step(30, 20);

  // The press goes through the window, so that the control under the
  // pointer takes it; the movement is given in screen coordinates, as the
  // window may move under the pointer.
  QWindow* handle = window.windowHandle();
  QWidget* pressed = window.childAt(press);
  const QPoint pressGlobal = window.mapToGlobal(press);
  QTest::mousePress(handle, button, {}, press);
  QWidget* receiver = pressed != nullptr ? pressed : &window;
  QMouseEvent move(QEvent::MouseMove, receiver->mapFromGlobal(QPointF(pressGlobal + step)),
                   QPointF(pressGlobal + step), Qt::NoButton, button, Qt::NoModifier);
  QApplication::sendEvent(receiver, &move);
  QCOMPARE(window.pos(), moves ? start + step : start);
  QTest::mouseRelease(handle, button, {}, press);
}

void TestCounterWindow::globeOpensAbout_data() {
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::newRow("left") << Qt::LeftButton;
  QTest::newRow("right") << Qt::RightButton;
  QTest::newRow("middle") << Qt::MiddleButton;
}

void TestCounterWindow::globeOpensAbout() {
  QFETCH(Qt::MouseButton, button);
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QWindow* handle = window.windowHandle();

  // Before the first tick the globe is hidden, and there is nothing to press.
  QTest::mouseClick(handle, button, {}, At(480, 360));
  QCOMPARE(openers.about, 0);

  window.RefreshCounter();
  QTest::mousePress(handle, button, {}, At(480, 360));
  QCOMPARE(openers.about, 1);  // on the press
  QTest::mouseRelease(handle, button, {}, At(480, 360));
  QCOMPARE(openers.about, 1);  // and not again for the click
  QCOMPARE(openers.options, 0);
}

void TestCounterWindow::setupOpensOptions() {
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* setup = Child<QPushButton>(window, "cmdSetup");

  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, At(480, 900));
  QCOMPARE(openers.options, 1);
  QVERIFY(openers.windowVisibleAtOptions);

  // The button holds the focus, and Tab finds no other control.
  QTRY_COMPARE(QApplication::focusWidget(), setup);
  QTest::keyClick(&window, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), setup);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(openers.options, 2);
  // Enter and keypad Enter press it as Space does.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(openers.options, 3);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(openers.options, 4);
  QCOMPARE(openers.about, 0);

  // Its focus shows from the first moment, not only after a key: a mark
  // over more than a text cursor's column, standing out 3:1.
  const QImage focused = setup->grab().toImage();
  setup->clearFocus();
  QTRY_VERIFY(!setup->hasFocus());
  const QRect mark = drawncontrast::StandingOut(focused, setup->grab().toImage());
  const int least = qCeil(3 * focused.devicePixelRatio());
  QVERIFY2(mark.width() > least && mark.height() > least,
           qPrintable(QStringLiteral("the focus shows in %1 x %2 pixels").arg(mark.width()).arg(mark.height())));
}

// Under a desktop palette of light text on dark faces, Setup keeps dark
// text on its light face.
void TestCounterWindow::setupStaysReadableOnADarkDesktop() {
  const QPalette desktop = QApplication::palette();
  QApplication::setPalette(drawncontrast::DarkDesktopPalette());
  const auto restore = qScopeGuard([&desktop] { QApplication::setPalette(desktop); });
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* setup = Child<QPushButton>(window, "cmdSetup");
  const double contrast = drawncontrast::DrawnTextContrast(
      *setup, [setup](bool on) { setup->setText(on ? QStringLiteral("Setup") : QString()); });
  QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast, 'f', 2)));
}

void TestCounterWindow::logicErrorShowsOnceForTheSameSettings() {
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The first moment of year 0 one hour east of GMT: on GMT it would fall
  // in year -1, which four digits cannot hold.
  window.Settings().theSourceTime = "00000101000000";
  window.Settings().SourceTZ = "+01:00";
  window.Settings().theTargetTime = "Now";
  window.Settings().TargetTZ = "+00:00";
  const QString uncorrectedDay = QString::fromStdString(
      CounterTexts(Settings("00000101000000", "Now", "+00:00", "+00:00", 0, "", 0), clock.reading).dayText);

  window.RefreshCounter();
  QTRY_COMPARE(OpenMessageBoxes().size(), std::size_t{1});
  QMessageBox* box = OpenMessageBoxes().front();
  QCOMPARE(box->windowTitle(), QStringLiteral("Spanwright"));
  QCOMPARE(box->text(),
           QStringLiteral("Logic Error Occured at Greenwitch.  Please report this problem."));
  QCOMPARE(box->icon(), QMessageBox::NoIcon);
  QCOMPARE(box->buttons().size(), 1);
  QVERIFY(box->isModal());
  // The counter goes on with the source taken as it stands.
  QCOMPARE(Child<QLabel>(window, "lblDispDay")->text(), uncorrectedDay);

  auto okAndTicks = [&] {
    const QPointer<QMessageBox> open(OpenMessageBoxes().front());
    open->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(open.isNull());
    const int reads = clock.reads;
    QTRY_VERIFY(clock.reads >= reads + 3);  // the timer's own ticks
  };
  // The ticks go on while the box is open, stacking no further box, and
  // after its OK the same fault shows no box again.
  int reads = clock.reads;
  QTRY_VERIFY(clock.reads >= reads + 3);
  QCOMPARE(OpenMessageBoxes().size(), std::size_t{1});
  okAndTicks();
  QCOMPARE(OpenMessageBoxes().size(), std::size_t{0});
  QCOMPARE(Child<QLabel>(window, "lblDispDay")->text(), uncorrectedDay);

  // Another zone with the same failing source shows it once more.
  window.Settings().TargetTZ = "-01:00";
  QTRY_COMPARE(OpenMessageBoxes().size(), std::size_t{1});
  okAndTicks();
  QCOMPARE(OpenMessageBoxes().size(), std::size_t{0});

  // Settings that correct without fault, then the failing ones again.
  window.Settings().SourceTZ = "-01:00";
  reads = clock.reads;
  QTRY_VERIFY(clock.reads >= reads + 2);
  QCOMPARE(OpenMessageBoxes().size(), std::size_t{0});
  window.Settings().SourceTZ = "+01:00";
  QTRY_COMPARE(OpenMessageBoxes().size(), std::size_t{1});
  window.findChild<QTimer*>("timRefresh")->stop();
  OpenMessageBoxes().front()->button(QMessageBox::Ok)->click();
}

void TestCounterWindow::messageShowsItsBeginning_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("smaller");  // drawn in smaller type
  QTest::addColumn<bool>("cut");      // cut with an ellipsis
  QTest::addColumn<bool>("rightToLeft");

  // 46 characters, and the longest message the editor makes: 44 and "...".
  QTest::newRow("46 characters") << "days until AP Physics exam, and then holidays!" << false << false << false;
  QTest::newRow("46 capitals") << "UNTIL THE PHYSICS EXAM AND THE END OF THE YEAR" << true << false << false;
  QTest::newRow("47 wide characters") << QString(44, QLatin1Char('W')) + "..." << true << true << false;
  QTest::newRow("markup, too wide")
      << "<img src=\"/nonexistent.png\"><b>" + QString(36, QLatin1Char('W')) + "</b>" << true << true << false;
  QTest::newRow("right to left") << QString::fromUtf8("שלום עולם") << false << false << true;
  QTest::newRow("right to left, too wide")
      << QString::fromUtf8("שלום עולם ").repeated(12).trimmed() << true << true << true;
}

void TestCounterWindow::messageShowsItsBeginning() {
  QFETCH(QString, message);
  QFETCH(bool, smaller);
  QFETCH(bool, cut);
  QFETCH(bool, rightToLeft);

  Store(Valid({{kMessage, message.toStdString()}}));
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* label = static_cast<CaptionLabel*>(window.lblMessage);
  QCOMPARE(label->text(), message);
  QCOMPARE(label->font().pointSizeF(), 9.75);  // the layout's size stays the label's own

  // Whole or cut, whatever its script, the text lies against the right
  // edge and is not clipped at the left.
  const Ink ink = InkOf(*label);
  const QString where = QStringLiteral("ink from %1 to %2").arg(ink.left).arg(ink.right);
  const int width = label->width();
  QVERIFY2(ink.left > 0, qPrintable(where));
  QVERIFY2(ink.right >= width - 4, qPrintable(where));

  const CaptionLabel::Drawn drawn = label->Fitted();
  QCOMPARE(drawn.font.pointSizeF() < 9.75, smaller);
  QVERIFY(drawn.font.pointSizeF() >= layout::kLineFloorPoints);
  QVERIFY(drawn.alignment.testFlag(Qt::AlignRight));
  QCOMPARE(!drawn.whole, cut);
  QVERIFY(drawn.alignment.testFlag(Qt::AlignAbsolute));
  QCOMPARE(drawn.direction, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  if (cut) {
    QVERIFY2(drawn.text.endsWith(QChar(0x2026)), qPrintable(drawn.text));
    QVERIFY2(message.startsWith(drawn.text.chopped(1)), qPrintable(drawn.text));
  } else {
    QCOMPARE(drawn.text, message);
  }

  // The whole text as the tool tip, where it is cut.
  const QPoint middle = label->rect().center();
  QHelpEvent help(QEvent::ToolTip, middle, label->mapToGlobal(middle));
  QApplication::sendEvent(label, &help);
  if (cut) {
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(testsupport::ShownToolTip(), message);  // as written, markup and all
    QToolTip::hideText();
  } else {
    QVERIFY(!QToolTip::isVisible());
  }
}

void TestCounterWindow::controlsSayWhatTheyAre_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");  // null: none asked for
  QTest::newRow("setup") << "cmdSetup" << "Setup" << QString();
  // The globe and the picture name the keys that do what the mouse does there.
  QTest::newRow("globe") << "imgGlobe" << "About" << "Press the globe, or press F1, for the About box.";
  QTest::newRow("picture") << "Image1" << "Keep on top: double-click"
                           << "Double-click the picture, or press Ctrl+T, to keep the window above all others, "
                              "and again to stop.";
  // A caption is read as what it shows, and described by what it is.
  QTest::newRow("message") << "lblMessage" << "exam" << "Message";
  QTest::newRow("days") << "lblDispDay" << "0 Days" << "Days counted";
  QTest::newRow("time") << "lblDispTime" << "01:00:05" << "Time counted";
}

void TestCounterWindow::controlsSayWhatTheyAre() {
  QFETCH(QString, control);
  QFETCH(QString, name);
  QFETCH(QString, description);
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.RefreshCounter();

  clock.reading = {2024, 2, 29, 13, 0, 5};
  window.RefreshCounter();
  QWidget* widget = Child<QWidget>(window, control);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  QVERIFY(accessible != nullptr);
  QCOMPARE(accessible->text(QAccessible::Name), name);
  if (!description.isNull()) QCOMPARE(accessible->text(QAccessible::Description), description);
}

// A screen reader sees the counter window as a top-level window (AT-SPI
// "frame"), named by its title, and reads its controls the interval first.
void TestCounterWindow::windowIsAFrameToAScreenReader() {
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.RefreshCounter();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
  QVERIFY(accessible != nullptr);
  QCOMPARE(accessible->role(), QAccessible::Window);
  QCOMPARE(accessible->text(QAccessible::Name), window.windowTitle());
  QStringList read;
  for (int k = 0; k < accessible->childCount(); ++k) {
    QAccessibleInterface* child = accessible->child(k);
    QVERIFY(child != nullptr);
    QCOMPARE(accessible->indexOfChild(child), k);
    read << child->object()->objectName();
  }
  QCOMPARE(read, QStringList({"lblDispDay", "lblDispTime", "lblMessage", "imgGlobe", "Image1", "cmdSetup"}));
}

namespace {

// What a tick changes of the window's controls: a control shown or hidden
// (which a screen reader hears of, and for which the toolkit asks the
// window system where the pointer is), and any accessibility update sent
// while a screen reader's bridge is active.
class TickWatcher : public QObject {
public:
  explicit TickWatcher(QWidget& window) : window_(window) {
    qApp->installEventFilter(this);
    watcher_ = this;
    before_ = QAccessible::installUpdateHandler(&Record);
  }
  ~TickWatcher() override {
    QAccessible::installUpdateHandler(before_);
    watcher_ = nullptr;
  }
  QString seen;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && Inside(watched))
      seen += QStringLiteral("%1 %2; ").arg(type == QEvent::Show ? "shown" : "hidden", watched->objectName());
    return false;
  }

private:
  bool Inside(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && (widget == &window_ || window_.isAncestorOf(widget));
  }
  static void Record(QAccessibleEvent* event) {
    if (watcher_ != nullptr && watcher_->Inside(event->object()))
      watcher_->seen += QStringLiteral("update %1 from %2; ").arg(int(event->type()), 0, 16).arg(event->object()->objectName());
  }

  QWidget& window_;
  static inline TickWatcher* watcher_ = nullptr;
  QAccessible::UpdateHandler before_ = nullptr;
};

}  // namespace

// The globe turns and the texts change on every tick; no control is shown
// or hidden by it, and a screen reader hears of none of it unasked (it reads
// the texts when it asks).
void TestCounterWindow::ticksShowAndHideNothing() {
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.findChild<QTimer*>("timRefresh")->stop();  // the test ticks by hand
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.RefreshCounter();  // the globe shows for the first time
  const QString dayBefore = Child<QLabel>(window, "lblDispDay")->text();
  const QString timeBefore = Child<QLabel>(window, "lblDispTime")->text();

  TickWatcher watcher(window);
  for (int tick = 0; tick < 12; ++tick) {
    clock.reading.second = (clock.reading.second + 1) % 60;  // the time text changes
    if (tick == 6) clock.reading.day += 1;                  // and once the day text
    window.RefreshCounter();
    QCoreApplication::processEvents();
  }
  QVERIFY(Child<QLabel>(window, "lblDispDay")->text() != dayBefore);
  QVERIFY(Child<QLabel>(window, "lblDispTime")->text() != timeBefore);
  QVERIFY2(watcher.seen.isEmpty(), qPrintable(watcher.seen));
}

// F1 opens the About box and Ctrl+T toggles keep-on-top, as the globe and a
// double-click on the picture do; Setup, which holds the focus, keeps Space
// and takes neither key.
void TestCounterWindow::keysReachAboutAndKeepOnTop() {
  Store(Valid());
  Openers openers;
  SetClock clock;
  {
    frmMain window(openers.Options(), openers.About(), clock.Get());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(QApplication::focusWidget(), Child<QPushButton>(window, "cmdSetup"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(openers.about, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(window.Settings().onTop, std::int16_t{-1});
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(window.Settings().onTop, std::int16_t{0});
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(openers.options, 0);
    // A plain T, and Alt+T, are nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    QCOMPARE(window.Settings().onTop, std::int16_t{0});

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(openers.options, 1);
    QCOMPARE(openers.about, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(window.close());
  }
  // The key's choice is stored as the double-click's is.
  QVERIFY(modRegistry::ReadSetting(modRegistry::kSettingsKey, kOnTop) ==
          modRegistry::Setting(std::string("True")));
}

// A screen reader's action on each control does what the mouse does there,
// and the picture is heard checked while the window is kept on top.
void TestCounterWindow::screenReaderActionsDoWhatTheMouseDoes() {
  Store(Valid());
  Openers openers;
  SetClock clock;
  frmMain window(openers.Options(), openers.About(), clock.Get());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const auto reader = [&window](const char* control) {
    return QAccessible::queryAccessibleInterface(Child<QWidget>(window, control));
  };
  QAccessibleInterface* picture = reader("Image1");
  QCOMPARE(picture->role(), QAccessible::CheckBox);
  QVERIFY(!picture->state().checked);
  QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
  QCOMPARE(window.Settings().onTop, std::int16_t{-1});
  QVERIFY(picture->state().checked);

  struct Case {
    const char* control;
    QString action;
  };
  const Case cases[] = {{"Image1", QAccessibleActionInterface::toggleAction()},
                        {"imgGlobe", QAccessibleActionInterface::pressAction()},
                        {"cmdSetup", QAccessibleActionInterface::pressAction()}};
  for (const Case& c : cases) {
    QAccessibleActionInterface* actions = reader(c.control)->actionInterface();
    QVERIFY2(actions != nullptr && actions->actionNames().contains(c.action), c.control);
    actions->doAction(c.action);
  }
  // Each after the screen reader's request is answered.
  QTRY_COMPARE(openers.options, 1);
  QCOMPARE(openers.about, 1);
  QCOMPARE(window.Settings().onTop, std::int16_t{0});
  QVERIFY(!picture->state().checked);
  // A caption has no action: a press there drags.
  QAccessibleActionInterface* caption = reader("lblDispTime")->actionInterface();
  QVERIFY(caption == nullptr || caption->actionNames().isEmpty());
}

QTEST_MAIN(TestCounterWindow)
#include "counter_window_test.moc"
