#include "launch/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using launch::Request;

struct LineCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  Request request;
  bool platformArgument;
};

class ReadCommandLine : public testing::TestWithParam<LineCase> {};

TEST_P(ReadCommandLine, FirstRequestDecides) {
  const LineCase& c = GetParam();
  std::vector<const char*> argv{"spanwright"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  const launch::CommandLine line = launch::ReadCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(line.request, c.request);
  EXPECT_EQ(line.platformArgument, c.platformArgument);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ReadCommandLine,
    testing::Values(LineCase{"none", {}, Request::Run, false},
                    LineCase{"unknown_ignored", {"-x", "--foo", "bar"}, Request::Run, false},
                    LineCase{"help", {"--help"}, Request::Help, false},
                    LineCase{"help_after_unknown", {"--unknown", "--help"}, Request::Help, false},
                    LineCase{"version", {"--version"}, Request::Version, false},
                    LineCase{"help_before_version", {"--help", "--version"}, Request::Help, false},
                    LineCase{"version_before_help", {"--version", "--help"}, Request::Version, false},
                    LineCase{"platform", {"-platform", "xcb"}, Request::Run, true},
                    LineCase{"double_dash_platform", {"--platform", "wayland"}, Request::Run, true},
                    LineCase{"platform_as_value", {"-x", "-platformx"}, Request::Run, false}),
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
