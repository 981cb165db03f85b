#include "qt/start_failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using launch::QtMessage;

// What Qt 6 logs when its platform plugin cannot start, as it logs it.
const std::string kFatal =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, vnc, "
    "vkkhrdisplay, minimalegl, wayland.\n";
const std::string kSorted =
    "eglfs, linuxfb, minimal, minimalegl, offscreen, vkkhrdisplay, vnc, wayland, wayland-egl, xcb";

struct FailureCase {
  const char* name;
  const char* displayName;
  std::vector<QtMessage> messages;
  std::string fatal;
  std::string line;
};

class StartFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(StartFailure, TellsQtsReasonInOneLine) {
  const FailureCase& c = GetParam();
  const std::string line = launch::StartFailure(c.displayName, c.messages, c.fatal);
  EXPECT_EQ(line, c.line);
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    QtMessages, StartFailure,
    testing::Values(
        FailureCase{"plugin_that_does_not_exist",
                    "the \"bogus\" platform",
                    {{true, "qt.qpa.plugin", "Could not find the Qt platform plugin \"bogus\" in \"\""}},
                    kFatal,
                    "spanwright: cannot open a window on the \"bogus\" platform: there is no Qt platform "
                    "plugin \"bogus\" (the plugins there are: " + kSorted + ")"},
        FailureCase{"plugin_that_does_not_start",
                    "the X display \":65001\"",
                    {{false, "qt.qpa.xcb", "an informative line that is no reason"},
                     {true, "qt.qpa.xcb", "could not connect to display :65001"},
                     {false, "qt.qpa.plugin",
                      "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."}},
                    kFatal,
                    "spanwright: cannot open a window on the X display \":65001\": the Qt platform plugin "
                    "\"xcb\" did not start (could not connect to display :65001; the plugins there are: " +
                        kSorted + ")"},
        FailureCase{"reasons_over_lines_join",
                    "the Wayland display \"w\"",
                    {{true, "default", "Failed to create wl_display\n(No such file or directory)"},
                     {true, "qt.qpa.wayland", "  second   reason  "},
                     {false, "qt.qpa.plugin",
                      "Could not load the Qt platform plugin \"wayland\" in \"/p\" even though it was found."}},
                    "no list of plugins here",
                    "spanwright: cannot open a window on the Wayland display \"w\": the Qt platform plugin "
                    "\"wayland\" did not start (Failed to create wl_display (No such file or directory); "
                    "second reason)"},
        FailureCase{"plugin_folder_empty",
                    "the \"xcb\" platform",
                    {{true, "qt.qpa.plugin", "Could not find the Qt platform plugin \"xcb\" in \"/none\""}},
                    "This application failed to start.\n\nAvailable platform plugins are: .\n",
                    "spanwright: cannot open a window on the \"xcb\" platform: there is no Qt platform "
                    "plugin \"xcb\""},
        FailureCase{"other_fatal_message",
                    "the X display \":0\"",
                    {{true, "default", "a warning"}},
                    "Something else failed\nin two lines",
                    "spanwright: cannot open a window on the X display \":0\": Something else failed"},
        FailureCase{"fatal_without_text", "the X display \":0\"", {}, "",
                    "spanwright: cannot open a window on the X display \":0\": Qt did not start"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
