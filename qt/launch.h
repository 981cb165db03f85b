// The program's start up to its first window: the command line, the choice
// of windowing platform, and the connection to the display. Qt Core only.
#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace launch {

// Before the application exists: prints the help or the version, or what is
// wrong with the command line, or says in one line that there is no
// display, and returns the exit status; otherwise
// names the platform for Qt (see qt/platform.h) and returns nothing.
// `displayName` receives what the program is about to connect to.
std::optional<int> Prepare(int argc, const char* const* argv, const char* version,
                           std::string& displayName);

// How long the program waits for the display to answer its connection.
inline constexpr std::chrono::seconds kDisplayWait{10};

// While the application connects to the display, Qt's messages are held
// back: Release() passes them on, and a failure, which Qt reports as fatal,
// ends the program with status 1 and one line naming the display and Qt's
// reason (see start_failure.h) instead of an abort. A display that takes
// the connection and does not answer (Qt would wait for it for ever) ends
// the program the same way when Release() has not come within `wait`.
// One at a time.
class HeldMessages {
 public:
  explicit HeldMessages(std::string displayName, std::chrono::milliseconds wait = kDisplayWait);
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  void Release();

 private:
  struct Message {
    QtMsgType type;
    const char* file;  // the context's texts are static
    int line;
    const char* function;
    const char* category;
    QString text;
  };
  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text);

  std::string displayName_;
  std::vector<Message> messages_;
  QtMessageHandler previous_ = nullptr;
  bool holding_ = true;

  // The wait for the display, on a thread of its own.
  std::mutex waitMutex_;
  std::condition_variable answered_;
  bool connected_ = false;
  std::thread deadline_;
};

}  // namespace launch
