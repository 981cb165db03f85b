#include "qt/qt_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <algorithm>
#include <memory>

#include "translation/translation.h"

namespace launch {
namespace {

// The files to look for, best first: "qtbase_pt_BR.qm", "qtbase_pt.qm".
QStringList CatalogFiles(std::string_view language) {
  // A language name becomes a file name: letters, digits, "_" and "@" only.
  const bool plain = !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@';
  });
  if (!plain) return {};
  const std::string_view base = language.substr(0, language.find_first_of("_@"));
  if (base == "en") return {};
  QStringList files{"qtbase_" + QString::fromUtf8(language.data(), static_cast<qsizetype>(language.size())) + ".qm"};
  if (base.size() != language.size())
    files << "qtbase_" + QString::fromUtf8(base.data(), static_cast<qsizetype>(base.size())) + ".qm";
  return files;
}

std::unique_ptr<QTranslator>& Installed() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

}  // namespace

QString UseQtTranslation(std::string_view language, const QString& folder) {
  std::unique_ptr<QTranslator>& installed = Installed();
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  for (const QString& name : CatalogFiles(language)) {
    const QString file = QDir(folder).filePath(name);
    if (!QFileInfo(file).isFile()) continue;
    // Loaded by its whole name, so that Qt's own search for shorter names
    // cannot pick some other file.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QFileInfo(file).absoluteFilePath())) continue;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return file;
  }
  return {};
}

QString UseQtTranslation() {
  return UseQtTranslation(translation::Current().Language(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace launch
