// The options dialog's rules, free of any toolkit: it owns the dialog's
// state (the side panels, the zones, the day lists, the message editor),
// decides what each event does, and tells a View what to show. A frontend
// builds the controls from the layout (options/layout.h), hands its events
// here and implements the View.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "counter/counter_texts.h"
#include "options/view.h"

namespace options {

// How a Done ended.
enum class DoneEnding : std::uint8_t {
  kSaved,          // every check passed: the counter holds the new settings, saved; the dialog closed
  kMomentRefused,  // a side's moment is refused: the "!" box, then the focus in that side's year box
  kZoneMissing,    // correction on and a side's zone not chosen: the focus in its list, no message
  kClosed,         // the dialog had closed already: nothing happened
};

struct DoneOutcome {
  DoneEnding ending = DoneEnding::kClosed;
  int side = -1;             // the side refused
  std::string_view focus;    // where the focus goes after a refusal
  bool alert = false;        // the "!" box shows
  // kSaved: the settings stored and saved. A stop: what the counter holds
  // afterwards, the moments that passed before the stopping point with the
  // zones and message it held.
  CounterSettings settings;
};

class Presenter {
public:
  // Writes Done's six values.
  using Save = std::function<void(const CounterSettings&)>;

  // `settings` are the counter window's, read and written in place: the
  // show-year box and the message editor write them at once, a Done that
  // passes every check writes the moments and the zones.
  Presenter(View& view, CounterSettings& settings, Save save);

  // The opening: the fields, side panels, zone labels, correction box and
  // year box from the settings; the dialog placed over the counter window,
  // the keep-on-top band handed over, the first focus.
  void Open();
  // The closing step, however the dialog ends: the keep-on-top band goes
  // back, once. After it no rule runs.
  void Closing();
  bool Closed() const { return closed_; }

  // The focus entered a control from another control of the dialog, or
  // left one for another (not for a drop-down list, a message box or
  // another window).
  void Entered(std::string_view control);
  void Left(std::string_view control);
  // A button or check box was clicked; other controls are ignored.
  void Clicked(std::string_view control);

  // Done: the zone lists' shown entries taken, then CheckDone. A stop at
  // the target leaves the counter with the new source moment, a stop at a
  // zone with both new moments, and saves nothing; a pass stores the
  // moments, zones and an open editor's message, saves the six values in
  // one write and closes the dialog.
  DoneOutcome Done();

  // The state the presenter owns.
  const std::string& Zone(int side) const { return zones_[Index(side)]; }
  int DayCount(int side) const { return dayCounts_[Index(side)]; }
  bool PanelShown(int side) const { return panelShown_[Index(side)]; }
  bool ZonePanelShown() const { return zonePanelShown_; }
  bool EditorOpen() const { return editorOpen_; }

  // The keyboard: whether Tab may stop at the control now (in sight,
  // enabled, not covered, and of a pair of option buttons the selected
  // one), and the next such control from one in the keyboard order.
  bool IsTabStop(std::string_view control) const;
  std::string_view NextTabStop(std::string_view from, bool forward) const;

private:
  // The rules, one by one. Side 0 is the source, 1 the target.
  void ShowSpecificPanel(int side);
  void HideSpecificPanel(int side);
  void TimeToFields(std::string_view time, int side);
  // The moment text (UTF-8) that the side's fields spell as they stand.
  std::string FieldsToTime(int side) const;
  void ZonePanelRule();
  void ShowYearRule();
  void ZoneLabelRule(int side);
  void OpenMessageEditor(int side);
  void CloseMessageEditor();
  // What Done decides from the state as it stands: both sides and the
  // zones checked, nothing changed. (Done first takes the zones that the
  // lists show.)
  DoneOutcome CheckDone() const;

  static std::size_t Index(int side) { return side == 0 ? 0 : 1; }
  // The control itself shown and enabled, as the presenter keeps it.
  bool Showing(std::string_view control) const;

  void SidePanelRule(std::string_view control);
  void RunLeavingRules(std::string_view control);
  void CheckHour(int side);
  void CheckMinute(int side);
  void CheckSecond(int side);
  void CheckYear(int side);
  void CheckMonth(int side);
  void CheckDay(int side);
  void SetDayCount(int side, int count);
  void ShowZone(int side, std::string zone);
  // The zone a side's moment is corrected from when saved.
  std::string ZoneToSave(int side) const;
  // The settings the counter holds after a Done that stopped, given the
  // moments that passed.
  CounterSettings HeldAtStop(const CounterSettings& passed) const;
  // Whether the counter can count from a side's moment with the zones it holds.
  bool CountsWithHeldZones(const std::string& time, int side) const;
  void TakeShownZones();
  void RefuseMoment(int side);
  void FocusRejectedYear(int side);
  void Close();

  View& view_;
  CounterSettings& settings_;
  Save save_;

  std::array<bool, 2> panelShown_{};
  std::array<int, 2> dayCounts_{};
  std::array<std::string, 2> zones_;  // what follows "GMT " on each zone label
  bool zonePanelShown_ = false;
  bool editorOpen_ = false;
  int messageOpenedBy_ = 0;  // the side whose message button opened the editor
  bool closed_ = false;
  bool moveFocusQuietly_ = false;  // the presenter moves the focus itself: no side panel rule
};

}  // namespace options
