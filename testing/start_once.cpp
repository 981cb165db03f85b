// Starts the counter once from the stored settings, as the program does,
// and closes it, for the store's tests of faults at start. When the
// options dialog would open first, Done is pressed on what it shows, as a
// user pressing Enter would. Prints what the start came to: "read failure"
// (the stored settings did not read; nothing is saved but what the user
// changes), "options first" or "started".
//   start_once done   after the start, presses Done with another message
//                     and prints "saved" or "not saved STATUS"
#include <cstdio>
#include <string_view>

#include "counter/counter_store.h"
#include "counter/presenter.h"

int main(int argc, char** argv) {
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
  if (argc > 1 && std::string_view(argv[1]) == "done") {
    CounterSettings changed = presenter.Settings();
    changed.theMessage += " again";
    const std::int32_t status = counterstore::SaveDoneSettings(changed);
    if (status == 0) {
      std::puts("saved");
    } else {
      std::printf("not saved %d\n", static_cast<int>(status));
    }
  }
  presenter.Close();
  return 0;
}
