#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "about/frmAbout.h"
#include "counter/frmMain.h"
#include "options/frmOption.h"
#include "winutil/Platform.h"

namespace {

constexpr const char* kHelp =
    "Usage: spanwright [--help | --version]\n"
    "\n"
    "Shows the running time between two moments, each \"now\" or a date and\n"
    "time, in a small window; Setup in the window sets the moments, their\n"
    "time zones, the year display and a message.\n"
    "\n"
    "Settings: $XDG_CONFIG_HOME/Quillmarsh/Spanwright.reg\n"
    "(~/.config/Quillmarsh/Spanwright.reg when XDG_CONFIG_HOME is not set).\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// What the program would run on, for the one line it prints when it cannot.
std::string DisplayName() {
  const std::string_view platform = Variable("QT_QPA_PLATFORM");
  if (!platform.empty()) return "the \"" + std::string(platform) + "\" platform";
  const std::string_view display = Variable("DISPLAY");
  if (!display.empty()) return "the X display \"" + std::string(display) + "\"";
  const std::string_view wayland = Variable("WAYLAND_DISPLAY");
  return "the Wayland display \"" + std::string(wayland.empty() ? "wayland-0" : wayland) + "\"";
}

// While the application connects to the display, Qt's messages are held
// back: on success they are passed on, and a failure, which Qt reports as
// fatal, ends the program with one line instead of an abort.
struct HeldMessage {
  QtMsgType type;
  const char* file;  // the context's texts are static
  int line;
  const char* function;
  const char* category;
  QString text;
};
std::vector<HeldMessage>* heldMessages = nullptr;
std::string displayName;  // taken before the program names its platform

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "spanwright: cannot open a window on %s\n", displayName.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  heldMessages->push_back(
      {type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

int main(int argc, char* argv[]) {
  bool platformArgument = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument == "--help") {
      std::fputs(kHelp, stdout);
      return EXIT_SUCCESS;
    }
    if (argument == "--version") {
      std::printf("Spanwright %s\n", SPANWRIGHT_VERSION);
      return EXIT_SUCCESS;
    }
    if (argument == "-platform" || argument == "--platform") platformArgument = true;
  }

  const platform::Choice choice = platform::ChoosePlatform(
      {Variable("WAYLAND_DISPLAY"), Variable("DISPLAY"), Variable("QT_QPA_PLATFORM"),
       Variable("XDG_SESSION_TYPE"), platformArgument});
  if (choice == platform::Choice::NoDisplay) {
    std::fputs("spanwright: no display to show a window on (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set)\n",
               stderr);
    return EXIT_FAILURE;
  }
  displayName = DisplayName();
  const std::string_view qtName = platform::QtPlatformName(choice);
  if (!qtName.empty()) {
    qputenv("QT_QPA_PLATFORM", QByteArray(qtName.data(), static_cast<qsizetype>(qtName.size())));
  }

  QApplication::setOrganizationName("Quillmarsh");
  QApplication::setApplicationName("Spanwright");
  QApplication::setApplicationVersion(SPANWRIGHT_VERSION);
  QGuiApplication::setDesktopFileName(SPANWRIGHT_APP_ID);

  std::vector<HeldMessage> held;
  heldMessages = &held;
  const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(message.file, message.line, message.function,
                                     message.category);
    qt_message_output(message.type, context, message.text);
  }
  heldMessages = nullptr;

  frmMain counter(&frmOption::Open, &frmAbout::Open);
  counter.show();
  return QApplication::exec();
}
