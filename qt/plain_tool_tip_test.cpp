// Tool tips show their text as it is written: markup in a catalog's or the
// user's text is neither drawn nor followed, and what a screen reader reads
// is the text itself.
#include "qt/plain_tool_tip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "testing/widget_test.h"

class TestPlainToolTip : public QObject {
  Q_OBJECT

 private slots:
  void showsTheTextAsWritten_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("About");
    QTest::newRow("an image") << QStringLiteral("<img src=\"%1\">About");
    QTest::newRow("bold") << QStringLiteral("<b>About</b> & more");
    QTest::newRow("a document") << QStringLiteral("<qt><h1>About</h1></qt>");
    QTest::newRow("entities") << QStringLiteral("&lt;b&gt; &amp; &#65;");
  }

  void showsTheTextAsWritten() {
    QFETCH(QString, text);
    // A picture that a rich text tool tip would open and draw.
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("picture.png"));
    QImage(8, 8, QImage::Format_ARGB32).save(picture);
    if (text.contains(QLatin1String("%1"))) text = text.arg(picture);

    QLabel widget(QStringLiteral("globe"));
    widget.resize(100, 40);
    SetPlainToolTip(widget, text);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(widget.toolTip(), text);  // what a screen reader is told

    const QPoint middle = widget.rect().center();
    QHelpEvent help(QEvent::ToolTip, middle, widget.mapToGlobal(middle));
    QApplication::sendEvent(&widget, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(testsupport::ShownToolTip(), text);
    QToolTip::hideText();
  }
};

QTEST_MAIN(TestPlainToolTip)
#include "plain_tool_tip_test.moc"
