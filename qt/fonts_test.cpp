#include "qt/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QtTest>

class FontsTest : public QObject {
  Q_OBJECT

private slots:
  // Every named face resolves to an installed family of the same kind, at
  // the asked size and weight; a missing face becomes its metric match.
  void namedFaces_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("match");  // where the named face is missing; empty: any sans
    QTest::addColumn<int>("minWeight");
    QTest::newRow("Arial") << "Arial" << 9.75 << false << "Liberation Sans" << int(QFont::Normal);
    QTest::newRow("Arial Black") << "Arial Black" << 15.75 << false << "Liberation Sans"
                                 << int(QFont::Black);
    QTest::newRow("Arial Black large") << "Arial Black" << 36.0 << false << "Liberation Sans"
                                       << int(QFont::Black);
    QTest::newRow("Times New Roman bold") << "Times New Roman" << 26.25 << true
                                          << "Liberation Serif" << int(QFont::Bold);
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << 9.75 << false << "Liberation Sans"
                                   << int(QFont::Normal);
  }
  void namedFaces() {
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QString, match);
    QFETCH(int, minWeight);

    const QFont font = NamedFont(family, points, bold);
    const QFontInfo shown(font);
    QVERIFY2(QFontDatabase::hasFamily(shown.family()), qPrintable(shown.family()));
    if (QFontDatabase::hasFamily(family)) {
      QCOMPARE(shown.family(), family);
    } else if (!match.isEmpty()) {
      QCOMPARE(shown.family(), match);
    } else {
      const QFontInfo sans(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
      QCOMPARE(shown.family(), sans.family());
    }
    QCOMPARE(font.pointSizeF(), points);
    QVERIFY(qAbs(shown.pointSizeF() - points) < 0.5);
    QVERIFY2(shown.weight() >= minWeight, qPrintable(QString::number(shown.weight())));
  }

  // A missing face draws exactly as its metric match asked for by name, at
  // the same size and weight: the match stands in for it when the text is
  // drawn, though the window asked for the named face.
  void missingFaceDrawsAsItsMatch() {
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QString, match);
    if (QFontDatabase::hasFamily(family) || match.isEmpty() || !QFontDatabase::hasFamily(match))
      QSKIP("the named face is installed, or its match is not");
    const QFont named = NamedFont(family, points, bold);
    QFont direct(match);
    direct.setPointSizeF(points);
    direct.setWeight(named.weight());
    direct.setStyleHint(named.styleHint());
    auto draw = [](const QFont& font) {
      QImage image(400, 80, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setFont(font);
      painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("7305 Days 01:47:49"));
      return image;
    };
    QVERIFY(draw(named) == draw(direct));
  }
  void missingFaceDrawsAsItsMatch_data() { namedFaces_data(); }

  void plainFacesStayPlain() {
    QCOMPARE(NamedFont("Arial", 9.75).weight(), QFont::Normal);
    QCOMPARE(NamedFont("Times New Roman", 12).weight(), QFont::Normal);
    QCOMPARE(NamedFont("Arial", 9.75, true).weight(), QFont::Bold);
  }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
