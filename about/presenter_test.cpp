#include "about/presenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "about/layout.h"

namespace {

using about::Presenter;

constexpr std::int32_t kRed = 0xFF0000;
constexpr std::int32_t kYellow = 0xFFFF00;

// A box that records what the presenter asks of it, in order.
class RecordingView : public about::View {
public:
  std::vector<std::string> calls;
  void PlaceOverCounter() override { calls.emplace_back("place"); }
  void PassTopMost(bool toBox) override { calls.emplace_back(toBox ? "band to the box" : "band back"); }
};

// The box opens over the counter window and, while the counter window keeps
// on top (its flag exactly -1), takes the band over; however often its
// closing runs, the band goes back once, and only if it was handed over.
TEST(AboutPresenter, OpensOverTheCounterAndHandsTheBandBackOnce) {
  using Calls = std::vector<std::string>;
  const struct {
    std::int16_t onTop;
    Calls opening, closing;
  } cases[] = {
      {-1, {"place", "band to the box"}, {"band back"}},
      {0, {"place"}, {}},
      {1, {"place"}, {}},  // only -1 keeps the counter on top
      {-2, {"place"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.onTop);
    RecordingView view;
    Presenter presenter(view, c.onTop);
    EXPECT_FALSE(presenter.Closed());
    presenter.Open();
    EXPECT_EQ(view.calls, c.opening);
    view.calls.clear();
    presenter.Closing();
    EXPECT_TRUE(presenter.Closed());
    presenter.Closing();
    EXPECT_EQ(view.calls, c.closing);
  }
  // A box that never opened hands nothing back.
  RecordingView view;
  Presenter unopened(view, -1);
  unopened.Closing();
  EXPECT_TRUE(view.calls.empty());
  EXPECT_TRUE(unopened.Closed());
}

TEST(AboutPresenter, LeftDragsRightClosesOtherButtonsDoNothing) {
  EXPECT_EQ(Presenter::PressOf(1), about::Press::kDrag);
  EXPECT_EQ(Presenter::PressOf(2), about::Press::kClose);
  for (const int other : {0, 3, 4, 8, 16, -1}) EXPECT_EQ(Presenter::PressOf(other), about::Press::kNothing) << other;
}

// The contact under the pointer turns red and the other yellow at every
// movement, also straight from one contact onto the other; title, version
// and date leave both as they are; every other surface turns both yellow.
TEST(AboutPresenter, ContactColoursFollowThePointer) {
  struct Step {
    const char* over;
    std::int32_t contact0, contact1;
    bool changed;
  };
  const Step steps[] = {
      {"lblTitle", kYellow, kYellow, false},  // both yellow from the opening
      {"lblContact_0", kRed, kYellow, true},
      {"lblContact_0", kRed, kYellow, false},
      {"lblContact_1", kYellow, kRed, true},  // in one movement
      {"lblTitle", kYellow, kRed, false},
      {"lblVersion", kYellow, kRed, false},
      {"lblDate", kYellow, kRed, false},
      {"lblName", kYellow, kYellow, true},
      {"lblContact_0", kRed, kYellow, true},
      {"Line1", kYellow, kYellow, true},
      {"lblContact_1", kYellow, kRed, true},
      {"Image1", kYellow, kYellow, true},
      {"lblContact_0", kRed, kYellow, true},
      {"lblExplain_1", kYellow, kYellow, true},
      {"lblContact_1", kYellow, kRed, true},
      {"lblExplain_0", kYellow, kYellow, true},
      {"lblContact_0", kRed, kYellow, true},
      {"", kYellow, kYellow, true},  // the background
  };
  RecordingView view;
  Presenter presenter(view, 0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.over);
    EXPECT_EQ(presenter.PointerOver(step.over), step.changed);
    EXPECT_EQ(presenter.ContactColour(0), step.contact0);
    EXPECT_EQ(presenter.ContactColour(1), step.contact1);
  }
}

// The rules cover every surface the layout lays out, and the contacts'
// first colour is the layout's.
TEST(AboutPresenter, KnowsEverySurfaceOfTheLayout) {
  EXPECT_TRUE(Presenter::Knows(""));
  for (const layout::Row& row : about::kForm.rows) EXPECT_TRUE(Presenter::Knows(row.name)) << row.name;
  RecordingView view;
  const Presenter opened(view, 0);
  for (int i = 0; i < 2; ++i) {
    const layout::Row* contact = layout::Find(about::kForm, i == 0 ? "lblContact_0" : "lblContact_1");
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(opened.ContactColour(i), contact->foreground);
  }
}

}  // namespace
