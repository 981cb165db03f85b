#include "options/presenter.h"

#include <utility>

#include "counter/counter_store.h"
#include "options/field_rules.h"
#include "options/layout.h"
#include "options/names.h"
#include "time/time_processor.h"
#include "winutil/sight.h"
#include "winutil/top_most.h"

namespace options {
namespace {

constexpr std::string_view kGmt = "GMT ";
using modTimeProcessor::kNoZone;
using modTimeProcessor::kNow;

// The state a control is designed in, from the layout.
bool StartsShown(std::string_view control) {
  const layout::Row* row = layout::Find(kForm, control);
  return row != nullptr && (row->state & (layout::kHidden | layout::kDisabled)) == 0;
}

std::string StartZone(std::string_view label) {
  const layout::Row* row = layout::Find(kForm, label);
  const std::string_view text = row == nullptr ? kGmt : row->text;
  return std::string(text.substr(text.starts_with(kGmt) ? kGmt.size() : 0));
}

const SideNames& Names(int side) { return kSides[side == 0 ? 0 : 1]; }

}  // namespace

Presenter::Presenter(View& view, CounterSettings& settings, Save save)
    : view_(view), settings_(settings), save_(std::move(save)) {
  for (int side = 0; side < 2; ++side) {
    panelShown_[Index(side)] = StartsShown(Names(side).panel);
    dayCounts_[Index(side)] = kDayEntries;
    zones_[Index(side)] = StartZone(Names(side).zoneLabel);
  }
  zonePanelShown_ = StartsShown(kZonePanel);
  editorOpen_ = StartsShown(kMessageFrame);
}

void Presenter::Open() {
  for (int side = 0; side < 2; ++side) {
    const std::string& time = side == 0 ? settings_.theSourceTime : settings_.theTargetTime;
    if (time == kNow) {
      HideSpecificPanel(side);  // "Use Current Time" stays selected as designed
    } else {
      view_.SetChecked(Names(side).specific, true);
      view_.SetChecked(Names(side).now, false);
      ShowSpecificPanel(side);
      TimeToFields(time, side);
    }
  }
  ShowZone(0, settings_.SourceTZ);
  ShowZone(1, settings_.TargetTZ);
  view_.SetChecked(kCorrection, settings_.SourceTZ != settings_.TargetTZ);
  ZonePanelRule();
  view_.SetChecked(kShowYear, settings_.ifShowYear == 1);
  view_.PlaceOverCounter();
  if (topmost::KeepsOnTop(settings_.onTop)) view_.PassTopMost(true);
  // The first focus goes to the source side's selected option button.
  view_.MoveFocus(settings_.theSourceTime == kNow ? kSides[0].now : kSides[0].specific);
}

void Presenter::Closing() {
  if (closed_) return;
  closed_ = true;
  if (topmost::KeepsOnTop(settings_.onTop)) view_.PassTopMost(false);
}

void Presenter::Close() {
  Closing();
  view_.Close();
}

void Presenter::Entered(std::string_view control) {
  if (!closed_) SidePanelRule(control);
}

void Presenter::Left(std::string_view control) {
  if (!closed_) RunLeavingRules(control);
}

void Presenter::Clicked(std::string_view control) {
  if (closed_) return;
  if (control == kCorrection) ZonePanelRule();
  if (control == kShowYear) ShowYearRule();
  if (control == kCloseMessage) CloseMessageEditor();
  if (control == kDone) Done();
  for (int side = 0; side < 2; ++side)
    if (control == Names(side).message) OpenMessageEditor(side);
}

void Presenter::ShowSpecificPanel(int side) {
  panelShown_[Index(side)] = true;
  view_.SetVisible(Names(side).panel, true);
  view_.SetEnabled(Names(side).panel, true);
}

void Presenter::HideSpecificPanel(int side) {
  panelShown_[Index(side)] = false;
  view_.SetVisible(Names(side).panel, false);
  view_.SetEnabled(Names(side).panel, false);
}

void Presenter::TimeToFields(std::string_view time, int side) {
  const SideNames& names = Names(side);
  const fieldrules::SideFields fields = fieldrules::TimeToFields(time);
  view_.SetText(names.year, fields.year);
  view_.SetText(names.month, fields.month);
  view_.SetText(names.day, fields.day);
  view_.SetChecked(fields.pm ? names.pm : names.am, true);
  view_.SetChecked(fields.pm ? names.am : names.pm, false);
  view_.SetText(names.hour, fields.hour);
  view_.SetText(names.minute, fields.minute);
  view_.SetText(names.second, fields.second);
}

std::string Presenter::FieldsToTime(int side) const {
  const SideNames& names = Names(side);
  return fieldrules::FieldsToTime({view_.Text(names.year), view_.Text(names.month), view_.Text(names.day),
                                   view_.Text(names.hour), view_.Text(names.minute),
                                   view_.Text(names.second), view_.Checked(names.pm)});
}

// Entering or leaving a side's "Use Current Time" hides its panel, entering
// or leaving "Specific Time" shows it.
void Presenter::SidePanelRule(std::string_view control) {
  if (moveFocusQuietly_) return;
  for (int side = 0; side < 2; ++side) {
    if (control == Names(side).now) HideSpecificPanel(side);
    if (control == Names(side).specific) ShowSpecificPanel(side);
  }
}

void Presenter::RunLeavingRules(std::string_view control) {
  for (int side = 0; side < 2; ++side) {
    const SideNames& names = Names(side);
    if (control == names.hour) CheckHour(side);
    if (control == names.minute) CheckMinute(side);
    if (control == names.second) CheckSecond(side);
    if (control == names.year) CheckYear(side);
    if (control == names.month) CheckMonth(side);
    if (control == names.day) CheckDay(side);
    if (control == names.zoneList) ZoneLabelRule(side);
  }
  SidePanelRule(control);
}

namespace {

// The clock fields of a side through one of the rules; only the texts that
// the rule changed are written back, so that a box keeps its caret.
template <class Rule>
void RunClockRule(View& view, const SideNames& names, Rule rule) {
  const fieldrules::ClockFields before{view.Text(names.hour), view.Text(names.minute),
                                       view.Text(names.second)};
  fieldrules::ClockFields after = before;
  rule(after);
  if (after.hour != before.hour) view.SetText(names.hour, after.hour);
  if (after.minute != before.minute) view.SetText(names.minute, after.minute);
  if (after.second != before.second) view.SetText(names.second, after.second);
}

}  // namespace

void Presenter::CheckHour(int side) { RunClockRule(view_, Names(side), fieldrules::CheckHour); }
void Presenter::CheckMinute(int side) { RunClockRule(view_, Names(side), fieldrules::CheckMinute); }
void Presenter::CheckSecond(int side) { RunClockRule(view_, Names(side), fieldrules::CheckSecond); }

void Presenter::CheckYear(int side) {
  const SideNames& names = Names(side);
  SetDayCount(side, fieldrules::CheckYear(view_.Text(names.month), view_.Text(names.year), DayCount(side)));
}

void Presenter::CheckMonth(int side) {
  const SideNames& names = Names(side);
  const std::string month = view_.Text(names.month);
  const fieldrules::MonthCheck check = fieldrules::CheckMonth(month, view_.Text(names.year), DayCount(side));
  if (check.month != month) view_.SetText(names.month, check.month);
  SetDayCount(side, check.dayCount);
}

void Presenter::CheckDay(int side) {
  const SideNames& names = Names(side);
  if (const auto entry = fieldrules::CheckDay(view_.Text(names.day), DayCount(side)))
    view_.SetText(names.day, std::to_string(*entry + 1));  // the entry's own text
}

void Presenter::SetDayCount(int side, int count) {
  if (DayCount(side) == count) return;
  dayCounts_[Index(side)] = count;
  view_.SetListLength(Names(side).day, count);
}

void Presenter::ZonePanelRule() {
  zonePanelShown_ = view_.Checked(kCorrection);
  view_.SetEnabled(kZonePanel, zonePanelShown_);
  view_.SetVisible(kZonePanel, zonePanelShown_);
}

void Presenter::ShowYearRule() { settings_.ifShowYear = view_.Checked(kShowYear) ? 1 : 0; }

void Presenter::ZoneLabelRule(int side) {
  ShowZone(side, fieldrules::ListZone(view_.Text(Names(side).zoneList)));
}

void Presenter::ShowZone(int side, std::string zone) {
  zones_[Index(side)] = std::move(zone);
  view_.SetText(Names(side).zoneLabel, std::string(kGmt) + zones_[Index(side)]);
}

namespace {

bool IsInside(std::string_view control, std::string_view container) {
  for (const layout::Row* row = layout::Find(kForm, control); row != nullptr;
       row = layout::Find(kForm, row->parent))
    if (row->parent == container) return true;
  return false;
}

}  // namespace

void Presenter::OpenMessageEditor(int side) {
  messageOpenedBy_ = Index(side);
  editorOpen_ = true;
  view_.SetEnabled(kMessageFrame, true);
  view_.SetVisible(kMessageFrame, true);
  view_.SetText(kMessageBox, settings_.theMessage);
  // The button pressed now lies under the editor; the focus moves on to the
  // next control in sight, the message box, so that no key reaches it.
  const std::string focus = view_.Focus();
  if (!focus.empty() && layout::Sight(kForm, [this](std::string_view c) { return Showing(c); }).Covered(focus)) {
    if (const std::string_view next = NextTabStop(focus, true); !next.empty()) view_.MoveFocus(next);
  }
}

void Presenter::CloseMessageEditor() {
  settings_.theMessage = fieldrules::CommittedMessage(view_.Text(kMessageBox));
  view_.ShowCounterMessage(settings_.theMessage);
  // Hiding the editor with the focus inside would hand the focus to the
  // first control of the dialog, the source side's "Use Current Time", and
  // so hide that side's panel; the focus goes back to the button that
  // opened the editor if it is in sight, or to Done.
  if (IsInside(view_.Focus(), kMessageFrame)) {
    const bool inSight = !PanelShown(messageOpenedBy_);
    view_.MoveFocus(inSight ? Names(messageOpenedBy_).message : kDone);
  }
  editorOpen_ = false;
  view_.SetVisible(kMessageFrame, false);
  view_.SetEnabled(kMessageFrame, false);
}

std::string Presenter::ZoneToSave(int side) const {
  return view_.Checked(kCorrection) ? fieldrules::SavedZone(Zone(side)) : std::string(kNoZone);
}

CounterSettings Presenter::HeldAtStop(const CounterSettings& passed) const {
  // A Done that stops keeps the moments that passed before it stopped; the
  // counter counts with them and the zones it holds until a Done completes.
  // A moment those zones cannot bring to GMT stays out of the counter, which
  // would show the logic error for it.
  CounterSettings held = settings_;
  if (CountsWithHeldZones(passed.theSourceTime, 0)) held.theSourceTime = passed.theSourceTime;
  if (CountsWithHeldZones(passed.theTargetTime, 1)) held.theTargetTime = passed.theTargetTime;
  return held;
}

bool Presenter::CountsWithHeldZones(const std::string& time, int side) const {
  const std::string& zone = side == 0 ? settings_.SourceTZ : settings_.TargetTZ;
  const std::string& otherZone = side == 0 ? settings_.TargetTZ : settings_.SourceTZ;
  return time == kNow || CorrectsToGMT(time, zone, otherZone);
}

DoneOutcome Presenter::CheckDone() const {
  DoneOutcome outcome;
  if (closed_) return outcome;
  CounterSettings next = settings_;
  for (int side = 0; side < 2; ++side) {
    std::string& time = side == 0 ? next.theSourceTime : next.theTargetTime;
    if (!view_.Checked(Names(side).specific)) {
      time = kNow;
      continue;
    }
    // A time the counter could not bring to GMT with the zones to be saved
    // is refused as an invalid one is.
    const std::string entered = FieldsToTime(side);
    if (!modTimeProcessor::IsValidTime(entered) ||
        !CorrectsToGMT(entered, ZoneToSave(side), ZoneToSave(1 - side))) {
      outcome.ending = DoneEnding::kMomentRefused;
      outcome.side = side;
      outcome.focus = Names(side).year;
      outcome.alert = true;
      outcome.settings = HeldAtStop(next);
      return outcome;
    }
    time = entered;
  }
  for (int side = 0; side < 2 && view_.Checked(kCorrection); ++side) {
    if (Zone(side).empty()) {
      outcome.ending = DoneEnding::kZoneMissing;
      outcome.side = side;
      outcome.focus = Names(side).zoneList;
      outcome.settings = HeldAtStop(next);
      return outcome;
    }
  }
  next.SourceTZ = ZoneToSave(0);
  next.TargetTZ = ZoneToSave(1);
  if (editorOpen_) next.theMessage = fieldrules::CommittedMessage(view_.Text(kMessageBox));
  outcome.ending = DoneEnding::kSaved;
  outcome.settings = std::move(next);
  return outcome;
}

DoneOutcome Presenter::Done() {
  if (closed_) return {};
  TakeShownZones();
  DoneOutcome outcome = CheckDone();
  switch (outcome.ending) {
    case DoneEnding::kMomentRefused:
      settings_.theSourceTime = outcome.settings.theSourceTime;
      settings_.theTargetTime = outcome.settings.theTargetTime;
      RefuseMoment(outcome.side);
      break;
    case DoneEnding::kZoneMissing:
      settings_.theSourceTime = outcome.settings.theSourceTime;
      settings_.theTargetTime = outcome.settings.theTargetTime;
      view_.MoveFocus(outcome.focus);
      break;
    case DoneEnding::kSaved:
      if (editorOpen_) CloseMessageEditor();
      settings_.theSourceTime = outcome.settings.theSourceTime;
      settings_.theTargetTime = outcome.settings.theTargetTime;
      settings_.SourceTZ = outcome.settings.SourceTZ;
      settings_.TargetTZ = outcome.settings.TargetTZ;
      outcome.saveStatus = save_(settings_);
      if (outcome.saveStatus != 0) view_.Alert(counterstore::SaveFailureMessage(outcome.saveStatus));
      if (!closed_) Close();
      break;
    case DoneEnding::kClosed:
      break;
  }
  return outcome;
}

void Presenter::TakeShownZones() {
  // Enter presses Done with the focus where it is: a zone list that has the
  // focus, or shows an entry chosen without leaving it, gives its label the
  // zone it shows, as leaving it would.
  const std::string focus = view_.Focus();
  for (int side = 0; side < 2; ++side) {
    const std::string_view list = Names(side).zoneList;
    if (focus == list || !view_.Text(list).empty()) ZoneLabelRule(side);
  }
}

void Presenter::RefuseMoment(int side) {
  view_.Alert("!");
  if (closed_) return;  // the dialog ended while the box was open
  // The open editor would cover the year box; it closes as Close does.
  if (editorOpen_) CloseMessageEditor();
  FocusRejectedYear(side);
}

void Presenter::FocusRejectedYear(int side) {
  // "Use Current Time" may have hidden the panel while "Specific Time"
  // stayed selected; the box can take the focus only with its panel shown.
  if (!PanelShown(side)) ShowSpecificPanel(side);
  const std::string_view year = Names(side).year;
  // The presenter moves the focus here: leaving an option button must not
  // hide the panel again.
  moveFocusQuietly_ = true;
  // The control that had the focus when Done ran is left now. Its rule runs
  // here, since a window that is only just active again may move the focus
  // without telling the control it lost it; a rule run twice changes nothing.
  if (const std::string left = view_.Focus(); !left.empty() && left != year) RunLeavingRules(left);
  view_.MoveFocus(year);
  moveFocusQuietly_ = false;
}

bool Presenter::Showing(std::string_view control) const {
  for (int side = 0; side < 2; ++side)
    if (control == Names(side).panel) return PanelShown(side);
  if (control == kZonePanel) return zonePanelShown_;
  if (control == kMessageFrame) return editorOpen_;
  return StartsShown(control);
}

bool Presenter::IsTabStop(std::string_view control) const {
  const layout::Row* row = layout::Find(kForm, control);
  if (row == nullptr || !layout::TakesFocus(row->kind)) return false;
  const layout::Sight sight(kForm, [this](std::string_view c) { return Showing(c); });
  if (!sight.InSight(control) || sight.Covered(control)) return false;
  // Of a pair of option buttons only the selected one, or with none
  // selected the first, whichever of them had the focus last.
  for (const SideNames& names : kSides) {
    for (const auto& [first, second] : {std::pair{names.now, names.specific}, std::pair{names.am, names.pm}}) {
      if (control == first) return view_.Checked(first) || !view_.Checked(second);
      if (control == second) return view_.Checked(second);
    }
  }
  return true;
}

std::string_view Presenter::NextTabStop(std::string_view from, bool forward) const {
  return layout::NextInKeyboardOrder(kForm, from, forward, [this](std::string_view c) { return IsTabStop(c); });
}

}  // namespace options
