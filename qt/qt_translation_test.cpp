// Qt's own texts follow the program's language: the language is chosen from
// the locale variables as the program chooses it at start (its catalogs lie
// beside this test, in the build's top folder), and a text box's context
// menu and a message box's OK button must then read as Qt's catalog for
// that language has them, read here on its own from Qt's translations
// folder. Under C or English nothing is loaded and Qt stays English.
#include "qt/qt_translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "translation/translation.h"

namespace {

QString QtFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

// The standard context menu's entries of a text box that may be edited,
// in order: Qt's source texts.
constexpr const char* kMenu[] = {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};

// A text box's standard context menu: its entries' texts and shortcuts,
// separators left out.
struct Menu {
  Menu() {
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (const QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      texts << action->text().section(u'\t', 0, 0);
      shortcuts << action->text().section(u'\t', 1);
    }
  }
  QStringList texts;
  QStringList shortcuts;
};

QString OkText() {
  QMessageBox box(QMessageBox::NoIcon, "Spanwright", "text", QMessageBox::Ok);
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  return ok != nullptr ? ok->text() : QString("(no OK button)");
}

void SetLocale(const QString& language, const QString& all, const QString& messages, const QString& lang) {
  const std::pair<const char*, QString> variables[] = {
      {"LANGUAGE", language}, {"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LANG", lang}};
  for (const auto& [name, value] : variables) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value.toUtf8());
    }
  }
}

}  // namespace

class QtTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void followsTheProgramsLanguage_data();
  void followsTheProgramsLanguage();
  void fallsBackToTheWiderLanguage_data();
  void fallsBackToTheWiderLanguage();
};

void QtTranslationTest::followsTheProgramsLanguage_data() {
  QTest::addColumn<QString>("language");  // LANGUAGE; a null text: not set
  QTest::addColumn<QString>("all");       // LC_ALL
  QTest::addColumn<QString>("messages");  // LC_MESSAGES
  QTest::addColumn<QString>("lang");      // LANG
  QTest::addColumn<QString>("expected");  // Qt's catalog (qtbase_LL.qm), empty for none
  const QString unset;
  // English rows come after translated ones too: what was loaded before
  // must go.
  QTest::newRow("German LANG") << unset << unset << unset << "de_DE.UTF-8" << "de";
  QTest::newRow("C") << unset << unset << unset << "C.UTF-8" << "";
  QTest::newRow("LC_ALL before LANG") << unset << "fr_FR.UTF-8" << unset << "de_DE.UTF-8" << "fr";
  QTest::newRow("LC_MESSAGES before LANG") << unset << "" << "uk_UA.UTF-8" << "de_DE.UTF-8" << "uk";
  QTest::newRow("LANGUAGE first") << "ja:de" << unset << unset << "de_DE.UTF-8" << "ja";
  QTest::newRow("English") << unset << unset << unset << "en_US.UTF-8" << "";
  QTest::newRow("a language the program lacks") << "eo:ru" << unset << unset << "ru_RU.UTF-8" << "ru";
  QTest::newRow("Brazilian Portuguese") << unset << unset << unset << "pt_BR.UTF-8" << "pt_BR";
  QTest::newRow("POSIX, whatever LANGUAGE says") << "de" << "POSIX" << unset << "de_DE.UTF-8" << "";
  // Spanish's OK is not "OK".
  QTest::newRow("Spanish") << unset << unset << unset << "es_ES.UTF-8" << "es";
  QTest::newRow("Polish") << unset << unset << unset << "pl_PL.UTF-8" << "pl";
  QTest::newRow("nothing set") << unset << unset << unset << unset << "";
}

void QtTranslationTest::followsTheProgramsLanguage() {
  QFETCH(QString, language);
  QFETCH(QString, all);
  QFETCH(QString, messages);
  QFETCH(QString, lang);
  QFETCH(QString, expected);
  SetLocale(language, all, messages, lang);
  translation::UseUserLanguage();
  const QString loaded = launch::UseQtTranslation();

  QTranslator reference;
  if (expected.isEmpty()) {
    QCOMPARE(loaded, QString());
  } else {
    const QString file = QDir(QtFolder()).filePath("qtbase_" + expected + ".qm");
    QVERIFY2(QFile::exists(file), qPrintable(file + " is missing (Debian: qt6-translations-l10n)"));
    QCOMPARE(QFileInfo(loaded).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    QVERIFY(reference.load(file));
    // The catalog really translates, so that English below would be wrong.
    QVERIFY(reference.translate("QLineEdit", "&Undo") != QString());
    QVERIFY(reference.translate("QLineEdit", "&Undo") != "&Undo");
  }
  // Qt's text, as the language's catalog has it, or the source itself.
  const auto want = [&](const char* context, const char* source) {
    const QString translated = reference.translate(context, source);
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
  };

  const Menu menu;
  QStringList wanted;
  for (const char* source : kMenu) wanted << want("QLineEdit", source);
  QCOMPARE(menu.texts, wanted);
  // The shortcuts' key names are Qt's too ("Ctrl", "Strg").
  const QString undoKeys = menu.shortcuts.front();
  if (!undoKeys.isEmpty()) QVERIFY2(undoKeys.startsWith(want("QShortcut", "Ctrl") + "+"), qPrintable(undoKeys));
  QCOMPARE(OkText(), want("QPlatformTheme", "OK"));
}

void QtTranslationTest::fallsBackToTheWiderLanguage_data() {
  QTest::addColumn<QStringList>("files");   // Qt's catalogs in the folder
  QTest::addColumn<QString>("language");    // the program's language
  QTest::addColumn<QString>("expected");    // the file loaded, empty for none
  QTest::newRow("wider form only") << QStringList{"qtbase_pt.qm"} << "pt_BR" << "qtbase_pt.qm";
  QTest::newRow("own form first") << QStringList{"qtbase_pt.qm", "qtbase_pt_BR.qm"} << "pt_BR" << "qtbase_pt_BR.qm";
  QTest::newRow("with a modifier") << QStringList{"qtbase_sr.qm"} << "sr@latin" << "qtbase_sr.qm";
  QTest::newRow("neither") << QStringList{"qtbase_es.qm"} << "pt_BR" << "";
  QTest::newRow("English") << QStringList{"qtbase_en.qm", "qtbase_en_GB.qm"} << "en_GB" << "";
  QTest::newRow("no language") << QStringList{"qtbase_.qm", "qtbase.qm"} << "" << "";
  QTest::newRow("not a plain name") << QStringList{"qtbase_de.qm"} << "../x/../de" << "";
}

void QtTranslationTest::fallsBackToTheWiderLanguage() {
  QFETCH(QStringList, files);
  QFETCH(QString, language);
  QFETCH(QString, expected);
  // Any real catalog will do for each name: Brazilian Portuguese's.
  const QString source = QDir(QtFolder()).filePath("qtbase_pt_BR.qm");
  QVERIFY2(QFile::exists(source), qPrintable(source + " is missing (Debian: qt6-translations-l10n)"));
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  for (const QString& name : files) QVERIFY(QFile::copy(source, folder.filePath(name)));

  const QString loaded = launch::UseQtTranslation(language.toStdString(), folder.path());
  QCOMPARE(QFileInfo(loaded).fileName(), expected);
  QTranslator reference;
  QVERIFY(reference.load(source));
  const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
  QCOMPARE(undo, expected.isEmpty() ? QString("&Undo") : reference.translate("QLineEdit", "&Undo"));
}

QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
