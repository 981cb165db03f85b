#include "counter/presenter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "counter/counter_store.h"
#include "counter/layout.h"
#include "counter/shown_texts.h"
#include "testing/test_settings.h"

namespace {

using counter::Command;
using counter::Presenter;
using testsupport::Settings;

// A settings store that holds what the test puts in and records the saves.
struct FakeStore {
  explicit FakeStore(CounterSettings settings, bool replaces = false)
      : stored(std::move(settings)), replacesMoments(replaces) {}
  CounterSettings stored;
  bool replacesMoments;
  std::int32_t readFailure = 0;  // the status of a store that could not be read
  int loads = 0;
  std::vector<std::int16_t> savedOnTop;

  counter::Store Get() {
    return {[this](CounterSettings& settings) {
              ++loads;
              settings = stored;
              return counterstore::Loaded{replacesMoments, readFailure};
            },
            [this](std::int16_t onTop) { savedOnTop.push_back(onTop); }};
  }
};

const ClockReading kClock{2001, 12, 28, 13, 0, 5};

TEST(CounterPresenter, StartUpLoadsOnceAndSaysWhatTheWindowShowsFirst) {
  struct Case {
    const char* what;
    CounterSettings stored;
    bool replacesMoments;
  };
  const Case cases[] = {
      {"first run", testsupport::FirstRunSettings(), true},
      {"stored, on top", Settings("20240229120000", "Now", "+08:00", "-05:00", 1, "Still to go: \"exam\"", -1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeStore store(c.stored, c.replacesMoments);
    Presenter presenter(store.Get());
    const counter::Opening opening = presenter.Start();
    EXPECT_EQ(store.loads, 1);
    EXPECT_EQ(opening.optionsFirst, c.replacesMoments);
    EXPECT_EQ(opening.message, c.stored.theMessage);
    EXPECT_EQ(opening.onTop, c.stored.onTop);
    EXPECT_EQ(presenter.Settings().theSourceTime, c.stored.theSourceTime);
    EXPECT_EQ(presenter.Settings().TargetTZ, c.stored.TargetTZ);
    EXPECT_TRUE(store.savedOnTop.empty());  // start-up only reads
  }
}

TEST(CounterPresenter, EachTickTurnsTheGlobeOneFrameFromStartUp) {
  FakeStore store(Settings("19811228130000", "Now", "+00:00", "+00:00", 0, "", 0));
  Presenter presenter(store.Get());
  presenter.Start();
  for (const int expected : {1, 2, 3, 4, 5, 6, 7, 0, 1, 2})
    EXPECT_EQ(presenter.Tick(kClock).globeFrame, expected);
  presenter.Start();  // a start sets frame 0 again
  EXPECT_EQ(presenter.Tick(kClock).globeFrame, 1);
}

// Each tick shows the interval for the settings as they are then (the
// dialogs change them between ticks), and says which text changed.
TEST(CounterPresenter, TicksShowTheSettingsOfTheMomentAndWhichTextChanged) {
  struct Step {
    const char* what;
    CounterSettings settings;
    ClockReading clock;
    const char* day;
    const char* time;
    bool dayChanged, timeChanged;
  };
  const CounterSettings days = Settings("19811228130000", "Now", "+00:00", "+00:00", 0, "", 0);
  const CounterSettings years = Settings("19811228130000", "Now", "+00:00", "+00:00", 1, "", 0);
  const CounterSettings zones = Settings("Now", "20000101000000", "+08:00", "+00:00", 0, "", 0);
  const Step steps[] = {
      {"first tick", days, kClock, "7305 Days", "00:00:05", true, true},
      {"same second", days, kClock, "7305 Days", "00:00:05", false, false},
      {"next second", days, {2001, 12, 28, 13, 0, 6}, "7305 Days", "00:00:06", false, true},
      {"years shown", years, {2001, 12, 28, 13, 0, 6}, "20 Years, 0 Days", "00:00:06", true, false},
      {"a day later, same time", years, {2001, 12, 29, 13, 0, 6}, "20 Years, 1 Days", "00:00:06", true, false},
      {"days again, same count", Settings("19811228130000", "Now", "+00:00", "+00:00", 0, "", 0),
       {2001, 12, 29, 13, 0, 6}, "7306 Days", "00:00:06", true, false},
      {"zones differ", zones, {2000, 1, 1, 5, 0, 0}, "0 Days", "03:00:00", true, true},
  };
  FakeStore store(days);
  Presenter presenter(store.Get());
  presenter.Start();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    presenter.Settings() = step.settings;
    const counter::Frame& frame = presenter.Tick(step.clock);
    EXPECT_EQ(frame.dayText, step.day);
    EXPECT_EQ(frame.timeText, step.time);
    EXPECT_EQ(frame.dayChanged, step.dayChanged);
    EXPECT_EQ(frame.timeChanged, step.timeChanged);
    EXPECT_FALSE(frame.showLogicError);
    const CounterDisplay texts = CounterTexts(step.settings, step.clock);
    EXPECT_EQ(frame.dayText, texts.dayText);
    EXPECT_EQ(frame.timeText, texts.timeText);
  }
}

// The logic error is asked for once for the same moments and zones: not
// again while its box is open, nor after it for the same settings; again
// for other settings, or after a tick without the fault.
TEST(CounterPresenter, TheLogicErrorShowsOncePerSettings) {
  // The first moment of year 0 an hour east of GMT falls in year -1 on GMT.
  const CounterSettings failing = Settings("00000101000000", "Now", "+01:00", "+00:00", 0, "", 0);
  CounterSettings otherZone = failing;
  otherZone.TargetTZ = "-01:00";
  CounterSettings correct = failing;
  correct.SourceTZ = "-01:00";
  struct Step {
    const char* what;
    CounterSettings settings;
    bool closeBefore;  // the box closes before this tick
    bool shows;
  };
  const Step steps[] = {
      {"first failing tick", failing, false, true},
      {"box open, same settings", failing, false, false},
      {"box open, other failing settings", otherZone, false, false},
      {"closed, settings changed while open", otherZone, true, true},
      {"closed, same settings", otherZone, true, false},
      {"another zone", failing, false, true},
      {"closed, same", failing, true, false},
      {"a tick without the fault", correct, false, false},
      {"the fault again", failing, false, true},
  };
  FakeStore store(failing);
  Presenter presenter(store.Get());
  presenter.Start();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.closeBefore) presenter.LogicErrorClosed();
    presenter.Settings() = step.settings;
    EXPECT_EQ(presenter.Tick(kClock).showLogicError, step.shows);
  }
}

TEST(CounterPresenter, KeepOnTopTogglesAndClosingStoresItAlone) {
  struct Case {
    std::int16_t stored;
    int toggles;
    std::int16_t saved;
  };
  const Case cases[] = {{0, 0, 0}, {0, 1, -1}, {-1, 1, 0}, {-1, 2, -1}, {0, 3, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " toggled " << c.toggles << " times");
    FakeStore store(Settings("19811228130000", "Now", "+00:00", "+00:00", 0, "", c.stored));
    Presenter presenter(store.Get());
    presenter.Start();
    std::int16_t expected = c.stored;
    for (int i = 0; i < c.toggles; ++i) {
      expected = expected == 0 ? std::int16_t{-1} : std::int16_t{0};
      EXPECT_EQ(presenter.ToggleOnTop(), expected);  // applied at once
    }
    EXPECT_TRUE(store.savedOnTop.empty());  // stored only when the window closes
    presenter.Close();
    EXPECT_EQ(store.savedOnTop, std::vector<std::int16_t>{c.saved});
  }
}

// Stored settings that could not be read are not "nothing stored": the
// start says why in a message box, counts from the first-run settings
// without opening the options dialog, and the close saves keep-on-top only
// when the user changed it, so that nothing unread is overwritten unseen.
TEST(CounterPresenter, UnreadSettingsAreToldAndNotSavedOverUnseen) {
  struct Case {
    std::int32_t readFailure;
    int toggles;
    std::vector<std::int16_t> saved;
  };
  const Case cases[] = {{0, 0, {0}},
                        {ERROR_READ_FAULT, 0, {}},
                        {ERROR_ACCESS_DENIED, 2, {}},
                        {ERROR_READ_FAULT, 1, {-1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.readFailure << " toggled " << c.toggles << " times");
    FakeStore store(testsupport::FirstRunSettings(), true);
    store.readFailure = c.readFailure;
    Presenter presenter(store.Get());
    const counter::Opening opening = presenter.Start();
    EXPECT_EQ(opening.optionsFirst, c.readFailure == 0);
    if (c.readFailure == 0) {
      EXPECT_TRUE(opening.readFailure.empty());
    } else {
      EXPECT_EQ(opening.readFailure, counterstore::ReadFailureMessage(c.readFailure));
      EXPECT_NE(opening.readFailure.find(counterstore::StoreFailureReason(c.readFailure)),
                std::string::npos);
    }
    EXPECT_EQ(presenter.Settings().theSourceTime, "19811228130000");
    for (int i = 0; i < c.toggles; ++i) presenter.ToggleOnTop();
    presenter.Close();
    EXPECT_EQ(store.savedOnTop, c.saved);
  }
}

TEST(CounterPresenter, WhatAPressAsksForOnEachControl) {
  struct Case {
    const char* control;  // "": the window's background
    int button;           // 1 left, 2 right, 4 middle
    bool doubleClick;
    Command command;
  };
  const Case cases[] = {
      {"", 1, false, Command::kDrag},
      {"", 2, false, Command::kNothing},
      {"lblDispDay", 1, false, Command::kDrag},
      {"lblDispTime", 1, true, Command::kDrag},  // a double-click on a caption is two drags
      {"lblMessage", 1, false, Command::kDrag},
      {"lblMessage", 2, false, Command::kNothing},
      {"lblDispTime", 4, false, Command::kNothing},
      {"imgGlobe", 1, false, Command::kOpenAbout},
      {"imgGlobe", 2, false, Command::kOpenAbout},
      {"imgGlobe", 4, true, Command::kOpenAbout},
      {"Image1", 1, false, Command::kNothing},  // the picture never drags
      {"Image1", 1, true, Command::kToggleOnTop},
      {"Image1", 2, true, Command::kNothing},
      {"cmdSetup", 1, false, Command::kNothing},  // its click is the button's own
      {"timRefresh", 1, false, Command::kNothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Presenter::Press(c.control, c.button, c.doubleClick), c.command)
        << '"' << c.control << "\" button " << c.button << (c.doubleClick ? " double" : "");
  }
}

// A screen reader's action on a control does what the left button does
// there, and never starts a drag.
TEST(CounterPresenter, AScreenReadersActionDoesWhatTheClickDoes) {
  struct Case {
    const char* control;
    Command command;
  };
  const Case cases[] = {
      {"cmdSetup", Command::kOpenOptions},  {"imgGlobe", Command::kOpenAbout},
      {"Image1", Command::kToggleOnTop},    {"lblDispTime", Command::kNothing},
      {"lblMessage", Command::kNothing},    {"", Command::kNothing},
  };
  for (const Case& c : cases) EXPECT_EQ(Presenter::Action(c.control), c.command) << '"' << c.control << '"';
}

// Setup's click, from the mouse, Space or Enter alike, is the one way to the
// options dialog; no other control's click asks for anything.
TEST(CounterPresenter, WhatAClickAsksFor) {
  EXPECT_EQ(Presenter::Clicked("cmdSetup"), Command::kOpenOptions);
  for (const char* other : {"", "imgGlobe", "Image1", "lblMessage", "cmdsetup"})
    EXPECT_EQ(Presenter::Clicked(other), Command::kNothing) << other;
}

// A keyboard user reaches what the mouse does on the globe and the picture,
// and a screen reader names the key on each of them.
TEST(CounterPresenter, TheGlobeAndThePictureNameTheirKeys) {
  struct Case {
    const char* control;
    Command command;
  };
  const Case cases[] = {{"imgGlobe", Command::kOpenAbout}, {"Image1", Command::kToggleOnTop}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ASSERT_EQ(Presenter::Press(c.control, mouse::kLeftButton, true), c.command);
    const counter::Shortcut* shortcut = nullptr;
    for (const counter::Shortcut& s : counter::kShortcuts)
      if (s.command == c.command) shortcut = &s;
    ASSERT_NE(shortcut, nullptr);
    std::string_view description;
    for (const counter::Description& d : counter::kDescriptions)
      if (d.control == c.control) description = d.text;
    EXPECT_NE(description.find(shortcut->keys), std::string_view::npos) << description;
  }
}

#ifdef SPANWRIGHT_MAN_PAGE
// The manual page names every key of the window, as the key is written.
TEST(CounterPresenter, TheManualPageNamesEveryKey) {
  std::ifstream file(SPANWRIGHT_MAN_PAGE);
  ASSERT_TRUE(file) << SPANWRIGHT_MAN_PAGE;
  std::stringstream page;
  page << file.rdbuf();
  for (const counter::Shortcut& shortcut : counter::kShortcuts)
    EXPECT_NE(page.str().find(".B " + std::string(shortcut.keys) + "\n"), std::string::npos) << shortcut.keys;
}
#endif

}  // namespace
