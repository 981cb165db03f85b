#include "qt/command_line.h"

#include <algorithm>
#include <array>

#include "translation/translation.h"

namespace launch {
namespace {

// The options Qt 6 reads from the command line (with one dash or two), as
// QGuiApplication, QApplication and the X11 platform take them.
struct QtOption {
  std::string_view name;  // without the dashes
  bool takesValue;        // the next argument, or after "=" where joined is true
  bool joined = false;    // "-style=Fusion" as well as "-style Fusion"
};

constexpr std::array kQtOptions{
    QtOption{"platform", true},        QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},   QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true}, QtOption{"qwindowicon", true},
    QtOption{"qwindowtitle", true},    QtOption{"session", true},
    QtOption{"style", true, true},     QtOption{"stylesheet", true, true},
    QtOption{"reverse", false},        QtOption{"widgetcount", false},
    QtOption{"testability", false},    QtOption{"qmljsdebugger", false, true},
    // The X11 platform's.
    QtOption{"display", true},         QtOption{"name", true},
    QtOption{"title", true},           QtOption{"geometry", true},
    QtOption{"visual", true},          QtOption{"nograb", false},
    QtOption{"dograb", false},
};

const QtOption* FindQtOption(std::string_view name) {
  const auto found = std::find_if(kQtOptions.begin(), kQtOptions.end(),
                                  [name](const QtOption& option) { return option.name == name; });
  return found != kQtOptions.end() ? &*found : nullptr;
}

std::string Quoted(std::string_view argument) { return "'" + std::string(argument) + "'"; }

}  // namespace

const std::string_view kHelp =
    // TRANSLATORS: the text of --help. Keep the options as they are, the
    // first column as wide as it is, and each line within 79 characters.
    translation::N_("Usage: spanwright [OPTION]...\n"
    "\n"
    "Shows the running time between two moments, each \"now\" or a date and\n"
    "time, in a small window; Setup in the window sets the moments, their\n"
    "time zones, the year display and a message.\n"
    "\n"
    "Settings: $XDG_CONFIG_HOME/Quillmarsh/Spanwright.reg\n"
    "(~/.config/Quillmarsh/Spanwright.reg when XDG_CONFIG_HOME is not set).\n"
    "\n"
    "  -h, --help        print this text and exit\n"
    "  -v, --version     print the version and exit\n"
    "\n"
    "Options of the Qt toolkit:\n"
    "  -platform NAME    the windowing system: xcb (X11) or wayland\n"
    "  -display DISPLAY  the X display to show the windows on, such as :0\n"
    "  -reverse          controls and their texts run from right to left\n"
    "  -style NAME       the look of the controls: Fusion or Windows\n");

const std::string_view kTryHelp = translation::N_("Try 'spanwright --help' for more information.");

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // A mistake in the user's language: `text` (a marked text with one %s)
  // naming the argument, quoted.
  auto mistake = [&line](std::string_view text, std::string_view argument) {
    line.request = Request::Mistake;
    line.mistake = translation::Format(translation::Text(text), {Quoted(argument)});
    return line;
  };
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      return mistake(translation::N_("unexpected argument %s"), argument);
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "-h" || argument == "--help") {
      line.request = Request::Help;
      return line;
    }
    if (argument == "-v" || argument == "--version") {
      line.request = Request::Version;
      return line;
    }
    // Qt reads its options with one dash or two.
    std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
    std::string_view value;
    bool hasValue = false;
    const QtOption* option = FindQtOption(name);
    if (option == nullptr) {
      const size_t equals = name.find('=');
      option = equals != std::string_view::npos ? FindQtOption(name.substr(0, equals)) : nullptr;
      if (option == nullptr || !option->joined)
        return mistake(translation::N_("unknown option %s"), argument);
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
      hasValue = true;
    } else if (option->takesValue) {
      if (i + 1 >= argc)
        return mistake(translation::N_("option %s needs a value"), argument);
      value = argv[++i];
      hasValue = true;
    }
    if (name == "platform" && hasValue) {
      line.platformArgument = true;
      line.platform = value;
    }
    if (name == "display" && hasValue) line.display = value;
  }
  return line;
}

std::string DisplayName(const platform::Environment& environment) {
  using translation::N_;
  if (!environment.qtQpaPlatform.empty()) {
    return translation::Format(translation::Text(N_("the \"%s\" platform")),
                               {environment.qtQpaPlatform});
  }
  if (!environment.display.empty()) {
    return translation::Format(translation::Text(N_("the X display \"%s\"")), {environment.display});
  }
  const std::string_view wayland = environment.waylandDisplay;
  return translation::Format(translation::Text(N_("the Wayland display \"%s\"")),
                             {wayland.empty() ? std::string_view("wayland-0") : wayland});
}

}  // namespace launch
