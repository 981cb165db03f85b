// The counter window: the program's first and main window. Its controls
// come from the layout (counter/layout.h); its decisions are the
// presenter's (counter/presenter.h), which owns the settings for the run.
#pragma once

#include <QWidget>
#include <functional>
#include <string_view>

#include "counter/counter_texts.h"
#include "counter/presenter.h"

class QLabel;
class QMouseEvent;
class QPushButton;
class QTimer;

namespace counter {
class GlobeImage;
}

class frmMain : public QWidget {
  Q_OBJECT

public:
  // Opens a dialog modally over the counter window and returns when it has
  // closed (the options dialog from Setup and the first run, the About box
  // from the globe).
  using Opener = std::function<void(frmMain&)>;
  // One reading of the local wall clock.
  using Clock = std::function<ClockReading()>;

  static ClockReading LocalClock();

  // Runs the start-up: paints the background, loads and normalises the
  // settings, starts the timer and, on a first run, opens the options dialog.
  frmMain(Opener openOptions, Opener openAbout, Clock clock = &frmMain::LocalClock,
          QWidget* parent = nullptr);
  ~frmMain() override;

  // One tick: advance the globe and show the interval for one clock reading.
  void RefreshCounter();

  // What a screen reader's action on the control of that name does: what
  // the mouse does there.
  void Act(const QString& control);
  // Whether the window is kept above all others.
  bool OnTop() const { return presenter_.Settings().onTop != 0; }

  // The settings for the whole run, which the dialogs read and write in place.
  CounterSettings& Settings() { return presenter_.Settings(); }

  // Shows the text (UTF-8) as the message under the counter, at once; the
  // options dialog shows the message written in its editor with it.
  void ShowMessage(std::string_view message);

  // The message under the counter.
  QLabel* lblMessage = nullptr;

protected:
  // Stores the keep-on-top flag, whatever closes the window.
  void closeEvent(QCloseEvent* event) override;
  // Presses on the window and its controls, handed to the presenter.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateControls();
  void BindKeys();
  void StartUp();
  void Run(counter::Command command, const QMouseEvent* press);
  void OpenOptions();
  void OpenAbout();
  // The stored settings could not be read: says so in a modal box.
  void ShowReadFailure(const std::string& text);
  void ShowLogicError();

  counter::Presenter presenter_;
  Opener openOptions_;
  Opener openAbout_;
  Clock clock_;

  QTimer* timRefresh = nullptr;
  QPushButton* cmdSetup = nullptr;
  counter::GlobeImage* imgGlobe = nullptr;
  QLabel* lblDispDay = nullptr;
  QLabel* lblDispTime = nullptr;
};
