#include "qt/launch.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "qt/command_line.h"
#include "translation/translation.h"
#include "qt/start_failure.h"
#include "qt/platform.h"

namespace launch {
namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

HeldMessages* holder = nullptr;

}  // namespace

std::optional<int> Prepare(int argc, const char* const* argv, const char* version,
                           std::string& displayName) {
  const CommandLine line = ReadCommandLine(argc, argv);
  if (line.request == Request::Help) {
    const std::string_view help = translation::Text(kHelp);
    std::fwrite(help.data(), 1, help.size(), stdout);
    return EXIT_SUCCESS;
  }
  if (line.request == Request::Version) {
    std::printf("Spanwright %s\n", version);
    return EXIT_SUCCESS;
  }
  if (line.request == Request::Mistake) {
    const std::string_view tryHelp = translation::Text(kTryHelp);
    std::fprintf(stderr, "spanwright: %s\n%.*s\n", line.mistake.c_str(), static_cast<int>(tryHelp.size()),
                 tryHelp.data());
    return kUsageStatus;
  }

  // Qt takes -platform over QT_QPA_PLATFORM, and the X11 platform -display
  // over DISPLAY.
  const platform::Environment environment{
      Variable("WAYLAND_DISPLAY"),
      line.display.empty() ? Variable("DISPLAY") : line.display,
      line.platformArgument ? line.platform : Variable("QT_QPA_PLATFORM"),
      Variable("XDG_SESSION_TYPE"), line.platformArgument};
  const platform::Choice choice = platform::ChoosePlatform(environment);
  if (choice == platform::Choice::NoDisplay) {
    const std::string_view noDisplay = translation::Text(
        translation::N_("no display to show a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"));
    std::fprintf(stderr, "spanwright: %.*s\n", static_cast<int>(noDisplay.size()), noDisplay.data());
    return EXIT_FAILURE;
  }
  // Named before the program sets the platform below.
  displayName = DisplayName(environment);
  const std::string_view qtName = platform::QtPlatformName(choice);
  if (!qtName.empty()) {
    qputenv("QT_QPA_PLATFORM", QByteArray(qtName.data(), static_cast<qsizetype>(qtName.size())));
  }
  return std::nullopt;
}

HeldMessages::HeldMessages(std::string displayName, std::chrono::milliseconds wait)
    : displayName_(std::move(displayName)) {
  holder = this;
  previous_ = qInstallMessageHandler(&HeldMessages::Hold);
  // Made here, on the thread that looks texts up, and only printed there.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  std::string noAnswer = NoAnswer(displayName_, static_cast<int>(seconds.count()));
  deadline_ = std::thread([this, wait, noAnswer = std::move(noAnswer)] {
    std::unique_lock lock(waitMutex_);
    if (answered_.wait_for(lock, wait, [this] { return connected_; })) return;
    std::fprintf(stderr, "%s\n", noAnswer.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  });
}

HeldMessages::~HeldMessages() { Release(); }

void HeldMessages::Release() {
  if (!holding_) return;
  holding_ = false;
  {
    std::lock_guard lock(waitMutex_);
    connected_ = true;
  }
  answered_.notify_all();
  deadline_.join();
  qInstallMessageHandler(previous_);
  holder = nullptr;
  for (const Message& message : messages_) {
    const QMessageLogContext context(message.file, message.line, message.function,
                                     message.category);
    qt_message_output(message.type, context, message.text);
  }
  messages_.clear();
}

void HeldMessages::Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::vector<QtMessage> said;
    for (const Message& message : holder->messages_) {
      said.push_back({message.type == QtWarningMsg || message.type == QtCriticalMsg,
                      message.category != nullptr ? message.category : "",
                      message.text.toStdString()});
    }
    const std::string failure = StartFailure(holder->displayName_, said, text.toStdString());
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  holder->messages_.push_back(
      {type, context.file, context.line, context.function, context.category, text});
}

}  // namespace launch
