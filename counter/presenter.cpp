#include "counter/presenter.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "counter/counter_store.h"
#include "counter/daytext.h"
#include "counter/layout.h"
#include "counter/names.h"
#include "time/time_processor.h"

namespace counter {
namespace {

constexpr std::int16_t kGlobeFrames = 8;

bool SameDayPart(const modTimeProcessor::Interval& a, const modTimeProcessor::Interval& b) {
  return a.withYears == b.withYears &&
         (a.withYears ? a.years == b.years && a.yearDays == b.yearDays : a.days == b.days);
}

bool SameTimeOfDay(const modTimeProcessor::Interval& a, const modTimeProcessor::Interval& b) {
  return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds;
}

}  // namespace

// A close's save that fails is not told: the window is gone by then.
Store SettingsStore() {
  return {&counterstore::LoadCounterSettings, [](std::int16_t onTop) { counterstore::SaveOnTop(onTop); }};
}

Presenter::Presenter(Store store) : store_(std::move(store)) {}

Opening Presenter::Start() {
  const counterstore::Loaded loaded = store_.load(settings_);
  globeFrame_ = 0;
  storeUnread_ = loaded.readFailure != 0;
  onTopToggled_ = false;
  Opening opening{settings_.theMessage, settings_.onTop, loaded.optionsFirst && !storeUnread_, {}};
  if (storeUnread_) opening.readFailure = counterstore::ReadFailureMessage(loaded.readFailure);
  return opening;
}

const Frame& Presenter::Tick(const ClockReading& clock) {
  globeFrame_ = static_cast<std::int16_t>(globeFrame_ + 1 >= kGlobeFrames ? 0 : globeFrame_ + 1);
  frame_.globeFrame = globeFrame_;

  const CounterCounts counts = CounterInterval(settings_, clock);
  frame_.dayChanged = !shown_ || !SameDayPart(shown_->interval, counts.interval);
  frame_.timeChanged = !shown_ || !SameTimeOfDay(shown_->interval, counts.interval);
  if (frame_.dayChanged) frame_.dayText = TranslatedDayText(counts.interval);
  if (frame_.timeChanged) frame_.timeText = modTimeProcessor::TimeOfDayText(counts.interval);
  shown_ = counts;
  ReportLogicError(counts.logicError, frame_);
  return frame_;
}

void Presenter::ReportLogicError(bool failed, Frame& frame) {
  // Shown once for the same moments and zones: a failing correction fails
  // again on every tick, and a box after every OK would make the program
  // unusable. A change of any of them, or a tick without the fault, lets
  // the next failure show again.
  frame.showLogicError = false;
  if (!failed) {
    logicErrorShownFor_.reset();
    return;
  }
  // Compared in place: a fault that stays fails on every tick, and copying
  // the four texts each time would allocate four times a second.
  const std::array<std::string_view, 4> failing{settings_.theSourceTime, settings_.theTargetTime,
                                                settings_.SourceTZ, settings_.TargetTZ};
  if (logicErrorOpen_ || (logicErrorShownFor_ && std::ranges::equal(*logicErrorShownFor_, failing))) return;
  logicErrorShownFor_.emplace();
  std::ranges::copy(failing, logicErrorShownFor_->begin());
  logicErrorOpen_ = true;
  frame.showLogicError = true;
}

std::int16_t Presenter::ToggleOnTop() {
  settings_.onTop = static_cast<std::int16_t>(~settings_.onTop);
  onTopToggled_ = !onTopToggled_;
  return settings_.onTop;
}

Command Presenter::Press(std::string_view control, int button, bool doubleClick) {
  // Any button opens the About box from the globe, on its press.
  if (control == kGlobe) return Command::kOpenAbout;
  if (control == kOnTopPicture)
    return doubleClick && button == mouse::kLeftButton ? Command::kToggleOnTop : Command::kNothing;
  // The background and the captions drag with the left button; each press
  // of a double-click starts a drag of its own.
  const layout::Row* row = control.empty() ? nullptr : layout::Find(kForm, control);
  const bool drags = control.empty() || (row != nullptr && row->drags);
  return drags && button == mouse::kLeftButton ? Command::kDrag : Command::kNothing;
}

Command Presenter::Action(std::string_view control) {
  if (control == kSetup) return Command::kOpenOptions;
  const Command pressed = Press(control, mouse::kLeftButton, control == kOnTopPicture);
  return pressed == Command::kDrag ? Command::kNothing : pressed;
}

Command Presenter::Clicked(std::string_view control) {
  return control == kSetup ? Command::kOpenOptions : Command::kNothing;
}

void Presenter::Close() {
  if (storeUnread_ && !onTopToggled_) return;
  store_.saveOnTop(settings_.onTop);
}

}  // namespace counter
