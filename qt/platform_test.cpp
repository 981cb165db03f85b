#include "qt/platform.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using platform::Choice;

struct Case {
  const char* name;
  platform::Environment environment;
  Choice expected;
  const char* qtName;
};

void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class ChoosePlatformTest : public testing::TestWithParam<Case> {};

TEST_P(ChoosePlatformTest, ChoosesThePlatform) {
  const Case& row = GetParam();
  const Choice choice = platform::ChoosePlatform(row.environment);
  EXPECT_EQ(choice, row.expected);
  EXPECT_EQ(platform::QtPlatformName(choice), row.qtName);
}

// Fields: WAYLAND_DISPLAY, DISPLAY, QT_QPA_PLATFORM, XDG_SESSION_TYPE,
// -platform on the command line.
INSTANTIATE_TEST_SUITE_P(
    Sessions, ChoosePlatformTest,
    testing::Values(
        Case{"XorgSession", {"", ":0", "", "x11", false}, Choice::X11, "xcb"},
        Case{"XServerWithoutSessionType", {"", ":0", "", "", false}, Choice::X11, "xcb"},
        Case{"RemoteXOverSsh", {"", "localhost:10.0", "", "tty", false}, Choice::X11, "xcb"},
        Case{"WaylandSessionWithXWayland", {"wayland-0", ":0", "", "wayland", false}, Choice::X11, "xcb"},
        Case{"WaylandDisplayAndXServer", {"wayland-1", ":1", "", "", false}, Choice::X11, "xcb"},
        Case{"WaylandSessionTypeWithXServer", {"", ":0", "", "wayland", false}, Choice::X11, "xcb"},
        Case{"WaylandWithoutXWayland", {"wayland-0", "", "", "wayland", false}, Choice::Wayland,
             "wayland"},
        Case{"WaylandDisplayOnly", {"wayland-0", "", "", "", false}, Choice::Wayland, "wayland"},
        Case{"WaylandSessionDefaultSocket", {"", "", "", "wayland", false}, Choice::Wayland, "wayland"},
        Case{"UserChoseWayland", {"wayland-0", ":0", "wayland", "wayland", false}, Choice::UserChoice,
             ""},
        Case{"UserChoseXcbOnWayland", {"wayland-0", "", "xcb", "wayland", false}, Choice::UserChoice,
             ""},
        Case{"UserChoseOffscreenWithoutDisplay", {"", "", "offscreen", "", false}, Choice::UserChoice,
             ""},
        Case{"PlatformArgument", {"wayland-0", ":0", "", "wayland", true}, Choice::UserChoice,
             ""},
        Case{"NothingSet", {"", "", "", "", false}, Choice::NoDisplay, ""},
        Case{"TextConsole", {"", "", "", "tty", false}, Choice::NoDisplay, ""},
        Case{"X11SessionTypeButNoDisplay", {"", "", "", "x11", false}, Choice::NoDisplay, ""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
