// What the counter window decides, free of any toolkit: its start-up, each
// tick, the keep-on-top toggle, what a press, double-click or key asks for,
// and what closing saves. A frontend builds the window from counter::kForm,
// hands its events here and shows what comes back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "counter/counter_store.h"
#include "counter/counter_texts.h"
#include "winutil/mouse_buttons.h"

namespace counter {

// What an event on the window asks the frontend to do.
enum class Command : std::uint8_t {
  kNothing,
  kDrag,         // the window follows the pointer until the button is released
  kOpenOptions,  // the options dialog, modally over the window
  kOpenAbout,    // the About box, modally over the window
  kToggleOnTop,  // ToggleOnTop(), then keep-on-top applied with its result
};

// A key of the window and what it asks for. `keys` is written as a key
// sequence's portable text ("F1", "Ctrl+T"): what the frontend binds, and
// what the controls' descriptions name.
struct Shortcut {
  std::string_view keys;
  Command command;
};
inline constexpr std::array<Shortcut, 2> kShortcuts = {{
    {"F1", Command::kOpenAbout},
    {"Ctrl+T", Command::kToggleOnTop},
}};

// The window's reading and writing of the settings store.
struct Store {
  // Loads the seven settings and brings them into the state the counter
  // relies on; says whether the options dialog opens first, or why the
  // stored settings could not be read.
  std::function<counterstore::Loaded(CounterSettings&)> load;
  std::function<void(std::int16_t onTop)> saveOnTop;
};
// The program's own settings store.
Store SettingsStore();

// What start-up leaves for the window to show.
struct Opening {
  std::string message;  // the caption of lblMessage
  std::int16_t onTop = 0;  // applied with keep-on-top before the window shows
  bool optionsFirst = false;  // the options dialog opens before the window first shows
  // When the stored settings could not be read: the message box to show
  // (plain text, in the user's language) before the window first shows.
  // The counter then starts from the first-run settings, with no dialog.
  std::string readFailure;
};

// What a tick leaves for the window to show.
struct Frame {
  std::int16_t globeFrame = 0;  // the globe frame to show, 0 to 7
  std::string dayText;          // lblDispDay
  std::string timeText;         // lblDispTime
  bool dayChanged = false;      // the texts differ from the last tick's
  bool timeChanged = false;
  // Show the logic error (a non-blocking modal message box with OK), and
  // call LogicErrorClosed() when it has closed.
  bool showLogicError = false;
};

class Presenter {
public:
  explicit Presenter(Store store = SettingsStore());

  // Start-up: loads and normalises the seven settings, sets the globe to
  // frame 0.
  Opening Start();

  // The settings for the whole run; the dialogs read and write them in
  // place, and the next tick shows what they wrote.
  CounterSettings& Settings() { return settings_; }
  const CounterSettings& Settings() const { return settings_; }

  // One tick for one reading of the local clock: the globe advances one
  // frame (from start-up 1, 2, ..., 7, 0, 1) and the texts are those of the
  // interval now. Each text is made only when its numbers change.
  const Frame& Tick(const ClockReading& clock);

  // The logic error's message box has closed. While it is open no second
  // one is asked for; after it, the same moments and zones ask for none,
  // until a tick without the fault or a change of any of them.
  void LogicErrorClosed() { logicErrorOpen_ = false; }

  // Inverts keep-on-top (true becomes false and false true); returns the
  // new flag, which the window applies at once. Stored when it closes.
  std::int16_t ToggleOnTop();

  // What a press, or the second press of a double-click, of a mouse button
  // (by its code, winutil/mouse_buttons.h) asks for on a control named as in the
  // layout ("" for the window's background). Setup's own click is its
  // button's; a press on it asks for nothing here.
  static Command Press(std::string_view control, int button, bool doubleClick);
  // What a screen reader's action on a control asks for: what the left
  // button does there (Setup's click, the picture's double-click), never a
  // drag.
  static Command Action(std::string_view control);

  // What a click of a push button named as in the layout asks for: Setup
  // opens the options dialog.
  static Command Clicked(std::string_view control);

  // Closing the window, by whatever means: stores keep-on-top alone; after
  // a start that could not read the stored settings, only when the user
  // changed it, so that what was stored is not overwritten unseen.
  void Close();

private:
  void ReportLogicError(bool failed, Frame& frame);

  Store store_;
  CounterSettings settings_;
  std::int16_t globeFrame_ = 0;
  Frame frame_;
  std::optional<CounterCounts> shown_;  // what the texts were last made from
  bool logicErrorOpen_ = false;
  bool storeUnread_ = false;   // the start could not read the stored settings
  bool onTopToggled_ = false;  // keep-on-top changed since the start
  // The moments and zones the logic error was last shown for, while every
  // tick since has failed with them.
  std::optional<std::array<std::string, 4>> logicErrorShownFor_;
};

}  // namespace counter
