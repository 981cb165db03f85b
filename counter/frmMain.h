// The counter window: the program's first and main window.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "counter/CounterTexts.h"

class QLabel;
class QPushButton;
class QTimer;

class frmMain : public QWidget, public CounterSettings {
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

  // The message under the counter; the options dialog sets its caption.
  QLabel* lblMessage = nullptr;

  // To be completed with the window's controls and handlers.
};
