// The About box in the user's language: its texts and spoken names come
// from the catalog in use; without a catalog they are the English as written.
#include <QLabel>
#include <QtTest>
#include <filesystem>

#include "qt/about_window.h"
#include "about/layout.h"
#include "testing/test_settings.h"
#include "translation/catalog.h"
#include "translation/translation.h"

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

class TestAboutLanguage : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { translation::Use(translation::Catalog()); }

  void everyTextComesFromTheCatalog_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("Russian") << "ru";
    QTest::newRow("Japanese") << "ja";
    QTest::newRow("no catalog") << "";
  }
  void everyTextComesFromTheCatalog() {
    QFETCH(QString, language);
    if (!language.isEmpty()) {
      const auto file = std::filesystem::path(SPANWRIGHT_CATALOG_DIR) / language.toStdString() / "LC_MESSAGES" /
                        "spanwright.mo";
      auto catalog = translation::Catalog::FromFile(file);
      QVERIFY(catalog.has_value());
      translation::Use(std::move(*catalog));
    }
    const translation::Catalog& catalog = translation::Current();
    QWidget main;
    const CounterSettings settings = testsupport::FirstRunSettings();
    frmAbout box(main, settings);
    QCOMPARE(box.accessibleName(), Q(catalog.Text(about::kForm.spoken)));
    int translated = 0;
    for (const layout::Row& row : about::kForm.rows) {
      const auto* control = box.findChild<QWidget*>(Q(row.name));
      QVERIFY2(control != nullptr, row.name.data());
      if (!row.spoken.empty()) QCOMPARE(control->accessibleName(), Q(catalog.Text(row.spoken)));
      const auto* label = qobject_cast<const QLabel*>(control);
      if (label == nullptr || row.text.empty()) continue;
      QCOMPARE(label->text(), Q(catalog.Text(row.text)));
      if (catalog.Text(row.text) != row.text) ++translated;
    }
    QVERIFY(language.isEmpty() ? translated == 0 : translated >= 4);
  }
};

QTEST_MAIN(TestAboutLanguage)
#include "about_window_language_test.moc"
