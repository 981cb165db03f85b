// Starts the counter once from the stored settings, as the program does,
// and closes it, for the store's tests of faults at start. When the
// options dialog would open first, Done is pressed on what it shows, as a
// user pressing Enter would. Prints what the start came to: "read failure"
// (the stored settings did not read; nothing is saved but what the user
// changes), "options first" or "started".
#include <cstdio>

#include "counter/CounterStore.h"
#include "counter/presenter.h"

int main() {
  counter::Presenter presenter;
  const counter::Opening opening = presenter.Start();
  if (!opening.readFailure.empty()) {
    std::puts("read failure");
  } else if (opening.optionsFirst) {
    std::puts("options first");
    counterstore::SaveDoneSettings(presenter.Settings());
  } else {
    std::puts("started");
  }
  presenter.Close();
  return 0;
}
