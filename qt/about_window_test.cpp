#include "qt/about_window.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "testing/widget_test.h"
#include "qt/top_most_window.h"
#include "qt/twips.h"

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);

// The counter window as far as the box sees it: a borderless window at a
// known place, holding the settings.
struct CounterStandIn {
  explicit CounterStandIn(std::int16_t onTop, QRect frame = QRect(200, 80, 342, 134))
      : window(nullptr, Qt::FramelessWindowHint) {
    settings.onTop = onTop;
    window.setGeometry(frame);
    SetTopMost(window, onTop);
    window.show();
  }
  QWidget window;
  CounterSettings settings;
};

bool HasHint(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
         (handle == nullptr || handle->flags().testFlag(Qt::WindowStaysOnTopHint));
}

QLabel* Label(const QWidget& box, const char* name) { return testsupport::Child<QLabel>(box, name); }

QColor TextColour(const QWidget& box, const char* name) {
  return Label(box, name)->palette().color(QPalette::WindowText);
}

// The name of what lies at a point of the box ("" for its background).
QString SurfaceAt(const QWidget& box, QPoint point) {
  const QWidget* child = box.childAt(point);
  return child == nullptr ? QString() : child->objectName();
}

// One point (pixels) on each surface of the box, where it lies uppermost.
void AddSurfaceRows() {
  QTest::addColumn<QPoint>("point");
  QTest::addColumn<QString>("surface");
  QTest::newRow("background") << QPoint(5, 5) << "";
  QTest::newRow("background right") << QPoint(385, 100) << "";
  QTest::newRow("line") << QPoint(150, 48) << "Line1";
  QTest::newRow("title") << QPoint(150, 25) << "lblTitle";
  QTest::newRow("version") << QPoint(330, 40) << "lblVersion";
  QTest::newRow("date") << QPoint(330, 215) << "lblDate";
  QTest::newRow("picture") << QPoint(20, 100) << "Image1";
  QTest::newRow("name") << QPoint(200, 60) << "lblName";
  QTest::newRow("e-mail") << QPoint(150, 85) << "lblContact_0";
  QTest::newRow("web") << QPoint(150, 104) << "lblContact_1";
  QTest::newRow("purpose") << QPoint(200, 140) << "lblExplain_0";
  QTest::newRow("notice") << QPoint(150, 200) << "lblExplain_1";
}

// A movement of the pointer to a global position with the left button held.
void DragTo(QWidget& receiver, QPoint global) {
  QMouseEvent move(QEvent::MouseMove, receiver.mapFromGlobal(QPointF(global)), QPointF(global),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&receiver, &move);
}

// Runs `check` on the open box from inside its modal loop; `check` closes it.
void WhileOpen(QWidget& main, const CounterSettings& settings,
               const std::function<void(frmAbout&)>& check) {
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    check(*box);
    if (box->isVisible()) box->reject();
  });
  frmAbout::OpenOver(main, settings);
}

// The lines of a label's text as it wraps them, in the box's coordinates.
QList<QRectF> TextLines(const QLabel& label) {
  QTextLayout layout(label.text(), label.font());
  QTextOption option(label.alignment());
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QList<QRectF> lines;
  qreal top = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(label.width());
    lines.append(QRectF(label.x(), label.y() + top, line.naturalTextWidth(), line.height()));
    top += line.height();
  }
  layout.endLayout();
  return lines;
}

}  // namespace

class AboutTest : public QObject {
  Q_OBJECT

private slots:
  // Labels naming no font use Arial's widths at 7.5 points, a small narrow
  // face that keeps every text within its box.
  void layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twipsRect");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");  // as named; drawn with DrawnFamily()
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    const QColor cyan(0x80, 0xFF, 0xFF);
    QTest::newRow("date") << "lblDate" << QRect(4560, 3120, 975, 255) << kRed << "Jan 25, MM"
                          << "Arial" << 7.5 << false;
    QTest::newRow("web") << "lblContact_1" << QRect(1440, 1440, 3015, 255) << kYellow << ""
                         << "Arial" << 7.5 << false;
    QTest::newRow("e-mail") << "lblContact_0" << QRect(1440, 1200, 1935, 255) << kYellow << ""
                            << "Arial" << 7.5 << false;
    QTest::newRow("notice") << "lblExplain_1" << QRect(1080, 2520, 4455, 855) << cyan << ""
                            << "Arial" << 7.5 << false;
    QTest::newRow("purpose")
        << "lblExplain_0" << QRect(1080, 1680, 4455, 1095) << cyan
        << "The Spanwright is designed to calculate the exact time between two events.  Using it "
           "you can easily keep track of how many SECONDS you have lived, or how much more time "
           "you have to wait until graduation, or the new Millennium."
        << "Arial" << 7.5 << false;
    QTest::newRow("name") << "lblName" << QRect(1320, 840, 2655, 255) << QColor(0x00, 0xFF, 0x00)
                          << "" << "MS Sans Serif" << 9.75 << false;
    QTest::newRow("version") << "lblVersion" << QRect(4680, 480, 615, 255) << kYellow << "V. " SPANWRIGHT_VERSION
                             << "Arial" << 9.75 << false;
    QTest::newRow("title") << "lblTitle" << QRect(840, 120, 3735, 615) << kRed << "Spanwright"
                           << "Times New Roman" << 26.25 << true;
  }
  void layout() {
    QFETCH(QString, name);
    QFETCH(QRect, twipsRect);
    QFETCH(QColor, colour);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    CounterStandIn main(0);
    frmAbout box(main.window, main.settings);
    QCOMPARE(box.size(), twips::Size(5880, 3405));
    const auto* label = box.findChild<QLabel*>(name);
    QVERIFY(label != nullptr);
    QCOMPARE(label->geometry(),
             twips::Rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QVERIFY(!label->text().isEmpty());
    if (!text.isEmpty()) QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->wordWrap());
    QVERIFY(label->alignment().testFlag(Qt::AlignLeft));
    QVERIFY(!label->autoFillBackground());
    const QFontInfo drawn(label->font());
    QCOMPARE(drawn.family(), testsupport::DrawnFamily(family));
    QCOMPARE(drawn.pointSizeF(), points);
    QCOMPARE(drawn.bold(), bold);
  }

  // Each text wraps within its own box, and no text runs under another:
  // a longer notice would reach the date below it.
  void textsStayInTheirBoxes() {
    CounterStandIn main(0);
    frmAbout box(main.window, main.settings);
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
      if (label->text().isEmpty()) continue;  // the picture
      const QRectF place(label->geometry());
      for (const QRectF& line : TextLines(*label)) {
        QVERIFY2(place.contains(line), qPrintable(label->objectName() + " spills out of its box"));
        for (const QLabel* other : labels) {
          if (other == label || other->text().isEmpty()) continue;
          for (const QRectF& otherLine : TextLines(*other)) {
            QVERIFY2(!line.intersects(otherLine),
                     qPrintable(label->objectName() + " runs under " + other->objectName()));
          }
        }
      }
    }
  }

  void borderlessBlackAndOwned() {
    CounterStandIn main(0);
    frmAbout box(main.window, main.settings);
    QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(box.windowType(), Qt::Dialog);
    QCOMPARE(box.parentWidget(), &main.window);
    QVERIFY(box.isModal());
    QCOMPARE(box.palette().color(QPalette::Window), QColor(Qt::black));
    const auto* line = box.findChild<QWidget*>("Line1");
    QVERIFY(line != nullptr);
    QCOMPARE(line->geometry(), QRect(twips::Point(840, 720), twips::Point(4560, 720)).adjusted(0, 0, -1, 0));
    QCOMPARE(line->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x00));
    QVERIFY(line->autoFillBackground());
    const auto* image = Label(box, "Image1");
    QVERIFY(image != nullptr);
    QCOMPARE(image->geometry(), twips::Rect(0, 1080, 1485, 1620));
    // Drawn for the screen's pixel ratio (the scaled run sets 2), at its own size.
    QCOMPARE(image->pixmap().devicePixelRatio(), box.devicePixelRatioF());
    QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), QSize(99, 108));
  }

  // Where surfaces overlap, the one listed higher lies above.
  void stackingOrder_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("surface");
    QTest::newRow("line over title") << QPoint(150, 48) << "Line1";
    QTest::newRow("web over e-mail") << QPoint(150, 96) << "lblContact_1";
    QTest::newRow("web over purpose") << QPoint(150, 112) << "lblContact_1";
    QTest::newRow("notice over purpose") << QPoint(200, 170) << "lblExplain_1";
    QTest::newRow("date over notice") << QPoint(330, 215) << "lblDate";
    QTest::newRow("picture over name") << QPoint(90, 72) << "Image1";
    QTest::newRow("purpose over picture") << QPoint(80, 150) << "lblExplain_0";
    QTest::newRow("e-mail over picture") << QPoint(97, 85) << "lblContact_0";
  }
  void stackingOrder() {
    QFETCH(QPoint, point);
    QFETCH(QString, surface);
    CounterStandIn main(0);
    frmAbout box(main.window, main.settings);
    QCOMPARE(SurfaceAt(box, point), surface);
  }

  // The press goes through the window system's hit test, as a user's does.
  void rightPressAnywhereCloses_data() { AddSurfaceRows(); }
  void rightPressAnywhereCloses() {
    QFETCH(QPoint, point);
    QFETCH(QString, surface);
    CounterStandIn main(-1);
    frmAbout box(main.window, main.settings);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(SurfaceAt(box, point), surface);

    QTest::mousePress(box.windowHandle(), Qt::MiddleButton, {}, point);
    QTest::mouseRelease(box.windowHandle(), Qt::MiddleButton, {}, point);
    QVERIFY(box.isVisible());
    QVERIFY(HasHint(box));

    QTest::mousePress(box.windowHandle(), Qt::RightButton, {}, point);
    QVERIFY(!box.isVisible());
    // Handed back on closing, not only when the box is destroyed.
    QVERIFY(HasHint(main.window));
    QVERIFY(!HasHint(box));
    QTest::mouseRelease(main.window.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
  }

  void leftPressDragsTheBox_data() { AddSurfaceRows(); }
  void leftPressDragsTheBox() {
    QFETCH(QPoint, point);
    CounterStandIn main(0);
    frmAbout box(main.window, main.settings);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint start = box.pos();
    const QPoint press = box.mapToGlobal(point);

    QTest::mousePress(box.windowHandle(), Qt::LeftButton, {}, point);
    QWidget* receiver = box.childAt(point) != nullptr ? box.childAt(point) : &box;
    DragTo(*receiver, press + QPoint(25, -12));
    QCOMPARE(box.pos(), start + QPoint(25, -12));
    DragTo(*receiver, press + QPoint(-40, 30));
    QCOMPARE(box.pos(), start + QPoint(-40, 30));
    QTest::mouseRelease(box.windowHandle(), Qt::LeftButton, {}, point);
    const QPoint dropped = box.pos();
    DragTo(*receiver, press + QPoint(60, 60));
    QCOMPARE(box.pos(), dropped);
    QVERIFY(box.isVisible());
  }

  // The contact under the pointer turns red and the other yellow at every
  // movement; title, version and date leave both as they are.
  void contactColoursFollowThePointer() {
    CounterStandIn main(0);
    frmAbout box(main.window, main.settings);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    struct Step {
      const char* over;
      QPoint point;
      QColor contact0, contact1;
    };
    const Step steps[] = {
        {"e-mail", {150, 85}, kRed, kYellow},
        {"web, in one movement", {150, 104}, kYellow, kRed},
        {"title keeps", {150, 25}, kYellow, kRed},
        {"version keeps", {330, 40}, kYellow, kRed},
        {"date keeps", {330, 215}, kYellow, kRed},
        {"name resets", {200, 60}, kYellow, kYellow},
        {"e-mail again", {150, 85}, kRed, kYellow},
        {"line resets", {150, 48}, kYellow, kYellow},
        {"web again", {150, 104}, kYellow, kRed},
        {"picture resets", {20, 100}, kYellow, kYellow},
        {"e-mail", {150, 85}, kRed, kYellow},
        {"notice resets", {150, 200}, kYellow, kYellow},
        {"web", {150, 104}, kYellow, kRed},
        {"purpose resets", {200, 140}, kYellow, kYellow},
        {"e-mail", {150, 85}, kRed, kYellow},
        {"background resets", {385, 100}, kYellow, kYellow},
    };
    for (const Step& step : steps) {
      QTest::mouseMove(box.windowHandle(), step.point);
      QVERIFY2(TextColour(box, "lblContact_0") == step.contact0, step.over);
      QVERIFY2(TextColour(box, "lblContact_1") == step.contact1, step.over);
    }
  }

  // Each opening makes a new box: centred over the counter window where it
  // is now, both contacts yellow, whatever the last box showed.
  void eachOpeningStartsAfresh() {
    CounterStandIn main(0, QRect(200, 80, 342, 134));
    struct Seen {
      QPoint pos;
      QColor contact0, contact1;
      bool wasModal = false;
    };
    Seen first, second;
    const auto look = [](Seen& seen) {
      return [&seen](frmAbout& box) {
        seen = {box.pos(), TextColour(box, "lblContact_0"), TextColour(box, "lblContact_1"),
                box.isModal() && QApplication::activeModalWidget() == &box};
        QTest::mouseMove(box.windowHandle(), QPoint(150, 85));  // e-mail turns red
        QTest::mousePress(box.windowHandle(), Qt::RightButton, {}, QPoint(150, 85));
      };
    };
    WhileOpen(main.window, main.settings, look(first));
    QTest::mouseRelease(main.window.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
    main.window.move(300, 100);
    WhileOpen(main.window, main.settings, look(second));
    QTest::mouseRelease(main.window.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));

    QVERIFY(first.wasModal);
    QVERIFY(second.wasModal);
    // 3000 - 375 = 2625 and 1200 - 697.5 = 502.5 twips; then 4500 - 375 and 1500 - 697.5.
    QCOMPARE(first.pos, twips::Point(2625, 502.5));
    QCOMPARE(second.pos, twips::Point(4125, 802.5));
    for (const Seen& seen : {first, second}) {
      QCOMPARE(seen.contact0, kYellow);
      QCOMPARE(seen.contact1, kYellow);
    }
    QVERIFY(main.window.findChildren<frmAbout*>().isEmpty());  // gone after each closing
  }

  // Every way of closing hands keep-on-top back to the counter window.
  // A screen reader hears what each text says, with what it is as its
  // description, and the box's texts in the order the eye reads them.
  void surfacesSayWhatTheyAre_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("box") << "frmAbout" << "About";
    QTest::newRow("title") << "lblTitle" << "Program name";
    QTest::newRow("version") << "lblVersion" << "Version";
    QTest::newRow("date") << "lblDate" << "Date";
    QTest::newRow("name") << "lblName" << "Credit";
    QTest::newRow("e-mail") << "lblContact_0" << "E-mail address";
    QTest::newRow("web") << "lblContact_1" << "Web address";
    QTest::newRow("purpose") << "lblExplain_0" << "What the program is for";
    QTest::newRow("notice") << "lblExplain_1" << "Notice";
    QTest::newRow("picture") << "Image1" << "Picture";
    QTest::newRow("line") << "Line1" << "Rule under the title";
  }
  void surfacesSayWhatTheyAre() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    CounterStandIn main(0);
    bool checked = false;
    WhileOpen(main.window, main.settings, [&](frmAbout& box) {
      QWidget* widget = box.objectName() == control ? &box : testsupport::Child<QWidget>(box, control);
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      QVERIFY(accessible != nullptr);
      if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->pixmap().isNull()) {
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(accessible->text(QAccessible::Name), label->text());
        QCOMPARE(accessible->text(QAccessible::Description), name);
      } else {
        QCOMPARE(accessible->text(QAccessible::Name), name);
      }
      if (control == "Line1") QCOMPARE(accessible->role(), QAccessible::Separator);
      if (widget == &box) {
        QStringList read;
        for (int k = 0; k < accessible->childCount(); ++k) read << accessible->child(k)->object()->objectName();
        QCOMPARE(read, QStringList({"lblTitle", "lblVersion", "Line1", "lblName", "Image1", "lblContact_0",
                                    "lblContact_1", "lblExplain_0", "lblExplain_1", "lblDate"}));
      }
      checked = true;
    });
    QVERIFY(checked);
  }

  void closingHandsTopMostBack_data() {
    QTest::addColumn<int>("onTop");
    QTest::addColumn<QString>("how");
    for (const char* how : {"right button", "escape", "window manager"}) {
      QTest::addRow("on top, %s", how) << -1 << how;
      QTest::addRow("not on top, %s", how) << 0 << how;
    }
  }
  void closingHandsTopMostBack() {
    QFETCH(int, onTop);
    QFETCH(QString, how);
    CounterStandIn main(static_cast<std::int16_t>(onTop));
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    bool boxOnTop = false, mainOnTop = true, boxClosed = false;
    WhileOpen(main.window, main.settings, [&](frmAbout& box) {
      boxOnTop = HasHint(box);
      mainOnTop = HasHint(main.window);
      if (how == "right button")
        QTest::mousePress(box.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
      else if (how == "escape")
        QTest::keyClick(&box, Qt::Key_Escape);
      else
        box.windowHandle()->close();
      boxClosed = !box.isVisible();
    });
    if (how == "right button")
      QTest::mouseRelease(main.window.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(boxClosed);
    QCOMPARE(boxOnTop, onTop == -1);
    QVERIFY(!mainOnTop);
    QCOMPARE(HasHint(main.window), onTop == -1);
    QVERIFY(main.window.isVisible());
  }
};

QTEST_MAIN(AboutTest)
#include "about_window_test.moc"
