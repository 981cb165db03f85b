#include "qt/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using launch::Request;

struct LineCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  Request request;
  const char* mistake = "";   // for Request::Mistake
  const char* platform = "";  // the value of -platform, when given
  const char* display = "";   // the value of -display
};

class ReadCommandLine : public testing::TestWithParam<LineCase> {};

TEST_P(ReadCommandLine, FirstRequestOrMistakeDecides) {
  const LineCase& c = GetParam();
  std::vector<const char*> argv{"spanwright"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  const launch::CommandLine line = launch::ReadCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(line.request, c.request);
  EXPECT_EQ(line.mistake, c.mistake);
  EXPECT_EQ(line.platform, c.platform);
  EXPECT_EQ(line.platformArgument, std::string_view(c.platform) != "");
  EXPECT_EQ(line.display, c.display);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ReadCommandLine,
    testing::Values(
        LineCase{"none", {}, Request::Run},
        LineCase{"help", {"--help"}, Request::Help},
        LineCase{"short_help", {"-h"}, Request::Help},
        LineCase{"version", {"--version"}, Request::Version},
        LineCase{"short_version", {"-v"}, Request::Version},
        LineCase{"help_before_version", {"--help", "--version"}, Request::Help},
        LineCase{"version_before_help", {"-v", "-h"}, Request::Version},
        LineCase{"help_before_unknown", {"-h", "--foo"}, Request::Help},
        // Anything else that is not Qt's is named.
        LineCase{"unknown", {"--foo"}, Request::Mistake, "unknown option '--foo'"},
        LineCase{"unknown_before_help", {"--foo", "--help"}, Request::Mistake, "unknown option '--foo'"},
        LineCase{"options_are_case_sensitive", {"--Version"}, Request::Mistake, "unknown option '--Version'"},
        LineCase{"no_short_forms_joined", {"-hv"}, Request::Mistake, "unknown option '-hv'"},
        LineCase{"not_an_option", {"bar"}, Request::Mistake, "unexpected argument 'bar'"},
        LineCase{"lone_dash", {"-"}, Request::Mistake, "unexpected argument '-'"},
        LineCase{"after_double_dash", {"--", "--help"}, Request::Mistake, "unexpected argument '--help'"},
        LineCase{"value_missing", {"-reverse", "-platform"}, Request::Mistake,
                 "option '-platform' needs a value"},
        LineCase{"value_only_joined_where_qt_joins", {"-platform=xcb"}, Request::Mistake,
                 "unknown option '-platform=xcb'"},
        LineCase{"switch_takes_no_value", {"-reverse=1"}, Request::Mistake, "unknown option '-reverse=1'"},
        // Qt's own pass, their values too, however they look.
        LineCase{"platform", {"-platform", "xcb"}, Request::Run, "", "xcb"},
        LineCase{"double_dash_platform", {"--platform", "wayland"}, Request::Run, "", "wayland"},
        LineCase{"last_platform_counts", {"-platform", "xcb", "-platform", "offscreen"}, Request::Run, "",
                 "offscreen"},
        LineCase{"value_like_an_option", {"-platform", "--help"}, Request::Run, "", "--help"},
        LineCase{"display", {"-display", ":3"}, Request::Run, "", "", ":3"},
        LineCase{"qt_switches_and_joined_values",
                 {"-reverse", "--style=Fusion", "-stylesheet", "a.qss", "-session", "1a2b", "-nograb"},
                 Request::Run},
        LineCase{"style_then_help", {"-style", "Windows", "-h"}, Request::Help}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

struct NameCase {
  const char* name;
  platform::Environment environment;
  const char* displayName;
};

class DisplayName : public testing::TestWithParam<NameCase> {};

TEST_P(DisplayName, NamesWhatQtWillConnectTo) {
  EXPECT_EQ(launch::DisplayName(GetParam().environment), GetParam().displayName);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayName,
    testing::Values(
        NameCase{"platform_first", {"wayland-1", ":3", "xcb", "wayland", false}, "the \"xcb\" platform"},
        NameCase{"x_display", {"wayland-1", ":3", "", "wayland", false}, "the X display \":3\""},
        NameCase{"wayland_display", {"wayland-1", "", "", "wayland", false},
                 "the Wayland display \"wayland-1\""},
        NameCase{"wayland_default", {"", "", "", "", true}, "the Wayland display \"wayland-0\""}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
