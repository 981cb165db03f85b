// The About box: a small borderless black box over the counter window that
// names the program, its version and date, says what it is for and gives
// the contact addresses. The left button drags it, the right one closes it;
// the contact label under the pointer turns red.
#pragma once

#include <cstdint>
#include <memory>

#include "about/presenter.h"
#include "about/view.h"
#include "win32/form.h"
#include "win32/window.h"

namespace win32 {

class AboutWindow : public Window, private about::View {
public:
  // `counter` is the counter window (owner, placement, keep-on-top) and
  // `onTop` its keep-on-top flag.
  AboutWindow(HWND counter, std::int16_t onTop);
  ~AboutWindow() override;

  // Creates the box centred over the counter window and shows it.
  bool Open();
  // Hands out messages until the box closes.
  void RunModal();
  bool Closed() const { return closed_; }
  Form& Controls() { return *form_; }

protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void OnCreate();
  void OnPress(int button, POINT point);
  void OnPointer(POINT point);
  void Close();

  // about::View, over the box and the counter window.
  void PlaceOverCounter() override;
  void PassTopMost(bool toBox) override;

  HWND counter_;
  std::unique_ptr<Form> form_;
  about::Presenter presenter_;
  bool closed_ = false;
};

}  // namespace win32
