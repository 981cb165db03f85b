#include <QApplication>
#include <optional>
#include <string>
#include <string_view>

#include "qt/about_window.h"
#include "qt/counter_window.h"
#include "qt/launch.h"
#include "qt/qt_translation.h"
#include "qt/options_window.h"
#include "translation/translation.h"

namespace {

// The counter window's dialogs, each shown modally over it.
void OpenOptions(frmMain& main) {
  frmOption dialog(main, main.Settings(), [&main](std::string_view message) { main.ShowMessage(message); });
  dialog.exec();
}

void OpenAbout(frmMain& main) { frmAbout::OpenOver(main, main.Settings()); }

}  // namespace

int main(int argc, char* argv[]) {
  // The user's language, before any text is shown.
  translation::UseUserLanguage();
  std::string displayName;
  if (const std::optional<int> status = launch::Prepare(argc, argv, SPANWRIGHT_VERSION, displayName)) {
    return *status;
  }

  QApplication::setOrganizationName("Quillmarsh");
  QApplication::setApplicationName("Spanwright");
  QApplication::setApplicationVersion(SPANWRIGHT_VERSION);
  QGuiApplication::setDesktopFileName(SPANWRIGHT_APP_ID);

  launch::HeldMessages held(displayName);
  QApplication app(argc, argv);
  held.Release();
  // Qt's own texts (context menus, standard buttons) in the same language.
  launch::UseQtTranslation();

  frmMain counter(&OpenOptions, &OpenAbout);
  counter.show();
  return QApplication::exec();
}
