// The counter window: the program's first and main window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "counter/CounterTexts.h"

class QLabel;
class QMessageBox;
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

protected:
  // Stores the keep-on-top flag, whatever closes the window.
  void closeEvent(QCloseEvent* event) override;
  // Presses on the globe and the picture, which do not drag the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateControls();
  void StartUp();
  void OpenOptions();
  void OpenAbout();
  void ToggleOnTop();
  void ReportLogicError(bool failed);

  Opener openOptions_;
  Opener openAbout_;
  Clock clock_;

  QTimer* timRefresh = nullptr;
  QPushButton* cmdSetup = nullptr;
  std::array<QLabel*, 8> imgGlobe{};
  QLabel* lblDispDay = nullptr;
  QLabel* lblDispTime = nullptr;
  QLabel* Image1 = nullptr;

  std::int16_t globeFrame = 0;  // the one visible globe image, 0 to 7
  QPointer<QMessageBox> logicErrorBox_;  // while open, further reports are dropped
  // The moments and zones the logic error was last shown for, while every
  // tick since has failed with them.
  std::optional<std::array<std::string, 4>> logicErrorShownFor_;
};
