// The About box in the user's language: its texts and spoken names come
// from the catalog in use; without a catalog they are the English as written.
#include <QLabel>
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "qt/about_window.h"
#include "qt/ink_rows.h"
#include "about/layout.h"
#include "testing/test_settings.h"
#include "translation/catalog.h"
#include "translation/translation.h"

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

translation::Catalog CatalogOf(const std::string& language) {
  const auto file = std::filesystem::path(SPANWRIGHT_CATALOG_DIR) / language / "LC_MESSAGES" / "spanwright.mo";
  auto catalog = translation::Catalog::FromFile(file);
  if (!catalog) qFatal("no catalog at %s", file.string().c_str());
  return std::move(*catalog);
}

// Every catalog the build compiled.
std::vector<std::string> Languages() {
  std::vector<std::string> languages;
  for (const auto& folder : std::filesystem::directory_iterator(SPANWRIGHT_CATALOG_DIR))
    if (std::filesystem::exists(folder.path() / "LC_MESSAGES" / "spanwright.mo"))
      languages.push_back(folder.path().filename().string());
  std::sort(languages.begin(), languages.end());
  return languages;
}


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

  // The credit names the team in the words the program's metainfo gives its
  // developer in that language ("The Quillmarsh team": every word but the
  // article), so that the About box and a software centre agree.
  void theCreditNamesTheTeamAsTheMetainfoDoes() {
    const std::vector<std::string> languages = Languages();
    QVERIFY(languages.size() >= 10);
    for (const std::string& language : languages) {
      const translation::Catalog catalog = CatalogOf(language);
      const layout::Row* name = layout::Find(about::kForm, "lblName");
      QVERIFY(name != nullptr);
      const QString credit = Q(catalog.Text(name->text));
      QStringList words = Q(catalog.Text("The Quillmarsh team")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      QVERIFY(words.size() >= 2);
      words.removeFirst();
      for (const QString& word : words)
        QVERIFY2(credit.contains(word, Qt::CaseInsensitive),
                 qPrintable(QStringLiteral("%1: \"%2\" lacks \"%3\"").arg(Q(language), credit, word)));
    }
  }

  // Every label of the About box draws its text inside its box, in every
  // language, with its last row clear: a line that another face draws
  // letters of (Japanese) stays on the label's own baseline and does not run
  // out at the bottom.
  void everyLabelInksInsideItsBox() {
    for (const std::string& language : Languages()) {
      translation::Use(CatalogOf(language));
      QWidget main;
      const CounterSettings settings = testsupport::FirstRunSettings();
      frmAbout box(main, settings);
      for (const layout::Row& row : about::kForm.rows) {
        auto* label = box.findChild<QLabel*>(Q(row.name));
        if (label == nullptr || label->text().isEmpty() || !label->pixmap().isNull()) continue;
        const auto [first, last] = InkRows(*label);
        QVERIFY2(first >= 0 && last < label->height() - 1,
                 qPrintable(QStringLiteral("%1 %2 \"%3\": ink on rows %4 to %5 of %6")
                                .arg(Q(language), Q(row.name), label->text()).arg(first).arg(last).arg(label->height())));
      }
    }
  }
};

QTEST_MAIN(TestAboutLanguage)
#include "about_window_language_test.moc"
