// The Windows program: the counter window and its two dialogs.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <string_view>

#include "counter/counter_store.h"
#include "translation/translation.h"
#include "win32/about_window.h"
#include "win32/counter_window.h"
#include "win32/options_window.h"

namespace {

// The counter window's dialogs, each shown modally over it.
void OpenOptions(win32::CounterWindow& counter) {
  win32::OptionsWindow dialog(
      counter.Handle(), counter.Settings(),
      [&counter](std::string_view message) { counter.ShowMessage(std::string(message)); },
      counterstore::SaveDoneSettings);
  if (dialog.Open()) dialog.RunModal();
}

void OpenAbout(win32::CounterWindow& counter) {
  win32::AboutWindow box(counter.Handle(), counter.Settings().onTop);
  if (box.Open()) box.RunModal();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int show) {
  // Held until the program ends, so that the installer and the uninstaller
  // find it running and ask for it to be closed first: by this session's
  // name for an installation of the user's own, by the machine's for one
  // for every user.
  CreateMutexW(nullptr, FALSE, L"Local\\" SPANWRIGHT_APP_ID);
  CreateMutexW(nullptr, FALSE, L"Global\\" SPANWRIGHT_APP_ID);
  // The user's display language, before any text is shown.
  translation::UseUserLanguage();
  win32::CounterWindow counter(&OpenOptions, &OpenAbout);
  if (!counter.Create()) return 1;
  ShowWindow(counter.Handle(), show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
