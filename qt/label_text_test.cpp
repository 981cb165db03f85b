#include "qt/label_text.h"

#include <QLabel>
#include <QPaintEvent>
#include <QtTest>

#include "qt/fonts.h"

namespace {

// Records the region of every paint event of one widget.
class PaintLog : public QObject {
public:
  explicit PaintLog(QWidget& widget) { widget.installEventFilter(this); }
  QRegion painted;
  int paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(event)->region();
      ++paints;
    }
    return false;
  }
};

QImage Drawn(QLabel& label, const QString& text) {
  label.setText(text);
  return label.grab().toImage();
}

}  // namespace

class LabelTextTest : public QObject {
  Q_OBJECT

private slots:
  // The repainted part holds every pixel in which the label's two texts
  // differ as drawn, and, where the characters keep their places, little
  // more: a counter's last digit repaints a sliver of its label.
  void repaintsWhatChanges_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("widest");  // the most of the label's width repainted
    QTest::addColumn<bool>("mirrored");  // laid out right to left
    const int right = Qt::AlignRight | Qt::AlignTop, left = Qt::AlignLeft | Qt::AlignTop;
    const int absoluteRight = right | Qt::AlignAbsolute;
    QTest::newRow("last digit") << "Arial Black" << 36.0 << right << "00:00:05" << "00:00:06" << 0.25 << false;
    QTest::newRow("carry into the minutes") << "Arial Black" << 36.0 << right << "00:00:59" << "00:01:00" << 0.55 << false;
    QTest::newRow("one more day") << "Arial Black" << 15.75 << right << "7305 Days" << "7306 Days" << 0.3 << false;
    QTest::newRow("a digit more") << "Arial Black" << 15.75 << right << "9999 Days" << "10000 Days" << 1.0 << false;
    QTest::newRow("years appear") << "Arial Black" << 15.75 << right << "7305 Days" << "20 Years, 0 Days" << 1.0 << false;
    QTest::newRow("shorter") << "Arial" << 9.75 << right << "a long message" << "short" << 1.0 << false;
    QTest::newRow("left aligned") << "Arial" << 9.75 << left << "Hello world" << "Hello word" << 0.8 << false;
    QTest::newRow("left, same width") << "Arial Black" << 36.0 << left << "12:00:00" << "13:00:00" << 0.4 << false;
    QTest::newRow("beyond the plane") << "Arial" << 9.75 << right << QString::fromUtf8("x\U0001F600y")
                                      << QString::fromUtf8("x\U0001F600z") << 1.0 << false;
    QTest::newRow("from empty") << "Arial Black" << 36.0 << right << "" << "00:00:00" << 1.0 << false;
    QTest::newRow("right whatever the layout") << "Arial Black" << 36.0 << absoluteRight << "00:00:05"
                                               << "00:00:06" << 0.25 << false;
    QTest::newRow("right in a mirrored layout") << "Arial Black" << 36.0 << absoluteRight << "00:00:05"
                                                << "00:00:06" << 0.25 << true;
  }
  void repaintsWhatChanges() {
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(int, alignment);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, widest);
    QFETCH(bool, mirrored);

    QWidget window;
    if (mirrored) window.setLayoutDirection(Qt::RightToLeft);
    window.resize(334, 107);
    auto* label = new QLabel(&window);
    label->setGeometry(88, 16, 233, 65);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::Alignment(alignment));
    label->setFont(NamedFont(family, points));
    const QImage before = Drawn(*label, from);
    const QImage after = Drawn(*label, to);
    label->setText(from);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    PaintLog log(*label);
    QTRY_VERIFY(label->testAttribute(Qt::WA_WState_Visible));
    SetChangedText(*label, to);
    QCOMPARE(label->text(), to);
    QTRY_VERIFY(log.paints > 0);

    const double ratio = after.devicePixelRatio();
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        if (before.pixel(x, y) == after.pixel(x, y)) continue;
        const QPoint logical(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
        if (!log.painted.contains(logical))
          QFAIL(qPrintable(QStringLiteral("pixel %1, %2 changes but is not repainted").arg(x).arg(y)));
      }
    }
    const QRect box = log.painted.boundingRect();
    QVERIFY2(box.width() <= widest * label->width(),
             qPrintable(QStringLiteral("%1 of %2 pixels wide repainted").arg(box.width()).arg(label->width())));
  }

  // Labels whose characters may move in other ways repaint whole.
  void otherLabelsRepaintWhole_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("word wrap") << "wrap";
    QTest::newRow("centred") << "centre";
    QTest::newRow("rich text") << "rich";
    QTest::newRow("margin") << "margin";
    QTest::newRow("two lines") << "lines";
    QTest::newRow("vertically centred") << "vcentre";
    QTest::newRow("mirrored layout") << "mirrored";
    QTest::newRow("right-to-left text") << "rtl";
  }
  void otherLabelsRepaintWhole() {
    QFETCH(QString, kind);
    QLabel label;
    label.resize(233, 65);
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignRight | Qt::AlignTop);
    QString from = QStringLiteral("00:00:05"), to = QStringLiteral("00:00:06");
    if (kind == QLatin1String("wrap")) label.setWordWrap(true);
    if (kind == QLatin1String("centre")) label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (kind == QLatin1String("rich")) label.setTextFormat(Qt::RichText);
    if (kind == QLatin1String("margin")) label.setMargin(3);
    if (kind == QLatin1String("lines")) to = QStringLiteral("00:00:05\n1");
    if (kind == QLatin1String("vcentre")) label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (kind == QLatin1String("mirrored")) label.setLayoutDirection(Qt::RightToLeft);
    if (kind == QLatin1String("rtl")) {
      // Absolute alignment, but the characters are drawn in the other order.
      label.setAlignment(Qt::AlignRight | Qt::AlignTop | Qt::AlignAbsolute);
      from = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd 5");
      to = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd 6");
    }
    QCOMPARE(ChangedTextRect(label, from, to), label.rect());
  }
};

QTEST_MAIN(LabelTextTest)
#include "label_text_test.moc"
