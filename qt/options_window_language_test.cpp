// The options dialog in the user's language: every caption, the title, the
// spoken names and the zone list come from the catalog in use, the zones
// still work when their entries are translated, and without a catalog
// every text is the layout's English, byte for byte.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qt/options_window.h"
#include "options/layout.h"
#include "testing/widget_test.h"
#include "translation/catalog.h"
#include "translation/translation.h"

using namespace testsupport;

namespace {

translation::Catalog CatalogOf(const QString& language) {
  if (language == QLatin1String("en")) return translation::Catalog();
  const auto file = std::filesystem::path(SPANWRIGHT_CATALOG_DIR) / language.toStdString() / "LC_MESSAGES" /
                    "spanwright.mo";
  auto catalog = translation::Catalog::FromFile(file);
  if (!catalog) qFatal("no catalog at %s", file.string().c_str());
  return std::move(*catalog);
}

translation::Catalog German() { return CatalogOf(QStringLiteral("de")); }

QString Shown(const QWidget& control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) return frame->title();
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  return {};
}

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

struct Dialog {
  SettingsHome home;
  QWidget main;
  QLabel message{&main};
  CounterSettings settings = FirstRunSettings();
  std::unique_ptr<frmOption> dialog;
  Dialog() {
    main.setGeometry(200, 200, 334, 107);
    main.show();
    dialog = std::make_unique<frmOption>(main, settings, ShowsIn(message));
  }
};

}  // namespace

class TestOptionLanguage : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { translation::Use(translation::Catalog()); }

  // Each control that shows a caption shows the catalog's words for it,
  // and only those: a control is checked against the catalog, never
  // against a copy of its translation.
  void everyTextComesFromTheCatalog_data() {
    QTest::addColumn<bool>("german");
    QTest::newRow("German") << true;
    QTest::newRow("no catalog: the English as written") << false;
  }
  void everyTextComesFromTheCatalog() {
    QFETCH(bool, german);
    translation::Use(german ? German() : translation::Catalog());
    const translation::Catalog& catalog = translation::Current();
    Dialog d;
    QCOMPARE(d.dialog->windowTitle().toUtf8(), QByteArray(catalog.Text(options::kForm.title).data()));
    int translated = 0;
    for (const layout::Row& row : options::kForm.rows) {
      const QWidget* control = Child<QWidget>(*d.dialog, Q(row.name));
      QVERIFY(control != nullptr);
      if (!row.spoken.empty()) QCOMPARE(control->accessibleName(), Q(catalog.Text(row.spoken)));
      if (row.text.empty() || row.kind == layout::Kind::kText || row.kind == layout::Kind::kCombo) continue;
      QCOMPARE(Shown(*control), Q(catalog.Text(row.text)));
      if (catalog.Text(row.text) != row.text) ++translated;
    }
    // The German catalog changes most captions (AM and PM stay), none without one.
    QVERIFY(german ? translated >= 10 : translated == 0);
    const auto* zones = Child<QComboBox>(*d.dialog, "cmbTimeZone_0");
    QCOMPARE(zones->count(), static_cast<int>(options::kZoneEntries.size()));
    for (int i = 0; i < zones->count(); ++i)
      QCOMPARE(zones->itemText(i), Q(catalog.Text(options::kZoneEntries[static_cast<std::size_t>(i)])));
  }

  void spotChecksInGerman() {
    translation::Use(German());
    Dialog d;
    QCOMPARE(d.dialog->windowTitle(), QString::fromUtf8("Optionen"));
    QCOMPARE(Child<QAbstractButton>(*d.dialog, "cmdDone")->text(), QString::fromUtf8("&Fertig"));
    QCOMPARE(Child<QGroupBox>(*d.dialog, "fraSource")->title(), QString::fromUtf8("Startzeit"));
    QCOMPARE(Child<QComboBox>(*d.dialog, "cmbTimeZone_0")->itemText(20), QString::fromUtf8("+08:00 (Taipeh)"));
  }

  // The open zone list is as wide as its entries: each entry's text and
  // the item's own margins fit beside the scroll bar, in every language.
  void theOpenZoneListShowsItsEntriesWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QStringLiteral("en");
    // Every catalog the build compiled.
    std::vector<std::string> languages;
    for (const auto& folder : std::filesystem::directory_iterator(SPANWRIGHT_CATALOG_DIR))
      if (std::filesystem::exists(folder.path() / "LC_MESSAGES" / "spanwright.mo"))
        languages.push_back(folder.path().filename().string());
    std::sort(languages.begin(), languages.end());
    QVERIFY(languages.size() >= 10);
    for (const std::string& language : languages) QTest::newRow(language.c_str()) << QString::fromStdString(language);
  }
  void theOpenZoneListShowsItsEntriesWhole() {
    QFETCH(QString, language);
    translation::Use(CatalogOf(language));
    Dialog d;
    d.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
    QTest::mouseClick(Child<QWidget>(*d.dialog, "chkTimeZone"), Qt::LeftButton, {}, QPoint(5, 8));
    auto* zones = Child<QComboBox>(*d.dialog, "cmbTimeZone_0");
    QTRY_VERIFY(zones->isVisible());
    zones->showPopup();
    QTRY_VERIFY(zones->view()->isVisible());
    const QWidget* viewport = zones->view()->viewport();
    const QFontMetrics metrics(zones->view()->font());
    for (int i = 0; i < zones->count(); ++i) {
      const int text = metrics.horizontalAdvance(zones->itemText(i));
      QVERIFY2(viewport->width() >= text + 4,
               qPrintable(QStringLiteral("\"%1\" needs %2 px of %3").arg(zones->itemText(i)).arg(text).arg(viewport->width())));
    }
    QVERIFY2(viewport->width() >= zones->view()->sizeHintForColumn(0),
             qPrintable(QStringLiteral("the entries need %1 px of %2").arg(zones->view()->sizeHintForColumn(0)).arg(viewport->width())));
    zones->hidePopup();
  }

  // A translated zone entry keeps its first six characters, which the
  // dialog reads as the zone.
  void aTranslatedZoneIsStillItsZone() {
    translation::Use(German());
    Dialog d;
    d.dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(d.dialog.get()));
    QTest::mouseClick(Child<QWidget>(*d.dialog, "chkTimeZone"), Qt::LeftButton, {}, QPoint(5, 8));
    auto* zone0 = Child<QComboBox>(*d.dialog, "cmbTimeZone_0");
    QTRY_VERIFY(zone0->isVisible());
    zone0->setFocus(Qt::MouseFocusReason);
    zone0->setCurrentIndex(20);
    QTest::keyClick(zone0, Qt::Key_Tab);
    QCOMPARE(Child<QLabel>(*d.dialog, "lblZone_0")->text(), QStringLiteral("GMT +08:00"));
  }
};

QTEST_MAIN(TestOptionLanguage)
#include "options_window_language_test.moc"
