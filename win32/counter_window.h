// The counter window: the program's first and main window, built from the
// counter's layout table.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "counter/counter_texts.h"
#include "counter/presenter.h"
#include "win32/form.h"
#include "win32/window.h"

namespace win32 {

class CounterWindow : public Window {
public:
  // Opens a dialog modally over the counter window and returns when it has
  // closed.
  using Opener = std::function<void(CounterWindow&)>;
  using Clock = std::function<ClockReading()>;

  static ClockReading LocalClock();

  CounterWindow(Opener openOptions, Opener openAbout, Clock clock = &CounterWindow::LocalClock,
                counter::Store store = counter::SettingsStore());
  ~CounterWindow() override;

  // Creates the window and runs the start-up (which, on a first run, opens
  // the options dialog before the window shows). False when no window could
  // be made.
  bool Create();

  CounterSettings& Settings() { return presenter_.Settings(); }
  Form& Controls() { return *form_; }
  // One tick: the globe's next frame and the interval for one clock reading.
  void Tick();
  // The message under the counter.
  void ShowMessage(const std::string& message);

protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void OnCreate();
  void OnPress(UINT message, POINT point);
  bool OnKey(WPARAM key);
  void Run(counter::Command command, POINT press = {});  // press: where a drag starts
  void ShowLogicError();
  bool OnSetCursor();
  void OnDpiChanged(int dpi, const RECT& suggested);
  void OnClose();
  void StartUp();
  void Open(const Opener& dialog);
  void ApplyOnTop(std::int16_t onTop);
  void PaintBackground(HDC dc, const RECT& area);
  void MakeGradient();
  void DeleteGradient();
  void SetIcons();

  Opener openOptions_;
  Opener openAbout_;
  Clock clock_;
  counter::Presenter presenter_;
  std::unique_ptr<Form> form_;
  // The background, drawn once per dpi and kept selected in a DC.
  HBITMAP gradient_ = nullptr;
  HDC gradientDc_ = nullptr;
  HGDIOBJ gradientOld_ = nullptr;
  // What each tick changes.
  Control* globe_ = nullptr;
  Control* timeLabel_ = nullptr;
  Control* dayLabel_ = nullptr;
  HCURSOR globeCursor_ = nullptr;
  HICON icons_[2]{};
};

}  // namespace win32
