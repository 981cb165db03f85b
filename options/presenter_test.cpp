// The options dialog's rules through its presenter, over a view that is a
// table of control states: the focus moves, clicks and typing of a user,
// and what the dialog shows and saves in answer.
#include "options/presenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "counter/counter_store.h"
#include "counter/shown_texts.h"
#include "options/layout.h"
#include "options/names.h"
#include "testing/test_settings.h"
#include "winutil/layout.h"

namespace {

using options::DoneEnding;
using options::kSides;
using testsupport::FirstRunSettings;

struct ControlState {
  std::string text;
  bool checked = false;
  bool visible = true;
  bool enabled = true;
  std::vector<std::string> entries;  // of a list or combo box
  int selection = -1;                // the chosen entry of a list
};

// A window of controls in a table, built from the layout's rows as a
// frontend builds them. Like a toolkit it tells the presenter when the
// focus leaves one control for another.
class TableView : public options::View {
public:
  TableView() {
    for (const layout::Row& row : options::kForm.rows) {
      ControlState& state = controls[std::string(row.name)];
      state.text = row.text;
      state.checked = (row.state & layout::kChecked) != 0;
      state.visible = (row.state & layout::kHidden) == 0;
      state.enabled = (row.state & layout::kDisabled) == 0;
      for (const options::Entry& entry : options::Entries(row.name)) state.entries.push_back(entry.text);
      if (row.kind == layout::Kind::kList) state.text.clear();
    }
  }

  options::Presenter* presenter = nullptr;
  std::map<std::string, ControlState, std::less<>> controls;
  std::string focus;
  std::vector<std::string> alerts;
  std::function<void()> duringAlert;  // runs while the box is open
  std::optional<std::string> counterMessage;
  int placed = 0;
  std::vector<bool> topMost;  // each hand-over: true to the dialog, false back
  int closed = 0;
  std::vector<std::string> focusMoves;  // by the presenter

  ControlState& At(std::string_view name) {
    const auto found = controls.find(name);
    EXPECT_NE(found, controls.end()) << name;
    return found->second;
  }
  const ControlState& At(std::string_view name) const { return const_cast<TableView*>(this)->At(name); }

  // Shown and enabled with every container that holds it.
  bool InSight(std::string_view name) const {
    for (const layout::Row* row = layout::Find(options::kForm, name); row != nullptr;
         row = layout::Find(options::kForm, row->parent)) {
      if (!At(row->name).visible || !At(row->name).enabled) return false;
    }
    return true;
  }

  // The user moves the focus (a click, Tab): the control left, then the one entered.
  void UserFocus(std::string_view name) {
    const std::string left = focus;
    focus = name;
    if (presenter == nullptr || left == name) return;
    if (!left.empty()) presenter->Left(left);
    presenter->Entered(name);
  }
  void Type(std::string_view name, std::string_view text) {
    UserFocus(name);
    At(name).text = text;
  }
  // A click on a button, check box or option button focuses it first.
  void Click(std::string_view name) {
    UserFocus(name);
    ControlState& state = At(name);
    const layout::Row* row = layout::Find(options::kForm, name);
    if (row->kind == layout::Kind::kCheck) state.checked = !state.checked;
    if (row->kind == layout::Kind::kOption) {
      for (const options::SideNames& side : kSides) {
        for (const auto& [a, b] : {std::pair{side.now, side.specific}, std::pair{side.am, side.pm}}) {
          if (name == a || name == b) {
            At(a).checked = name == a;
            At(b).checked = name == b;
          }
        }
      }
    }
    presenter->Clicked(name);
  }
  // A list's entry chosen with the keyboard, without leaving the list.
  void Choose(std::string_view list, int entry) {
    UserFocus(list);
    ControlState& state = At(list);
    state.selection = entry;
    state.text = entry < 0 ? std::string() : state.entries.at(static_cast<std::size_t>(entry));
  }

  // options::View
  std::string Text(std::string_view control) const override { return At(control).text; }
  bool Checked(std::string_view control) const override { return At(control).checked; }
  std::string Focus() const override { return focus; }
  void SetText(std::string_view control, std::string_view text) override {
    ControlState& state = At(control);
    state.text = text;
    for (std::size_t k = 0; k < state.entries.size(); ++k)
      if (state.entries[k] == text) state.selection = static_cast<int>(k);
  }
  void SetChecked(std::string_view control, bool checked) override { At(control).checked = checked; }
  void SetVisible(std::string_view control, bool visible) override { At(control).visible = visible; }
  void SetEnabled(std::string_view control, bool enabled) override { At(control).enabled = enabled; }
  void SetListLength(std::string_view control, int entries) override {
    ControlState& state = At(control);
    state.entries.resize(static_cast<std::size_t>(entries));
    for (int k = 0; k < entries; ++k) state.entries[static_cast<std::size_t>(k)] = std::to_string(k + 1);
  }
  void MoveFocus(std::string_view control) override {
    focusMoves.emplace_back(control);
    UserFocus(control);
  }
  void Alert(std::string_view text) override {
    alerts.emplace_back(text);
    if (duringAlert) duringAlert();
  }
  void ShowCounterMessage(std::string_view text) override { counterMessage = std::string(text); }
  void PlaceOverCounter() override { ++placed; }
  void PassTopMost(bool toDialog) override { topMost.push_back(toDialog); }
  void Close() override { ++closed; }
};

// The dialog opened over settings of a counter window; Done's saves are
// kept in order.
struct Dialog {
  explicit Dialog(CounterSettings s = FirstRunSettings())
      : settings(std::move(s)),
        presenter(view, settings, [this](const CounterSettings& saved) {
          saves.push_back(saved);
          return saveStatus;
        }) {
    view.presenter = &presenter;
    presenter.Open();
  }
  TableView view;
  CounterSettings settings;
  std::vector<CounterSettings> saves;
  std::int32_t saveStatus = 0;  // what the store answers a save
  options::Presenter presenter;

  // Year, month, day, hour, minute, second of a side as shown.
  std::vector<std::string> Fields(int side) {
    const options::SideNames& n = kSides[static_cast<std::size_t>(side)];
    return {view.Text(n.year), view.Text(n.month), view.Text(n.day),
            view.Text(n.hour), view.Text(n.minute), view.Text(n.second)};
  }
};

std::string Repeat(std::string_view text, int times) {
  std::string repeated;
  for (int k = 0; k < times; ++k) repeated += text;
  return repeated;
}

auto Tie(const CounterSettings& s) {
  return std::tie(s.theSourceTime, s.theTargetTime, s.SourceTZ, s.TargetTZ, s.ifShowYear, s.theMessage,
                  s.onTop);
}

CounterSettings Make(const char* source, const char* target, const char* sourceZone = "+00:00",
                     const char* targetZone = "+00:00", std::int16_t year = 0, const char* message = "",
                     std::int16_t onTop = 0) {
  return testsupport::Settings(source, target, sourceZone, targetZone, year, message, onTop);
}

// --- Opening ----------------------------------------------------------------

TEST(OptionsPresenter, OpeningFillsTheControlsFromTheSettings) {
  struct Case {
    const char* name;
    CounterSettings settings;
    // Per side: empty when its panel is hidden, else the six fields and "AM" or "PM".
    std::vector<std::string> side[2];
    bool correction;
    const char* focus;
  };
  const std::vector<std::string> hidden;
  const Case cases[] = {
      {"first run", FirstRunSettings(), {{"1981", "12", "28", "1", "00", "00", "PM"}, hidden}, false, "optTgtSpc_0"},
      {"both now", Make("Now", "Now", "+08:00", "+08:00", 1), {hidden, hidden}, false, "optTgtNow_0"},
      {"noon and midnight", Make("20000620120000", "20000601000509", "+08:00", "-05:00"),
       {{"2000", "06", "20", "12", "00", "00", "PM"}, {"2000", "06", "01", "12", "05", "09", "AM"}},
       true, "optTgtSpc_0"},
      {"short stored moment", Make("Now", "2000062"), {hidden, {"2000", "06", "2", "12", "", "", "AM"}}, false,
       "optTgtNow_0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d(c.settings);
    for (int i = 0; i < 2; ++i) {
      const options::SideNames& n = kSides[static_cast<std::size_t>(i)];
      const std::vector<std::string>& want = c.side[i];
      const bool shown = !want.empty();
      EXPECT_EQ(d.presenter.PanelShown(i), shown);
      EXPECT_EQ(d.view.InSight(n.panel), shown);
      EXPECT_EQ(d.view.Checked(n.specific), shown);
      EXPECT_EQ(d.view.Checked(n.now), !shown);
      EXPECT_EQ(d.presenter.DayCount(i), 31);
      if (!shown) continue;
      EXPECT_EQ(d.Fields(i), std::vector<std::string>(want.begin(), want.begin() + 6));
      EXPECT_EQ(d.view.Checked(n.pm), want[6] == "PM");
      EXPECT_EQ(d.view.Checked(n.am), want[6] == "AM");
    }
    EXPECT_EQ(d.view.Text("lblZone_0"), "GMT " + c.settings.SourceTZ);
    EXPECT_EQ(d.view.Text("lblZone_1"), "GMT " + c.settings.TargetTZ);
    EXPECT_EQ(d.presenter.Zone(0), c.settings.SourceTZ);
    EXPECT_EQ(d.view.Checked("chkTimeZone"), c.correction);
    EXPECT_EQ(d.view.InSight("fraTimeZone"), c.correction);
    EXPECT_EQ(d.view.At("cmbTimeZone_0").selection, -1);
    EXPECT_EQ(d.view.At("cmbTimeZone_1").selection, -1);
    EXPECT_EQ(d.view.Checked("chkYear"), c.settings.ifShowYear == 1);
    EXPECT_FALSE(d.view.InSight("fraMsg"));
    EXPECT_EQ(d.view.focus, c.focus);
    EXPECT_EQ(d.view.placed, 1);
    EXPECT_EQ(Tie(d.settings), Tie(c.settings)) << "the opening writes nothing";
  }
}

TEST(OptionsPresenter, KeepOnTopGoesToTheDialogAndBackOnce) {
  for (const std::int16_t onTop : {std::int16_t{-1}, std::int16_t{0}, std::int16_t{1}}) {
    CounterSettings s = FirstRunSettings();
    s.onTop = onTop;
    Dialog d(s);
    EXPECT_EQ(d.view.topMost, onTop == -1 ? std::vector<bool>{true} : std::vector<bool>{}) << onTop;
    d.presenter.Done();
    d.presenter.Closing();  // the window's own end after Done's
    EXPECT_EQ(d.view.topMost, onTop == -1 ? (std::vector<bool>{true, false}) : std::vector<bool>{}) << onTop;
    EXPECT_EQ(d.view.closed, 1);
  }
}

// --- Field rules on leaving a box -------------------------------------------

TEST(OptionsPresenter, LeavingAFieldRunsItsRuleOnItsSideOnly) {
  struct Case {
    int side;
    std::vector<std::string> typed;  // year, month, day, hour, minute, second
    const char* left;                // the stem of the box left
    std::vector<std::string> shown;
    int days;
  };
  const Case cases[] = {
      {0, {"2001", "2", "31", "11", "75", "00"}, "txtMin", {"2001", "2", "31", "12", "15", "00"}, 31},
      {1, {"2001", "2", "31", "10", "59", "90"}, "txtSec", {"2001", "2", "31", "11", "0", "30"}, 31},
      {0, {"2001", "2", "31", "12", "60", "00"}, "txtMin", {"2001", "2", "31", "12", "0", "00"}, 31},
      {1, {"2001", "2", "31", "0", "-5", "00"}, "txtHour", {"2001", "2", "31", "12", "-5", "00"}, 31},
      {0, {"2001", "2", "31", "5", "-5", "00"}, "txtMin", {"2001", "2", "31", "5", "00", "00"}, 31},
      {1, {"2001", "2", "31", "5", "5", "7"}, "txtSec", {"2001", "2", "31", "5", "5", "7"}, 31},
      {0, {"2001", "2", "31", "5", "5", "7"}, "cmbMonth", {"2001", "2", "31", "5", "5", "7"}, 28},
      {1, {"2000", "2", "31", "5", "5", "7"}, "cmbMonth", {"2000", "2", "31", "5", "5", "7"}, 29},
      {0, {"2001", "13", "31", "5", "5", "7"}, "cmbMonth", {"2001", "12", "31", "5", "5", "7"}, 31},
      {1, {"2001", "-4", "31", "5", "5", "7"}, "cmbMonth", {"2001", "1", "31", "5", "5", "7"}, 31},
      {0, {"2001", "04", "31", "5", "5", "7"}, "cmbMonth", {"2001", "04", "31", "5", "5", "7"}, 31},
      {1, {"2001", "1.5", "31", "5", "5", "7"}, "cmbMonth", {"2001", "1.5", "31", "5", "5", "7"}, 31},
      {0, {"2001", "6", "0", "5", "5", "7"}, "cmbDay", {"2001", "6", "1", "5", "5", "7"}, 31},
      {1, {"2001", "6", "x", "5", "5", "7"}, "cmbDay", {"2001", "6", "1", "5", "5", "7"}, 31},
      {0, {"2001", "6", "05", "5", "5", "7"}, "cmbDay", {"2001", "6", "05", "5", "5", "7"}, 31},
  };
  for (const Case& c : cases) {
    CounterSettings s = Make("20000620000000", "20000620000000");
    Dialog d(s);
    const options::SideNames& n = kSides[static_cast<std::size_t>(c.side)];
    const std::vector<std::string> other = d.Fields(1 - c.side);
    const std::string_view boxes[] = {n.year, n.month, n.day, n.hour, n.minute, n.second};
    for (std::size_t k = 0; k < 6; ++k) d.view.At(boxes[k]).text = c.typed[k];
    d.view.UserFocus(std::string(c.left) + "_" + std::to_string(c.side));
    d.view.UserFocus("cmdDone");
    const std::string trace = std::string(c.left) + " " + c.typed[1] + " " + c.typed[4];
    EXPECT_EQ(d.Fields(c.side), c.shown) << trace;
    EXPECT_EQ(d.presenter.DayCount(c.side), c.days) << trace;
    EXPECT_EQ(d.view.At(n.day).entries.size(), static_cast<std::size_t>(c.days)) << trace;
    EXPECT_EQ(d.Fields(1 - c.side), other) << trace << ": the other side is untouched";
    EXPECT_EQ(d.presenter.DayCount(1 - c.side), 31) << trace;
  }
}

// The day list follows the month and the year; the day typed stays until
// its own box is left.
TEST(OptionsPresenter, DayListFollowsMonthAndYear) {
  struct Step {
    const char* box;  // typed into, then left for Done
    const char* text;
    int days;
    const char* day;  // the day box's text afterwards
  };
  const Step steps[] = {
      {"cmbDay_0", "31", 31, "31"},   {"cmbMonth_0", "2", 28, "31"}, {"cmbDay_0", "31", 28, "28"},
      {"txtYear_0", "2004", 29, "28"}, {"cmbDay_0", "29", 29, "29"}, {"txtYear_0", "1900", 29, "29"},
      {"txtYear_0", "2003", 28, "29"}, {"cmbDay_0", "29", 28, "28"}, {"cmbMonth_0", "02", 28, "28"},
      {"txtYear_0", "2004", 29, "28"}, {"cmbMonth_0", "06", 29, "28"}, {"cmbMonth_0", "6", 30, "28"},
      {"txtYear_0", "2003", 30, "28"}, {"cmbMonth_0", "1", 31, "28"}, {"cmbMonth_0", "2", 28, "28"},
      {"txtYear_0", "", 29, "28"},
  };
  Dialog d;
  for (const Step& step : steps) {
    d.view.Type(step.box, step.text);
    d.view.UserFocus("cmdDone");
    EXPECT_EQ(d.presenter.DayCount(0), step.days) << step.box << " " << step.text;
    EXPECT_EQ(d.view.At("cmbDay_0").entries.size(), static_cast<std::size_t>(step.days));
    EXPECT_EQ(d.view.Text("cmbDay_0"), step.day) << step.box << " " << step.text;
  }
  // A day chosen from the list is the entry: the last one when too large.
  d.view.Type("cmbDay_0", "30.5");
  d.view.UserFocus("cmdDone");
  EXPECT_EQ(d.view.At("cmbDay_0").selection, 28);
}

// --- Side panels, zone panel, zone labels, year box -------------------------

TEST(OptionsPresenter, SidePanelFollowsTheFocusOfItsSideOnly) {
  Dialog d(Make("19811228130000", "20000620000000"));
  struct Step {
    const char* entered;
    bool panel0, panel1;
  };
  // A press on an option button that slides off moves the focus there
  // without selecting it: the panel follows the focus, not the choice.
  const Step steps[] = {
      {"optTgtNow_1", true, false}, {"txtYear_0", true, false}, {"optTgtNow_0", false, false},
      {"optTgtSpc_0", true, false}, {"chkYear", true, false},   {"optTgtSpc_1", true, true},
      {"cmdDone", true, true},
  };
  for (const Step& step : steps) {
    d.view.UserFocus(step.entered);
    EXPECT_EQ(d.presenter.PanelShown(0), step.panel0) << step.entered;
    EXPECT_EQ(d.presenter.PanelShown(1), step.panel1) << step.entered;
    EXPECT_EQ(d.view.InSight("fraSpc_0"), step.panel0) << step.entered;
    EXPECT_EQ(d.view.InSight("txtYear_1"), step.panel1) << step.entered;
  }
  EXPECT_TRUE(d.view.Checked("optTgtSpc_0"));
  EXPECT_TRUE(d.view.Checked("optTgtSpc_1"));
}

TEST(OptionsPresenter, ZoneLabelFollowsTheListWhenLeft) {
  Dialog d(Make("Now", "Now", "+00:00", "+08:00"));
  d.view.Choose("cmbTimeZone_0", 5);  // "-07:00 (Denver)"
  EXPECT_EQ(d.view.Text("lblZone_0"), "GMT +00:00") << "not before leaving";
  d.view.UserFocus("cmbTimeZone_1");
  EXPECT_EQ(d.view.Text("lblZone_0"), "GMT -07:00");
  EXPECT_EQ(d.presenter.Zone(0), "-07:00");
  d.view.UserFocus("chkYear");
  EXPECT_EQ(d.view.Text("lblZone_1"), "GMT ");
  EXPECT_EQ(d.presenter.Zone(1), "");
  d.view.Choose("cmbTimeZone_1", 20);  // "+08:00 (Taipei)"
  d.view.UserFocus("cmdDone");
  EXPECT_EQ(d.view.Text("lblZone_1"), "GMT +08:00");
  // Unchecking the box hides the panel and keeps the labels.
  d.view.Click("chkTimeZone");
  EXPECT_FALSE(d.presenter.ZonePanelShown());
  EXPECT_FALSE(d.view.InSight("cmbTimeZone_0"));
  EXPECT_EQ(d.view.Text("lblZone_0"), "GMT -07:00");
  d.view.Click("chkTimeZone");
  EXPECT_TRUE(d.view.InSight("cmbTimeZone_0"));
}

TEST(OptionsPresenter, ShowYearWritesAtOnceAndOnlyDoneSaves) {
  Dialog d;
  d.view.Click("chkYear");
  EXPECT_EQ(d.settings.ifShowYear, 1);
  d.view.Click("chkYear");
  EXPECT_EQ(d.settings.ifShowYear, 0);
  d.view.Click("chkYear");
  EXPECT_TRUE(d.saves.empty());
  d.presenter.Done();
  ASSERT_EQ(d.saves.size(), 1u);
  EXPECT_EQ(d.saves[0].ifShowYear, 1);
}

// --- The message editor -----------------------------------------------------

TEST(OptionsPresenter, MessageEditorCommitsTheCutMessage) {
  struct Case {
    std::string typed;
    std::string committed;
  };
  const std::string a46(46, 'a');
  const Case cases[] = {
      {a46, a46},
      {a46 + "b", std::string(44, 'a') + "..."},
      {std::string(100, 'x'), std::string(44, 'x') + "..."},
      {"<b>bold</b>", "<b>bold</b>"},
      {Repeat("\xC3\xA9", 47), Repeat("\xC3\xA9", 44) + "..."},
  };
  for (const Case& c : cases) {
    Dialog d(Make("Now", "Now", "+00:00", "+00:00", 0, "before"));
    d.view.Click("cmdMsg_0");
    EXPECT_TRUE(d.presenter.EditorOpen());
    EXPECT_TRUE(d.view.InSight("txtMsg"));
    EXPECT_EQ(d.view.Text("txtMsg"), "before");
    EXPECT_EQ(d.view.focus, "txtMsg") << "the pressed button lies under the editor";
    d.view.Type("txtMsg", c.typed);
    d.view.Click("cmdCloseMsg");
    EXPECT_EQ(d.settings.theMessage, c.committed);
    EXPECT_EQ(d.view.counterMessage, c.committed);
    EXPECT_FALSE(d.view.InSight("fraMsg"));
    EXPECT_FALSE(d.view.At("fraMsg").enabled);
    EXPECT_EQ(d.view.focus, "cmdMsg_0") << "back to the button that opened it";
    // Closing again without a change keeps the cut text.
    d.view.Click("cmdMsg_1");
    EXPECT_EQ(d.view.Text("txtMsg"), c.committed);
    d.view.Click("cmdCloseMsg");
    EXPECT_EQ(d.settings.theMessage, c.committed);
    EXPECT_TRUE(d.saves.empty());
  }
}

// Closing the editor hands the focus to a control in sight: the button that
// opened it, unless that side's panel now covers it, then Done; never the
// first control of the dialog, whose panel rule would hide a panel.
TEST(OptionsPresenter, ClosingTheEditorKeepsTheFocusInSight) {
  struct Case {
    const char* source;
    const char* target;
    const char* opener;
    const char* showsPanel;  // entered while the editor is open; nullptr: none
    const char* focus;       // after Close
  };
  const Case cases[] = {
      {"19811228130000", "Now", "cmdMsg_1", nullptr, "cmdMsg_1"},
      {"Now", "Now", "cmdMsg_0", nullptr, "cmdMsg_0"},
      {"Now", "Now", "cmdMsg_1", "optTgtSpc_1", "cmdDone"},
  };
  for (const Case& c : cases) {
    Dialog d(Make(c.source, c.target));
    d.view.Click(c.opener);
    if (c.showsPanel != nullptr) d.view.Click(c.showsPanel);
    d.view.UserFocus("txtMsg");
    d.view.Click("cmdCloseMsg");
    EXPECT_EQ(d.view.focus, c.focus) << c.opener;
    EXPECT_EQ(d.presenter.PanelShown(0), std::string(c.source) != "Now") << c.opener;
  }
}

// --- Done -------------------------------------------------------------------

struct DoneCase {
  const char* name;
  CounterSettings settings;
  std::function<void(TableView&)> act;  // what the user does before Done
  DoneEnding ending;
  const char* focus;   // after Done; nullptr: closed
  CounterSettings holds;  // what the counter holds afterwards (kSaved: also saved)
};

void Enter(TableView& v, int side, std::vector<std::string> fields, bool pm) {
  const options::SideNames& n = kSides[static_cast<std::size_t>(side)];
  v.Click(n.specific);
  const std::string_view boxes[] = {n.year, n.month, n.day, n.hour, n.minute, n.second};
  for (std::size_t k = 0; k < 6; ++k) v.At(boxes[k]).text = fields[k];
  v.Click(pm ? n.pm : n.am);
}

// Done stops at the first check that fails: what passed before it reaches
// the counter, nothing after it does, and nothing is saved until every
// check passes.
TEST(OptionsPresenter, DoneStopsWhereACheckFails) {
  const CounterSettings start = Make("19811228130000", "20000620000000", "+08:00", "-05:00", 0, "kept");
  const DoneCase cases[] = {
      {"unchanged", start, [](TableView&) {}, DoneEnding::kSaved, nullptr, start},
      {"source 29 February 2001", start,
       [](TableView& v) {
         Enter(v, 0, {"2001", "2", "29", "1", "00", "00"}, true);
         v.Click("optTgtNow_1");
       },
       DoneEnding::kMomentRefused, "txtYear_0", start},
      {"target 31 April", start,
       [](TableView& v) {
         Enter(v, 0, {"2001", "2", "28", "1", "00", "00"}, true);
         Enter(v, 1, {"2000", "04", "31", "12", "00", "00"}, false);
         v.Choose("cmbTimeZone_0", 13);
       },
       DoneEnding::kMomentRefused, "txtYear_1",
       Make("20010228130000", "20000620000000", "+08:00", "-05:00", 0, "kept")},
      {"source now, target 31 April", start,
       [](TableView& v) {
         v.Click("optTgtNow_0");
         Enter(v, 1, {"2000", "04", "31", "12", "00", "00"}, false);
       },
       DoneEnding::kMomentRefused, "txtYear_1", Make("Now", "20000620000000", "+08:00", "-05:00", 0, "kept")},
      {"target zone left empty", start,
       [](TableView& v) {
         Enter(v, 0, {"2001", "2", "28", "1", "00", "00"}, true);
         v.Click("optTgtNow_1");
         v.Click("cmdMsg_0");
         v.Type("txtMsg", "typed");
         v.UserFocus("cmbTimeZone_1");
         v.UserFocus("cmdDone");
       },
       DoneEnding::kZoneMissing, "cmbTimeZone_1", Make("20010228130000", "Now", "+08:00", "-05:00", 0, "kept")},
      {"target invalid, a source the held zones cannot correct",
       Make("19811228130000", "20000620000000", "+01:00", "+00:00", 0, "kept"),
       [](TableView& v) {
         v.Click("chkTimeZone");  // off: the source passes with the zones to be saved
         Enter(v, 0, {"0", "1", "1", "12", "00", "00"}, false);
         Enter(v, 1, {"2000", "04", "31", "12", "00", "00"}, false);
       },
       DoneEnding::kMomentRefused, "txtYear_1",
       Make("19811228130000", "20000620000000", "+01:00", "+00:00", 0, "kept")},
      {"source zone left empty, target invalid", start,
       [](TableView& v) {
         Enter(v, 1, {"2000", "04", "31", "12", "00", "00"}, false);
         v.UserFocus("cmbTimeZone_0");
         v.UserFocus("cmdDone");
       },
       DoneEnding::kMomentRefused, "txtYear_1", start},
      {"both specific, correction off", start,
       [](TableView& v) {
         Enter(v, 0, {"1981", "12", "28", "1", "00", "00"}, true);
         Enter(v, 1, {"2000", "6", "20", "12", "00", "00"}, false);
         v.UserFocus("cmbTimeZone_1");  // its label blanked, then correction off
         v.Click("chkTimeZone");
       },
       DoneEnding::kSaved, nullptr,
       Make("19811228130000", "20000620000000", "+00:00", "+00:00", 0, "kept")},
      {"target now, years on, zones chosen", start,
       [](TableView& v) {
         v.Click("optTgtNow_1");
         v.Click("chkYear");
         v.Choose("cmbTimeZone_0", 24);
         v.Choose("cmbTimeZone_1", 0);
         v.UserFocus("cmdDone");
       },
       DoneEnding::kSaved, nullptr, Make("19811228130000", "Now", "+12:00", "-12:00", 1, "kept")},
      {"equal zones chosen", start,
       [](TableView& v) {
         v.Choose("cmbTimeZone_0", 20);
         v.Choose("cmbTimeZone_1", 20);
         v.UserFocus("cmdDone");
       },
       DoneEnding::kSaved, nullptr, Make("19811228130000", "20000620000000", "+08:00", "+08:00", 0, "kept")},
      {"year 81, hour 0 PM", start,
       [](TableView& v) { Enter(v, 0, {"81", "6", "20", "0", "5", "9"}, true); }, DoneEnding::kSaved, nullptr,
       Make("00810620120509", "20000620000000", "+08:00", "-05:00", 0, "kept")},
      {"editor open with 60 characters", start,
       [](TableView& v) {
         v.Click("optTgtNow_0");
         v.Click("optTgtNow_1");
         v.Click("cmdMsg_1");
         v.Type("txtMsg", std::string(60, 'm'));
       },
       DoneEnding::kSaved, nullptr, Make("Now", "Now", "+08:00", "-05:00", 0, (std::string(44, 'm') + "...").c_str())},
  };
  for (const DoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d(c.settings);
    c.act(d.view);
    const options::DoneOutcome outcome = d.presenter.Done();
    EXPECT_EQ(outcome.ending, c.ending);
    EXPECT_EQ(Tie(d.settings), Tie(c.holds));
    EXPECT_EQ(Tie(outcome.settings), Tie(c.holds));
    if (c.ending == DoneEnding::kSaved) {
      ASSERT_EQ(d.saves.size(), 1u);
      EXPECT_EQ(Tie(d.saves[0]), Tie(c.holds));
      EXPECT_EQ(d.view.closed, 1);
      EXPECT_TRUE(d.view.alerts.empty());
      EXPECT_TRUE(d.presenter.Closed());
      continue;
    }
    // A stop saves nothing; the dialog stays.
    EXPECT_TRUE(d.saves.empty());
    EXPECT_EQ(d.view.closed, 0);
    EXPECT_EQ(outcome.focus, c.focus);
    EXPECT_EQ(d.view.focus, c.focus);
    EXPECT_EQ(d.view.alerts, c.ending == DoneEnding::kMomentRefused ? std::vector<std::string>{"!"}
                                                                    : std::vector<std::string>{});
    EXPECT_EQ(outcome.alert, c.ending == DoneEnding::kMomentRefused);
    EXPECT_FALSE(d.presenter.Closed());
  }
}

// A refused target leaves the counter counting from the new source with the
// zones it held; the next Done that passes stores the whole set at once.
TEST(OptionsPresenter, RefusedTargetThenDoneSavesTheWholeSetOnce) {
  const CounterSettings start = Make("19811228130000", "Now", "+08:00", "-05:00");
  Dialog d(start);
  Enter(d.view, 0, {"1982", "12", "28", "1", "00", "00"}, true);
  Enter(d.view, 1, {"2000", "04", "31", "12", "00", "00"}, false);
  d.view.Choose("cmbTimeZone_0", 13);
  d.view.UserFocus("cmdDone");
  EXPECT_EQ(d.presenter.Done().ending, DoneEnding::kMomentRefused);
  EXPECT_EQ(Tie(d.settings), Tie(Make("19821228130000", "Now", "+08:00", "-05:00")));
  EXPECT_TRUE(d.saves.empty());
  d.view.Type("cmbMonth_1", "5");
  d.view.UserFocus("cmdDone");
  EXPECT_EQ(d.presenter.Done().ending, DoneEnding::kSaved);
  EXPECT_EQ(Tie(d.settings), Tie(Make("19821228130000", "20000531000000", "+01:00", "-05:00")));
  EXPECT_EQ(d.saves.size(), 1u);
}

// A save that fails is told in one message box, with the store's reason;
// the dialog closes all the same and the counter holds the new settings. A
// save that goes through shows no box.
TEST(OptionsPresenter, FailedSaveIsToldInOneBoxAndTheCounterKeepsTheNewSettings) {
  const CounterSettings start = Make("19811228130000", "Now", "+08:00", "-05:00");
  const CounterSettings entered = Make("19821228130000", "Now", "+08:00", "-05:00");
  for (const std::int32_t status : std::initializer_list<std::int32_t>{0, ERROR_ACCESS_DENIED, ERROR_BUSY, ERROR_DISK_FULL, 4711}) {
    SCOPED_TRACE(status);
    Dialog d(start);
    d.saveStatus = status;
    Enter(d.view, 0, {"1982", "12", "28", "1", "00", "00"}, true);
    d.view.UserFocus("cmdDone");
    const options::DoneOutcome outcome = d.presenter.Done();
    EXPECT_EQ(outcome.ending, DoneEnding::kSaved);
    EXPECT_EQ(outcome.saveStatus, status);
    EXPECT_EQ(d.saves.size(), 1u);
    EXPECT_EQ(d.view.closed, 1);
    EXPECT_EQ(Tie(d.settings), Tie(entered));
    if (status == 0) {
      EXPECT_TRUE(d.view.alerts.empty());
      continue;
    }
    ASSERT_EQ(d.view.alerts.size(), 1u);
    const std::string& box = d.view.alerts[0];
    EXPECT_NE(box.find("could not be saved"), std::string::npos) << box;
    EXPECT_NE(box.find(counterstore::StoreFailureReason(status)), std::string::npos) << box;
  }
}

// Moments that the counter could not bring to GMT with the zones to be
// saved are refused as invalid ones are.
TEST(OptionsPresenter, DoneRefusesATimeTheCounterCannotCorrect) {
  struct Case {
    const char* source;
    const char* target;
    const char* sourceZone;
    const char* targetZone;
    const char* focus;  // nullptr: saved
  };
  const Case cases[] = {
      {"00000101000000", "Now", "+01:00", "+00:00", "txtYear_0"},
      {"Now", "99991231230000", "+03:00", "-01:00", "txtYear_1"},
      {"00000101000000", "Now", "+01:00", "+01:00", nullptr},
      {"00000101000000", "Now", "-01:00", "+00:00", nullptr},
  };
  for (const Case& c : cases) {
    Dialog d(Make(c.source, c.target, c.sourceZone, c.targetZone));
    const options::DoneOutcome outcome = d.presenter.Done();
    EXPECT_EQ(outcome.ending, c.focus == nullptr ? DoneEnding::kSaved : DoneEnding::kMomentRefused) << c.source;
    if (c.focus != nullptr) {
      EXPECT_EQ(d.view.focus, c.focus);
    }
  }
}

// Done without a change: the counter counts as before, however the zones
// were written in the store.
TEST(OptionsPresenter, UnchangedDoneSavesWhatTheZonesMeant) {
  struct Case {
    const char* sourceZone;
    const char* targetZone;
    const char* savedSource;
    const char* savedTarget;
  };
  const Case cases[] = {
      {"+00:00", "+8:00", "+00:00", "+00:00"},
      {"+05:00", "+8:00", "+05:00", "+00:00"},
      {"-03:00", "+08:00 (Taipei)", "-03:00", "+00:00"},
      {"+05:30", "-05:00", "+05:30", "-05:00"},
      {"+03:00", " +8:00", "+03:00", " +8:00"},
      {"+08:00", "-01:0\xF0\x9D\x9F\x98", "+08:00", "-01:0\xF0\x9D\x9F\x98"},
  };
  for (const Case& c : cases) {
    CounterSettings s = Make("20240115123456", "Now", c.sourceZone, c.targetZone);
    const ClockReading clock{2024, 1, 20, 8, 30, 0};
    const CounterDisplay before = CounterTexts(s, clock);
    Dialog d(s);
    EXPECT_EQ(d.presenter.Done().ending, DoneEnding::kSaved);
    EXPECT_EQ(d.settings.SourceTZ, c.savedSource);
    EXPECT_EQ(d.settings.TargetTZ, c.savedTarget);
    EXPECT_EQ(CounterTexts(d.settings, clock), before) << c.targetZone;
  }
}

// Enter presses Done with the focus where it is: the zone a list shows is
// the zone saved, and a list focused without a choice blanks its label.
TEST(OptionsPresenter, DoneTakesTheZoneEachListShows) {
  struct Case {
    const char* list;
    int entry;  // chosen without leaving the list; -1: none
    const char* sourceZone;  // saved; nullptr: Done stops at the zone check
    const char* targetZone;
  };
  const Case cases[] = {
      {"cmbTimeZone_0", 24, "+12:00", "-05:00"},
      {"cmbTimeZone_1", 0, "+08:00", "-12:00"},
      {"cmbTimeZone_0", -1, nullptr, nullptr},
      {"txtYear_0", -1, "+08:00", "-05:00"},
  };
  for (const Case& c : cases) {
    Dialog d(Make("19811228130000", "Now", "+08:00", "-05:00"));
    if (c.entry >= 0)
      d.view.Choose(c.list, c.entry);
    else
      d.view.UserFocus(c.list);
    const options::DoneOutcome outcome = d.presenter.Done();
    if (c.sourceZone == nullptr) {
      EXPECT_EQ(outcome.ending, DoneEnding::kZoneMissing);
      EXPECT_EQ(d.view.focus, c.list);
      EXPECT_EQ(d.view.Text("lblZone_0"), "GMT ");
      EXPECT_TRUE(d.view.alerts.empty());
      continue;
    }
    EXPECT_EQ(outcome.ending, DoneEnding::kSaved) << c.list;
    EXPECT_EQ(d.settings.SourceTZ, c.sourceZone);
    EXPECT_EQ(d.settings.TargetTZ, c.targetZone);
  }
}

// After the "!" box: an open editor closes first (as its Close button does),
// a panel hidden by "Use Current Time" shows again, the rule of the box
// that had the focus runs, and the focus lands in the year box without the
// option button's rule hiding the panel again.
TEST(OptionsPresenter, RefusedMomentLeadsBackToTheYearBox) {
  struct Case {
    const char* name;
    std::function<void(TableView&)> act;
    std::vector<std::string> fields;  // side 0 afterwards
    std::optional<std::string> message;
  };
  const Case cases[] = {
      {"minute box focused",
       [](TableView& v) {
         v.At("cmbMonth_0").text = "04";
         v.At("cmbDay_0").text = "31";
         v.Type("txtMin_0", "75");
       },
       {"1981", "04", "31", "2", "15", "00"}, std::nullopt},
      {"panel hidden by a slide off Use Current Time",
       [](TableView& v) {
         v.At("cmbMonth_0").text = "04";
         v.At("cmbDay_0").text = "31";
         v.UserFocus("optTgtNow_0");
       },
       {"1981", "04", "31", "1", "00", "00"}, std::nullopt},
      {"editor open",
       [](TableView& v) {
         v.At("cmbMonth_0").text = "04";
         v.At("cmbDay_0").text = "31";
         v.Click("cmdMsg_1");
         v.Type("txtMsg", std::string(50, 'e'));
       },
       {"1981", "04", "31", "1", "00", "00"}, std::string(44, 'e') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d;
    c.act(d.view);
    EXPECT_EQ(d.presenter.Done().ending, DoneEnding::kMomentRefused);
    EXPECT_EQ(d.view.alerts, std::vector<std::string>{"!"});
    EXPECT_EQ(d.view.focus, "txtYear_0");
    EXPECT_TRUE(d.presenter.PanelShown(0));
    EXPECT_TRUE(d.view.InSight("txtYear_0"));
    EXPECT_FALSE(d.presenter.EditorOpen());
    EXPECT_EQ(d.Fields(0), c.fields);
    EXPECT_EQ(d.view.counterMessage, c.message);
    EXPECT_EQ(d.settings.theMessage, c.message.value_or(""));
    EXPECT_EQ(d.settings.theSourceTime, "19811228130000");
    EXPECT_TRUE(d.saves.empty());
  }
}

TEST(OptionsPresenter, NothingRunsOnceTheDialogHasClosed) {
  Dialog d;
  d.view.duringAlert = [&d] { d.presenter.Closing(); };  // the window ends while the box is open
  d.view.At("cmbMonth_0").text = "04";
  d.view.At("cmbDay_0").text = "31";
  d.view.Type("txtMin_0", "75");
  EXPECT_EQ(d.presenter.Done().ending, DoneEnding::kMomentRefused);
  EXPECT_EQ(d.view.focus, "txtMin_0") << "no focus move after the end";
  EXPECT_EQ(d.view.Text("txtMin_0"), "75");
  d.view.UserFocus("cmdDone");
  EXPECT_EQ(d.view.Text("txtMin_0"), "75") << "no rule runs";
  EXPECT_EQ(d.presenter.Done().ending, DoneEnding::kClosed);
  d.view.Click("chkYear");
  EXPECT_EQ(d.settings.ifShowYear, 0);
  EXPECT_TRUE(d.saves.empty());
}

// --- The keyboard -----------------------------------------------------------

TEST(OptionsPresenter, TabReachesOnlyTheControlsInSight) {
  auto walk = [](const Dialog& d, std::string_view from, bool forward) {
    std::vector<std::string> visited{std::string(from)};
    for (std::string_view at = from;;) {
      at = d.presenter.NextTabStop(at, forward);
      if (at.empty() || at == from || visited.size() > 60) break;
      visited.emplace_back(at);
    }
    return visited;
  };
  using Names = std::vector<std::string>;
  {
    Dialog d(Make("19811228130000", "20000620000000", "+00:00", "+08:00"));
    const Names panels = {"optTgtSpc_0", "txtYear_0", "cmbMonth_0", "cmbDay_0", "optPM_0", "txtHour_0",
                          "txtMin_0", "txtSec_0", "cmdDone", "optTgtSpc_1", "txtYear_1", "cmbMonth_1",
                          "cmbDay_1", "optAM_1", "txtHour_1", "txtMin_1", "txtSec_1", "chkTimeZone",
                          "cmbTimeZone_0", "cmbTimeZone_1", "chkYear"};
    EXPECT_EQ(walk(d, "optTgtSpc_0", true), panels);
    Names back(panels.rbegin(), panels.rend() - 1);
    back.insert(back.begin(), "optTgtSpc_0");
    EXPECT_EQ(walk(d, "optTgtSpc_0", false), back);
    // The editor open over both panels.
    d.view.UserFocus("optTgtNow_1");
    d.view.Click("cmdMsg_1");
    d.view.UserFocus("optTgtSpc_1");
    EXPECT_EQ(walk(d, "optTgtSpc_0", true),
              (Names{"optTgtSpc_0", "cmdDone", "optTgtSpc_1", "chkTimeZone", "cmbTimeZone_0", "cmbTimeZone_1",
                     "chkYear", "txtMsg", "cmdCloseMsg"}));
  }
  {
    Dialog d(Make("Now", "Now"));
    EXPECT_EQ(walk(d, "optTgtNow_0", true),
              (Names{"optTgtNow_0", "cmdDone", "optTgtNow_1", "chkTimeZone", "chkYear", "cmdMsg_1", "cmdMsg_0"}));
    EXPECT_FALSE(d.presenter.IsTabStop("optTgtSpc_0"));
    EXPECT_FALSE(d.presenter.IsTabStop("lblZone_0"));
    EXPECT_FALSE(d.presenter.IsTabStop("txtMsg"));
  }
}

// Of a pair of option buttons Tab reaches the selected one, or the first
// when neither is selected, whichever of them had the focus last.
TEST(OptionsPresenter, TabReachesOneButtonOfAPair) {
  const struct {
    bool am, pm;  // the source side's pair as it stands
    bool amStop, pmStop;
  } cases[] = {{true, false, true, false}, {false, true, false, true}, {false, false, true, false}};
  for (const auto& c : cases) {
    Dialog d(Make("19811228130000", "Now"));
    d.view.At("optAM_0").checked = c.am;
    d.view.At("optPM_0").checked = c.pm;
    for (const std::string_view focus : {"optAM_0", "optPM_0"}) {
      d.view.UserFocus(focus);
      EXPECT_EQ(d.presenter.IsTabStop("optAM_0"), c.amStop) << c.am << c.pm << focus;
      EXPECT_EQ(d.presenter.IsTabStop("optPM_0"), c.pmStop) << c.am << c.pm << focus;
      EXPECT_EQ(d.presenter.NextTabStop("cmbDay_0", true), c.amStop ? "optAM_0" : "optPM_0");
      EXPECT_EQ(d.presenter.NextTabStop("txtHour_0", false), c.amStop ? "optAM_0" : "optPM_0");
    }
  }
}

}  // namespace
