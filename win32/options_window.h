// The options dialog: the two moments, the zones, the year display and the
// message. It builds its controls from the layout, hands the focus moves,
// clicks and Done to the presenter, and shows what the presenter says.
// Done is the only way out: Escape and Alt+F4 do nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "counter/counter_texts.h"
#include "options/presenter.h"
#include "options/view.h"
#include "win32/form.h"
#include "win32/window.h"

namespace win32 {

class OptionsWindow : public Window, private options::View {
public:
  using ShowMessage = std::function<void(std::string_view)>;

  // `counter` is the counter window (owner, placement, keep-on-top),
  // `settings` its settings, read and written in place; `showMessage` puts
  // a text under the counter; `save` writes Done's six values.
  OptionsWindow(HWND counter, CounterSettings& settings, ShowMessage showMessage,
                options::Presenter::Save save);
  ~OptionsWindow() override;

  // Creates the dialog, fills it from the settings and shows it over the
  // counter window with the first focus. False when no window could be made.
  bool Open();
  // Hands out messages until Done has closed the dialog.
  void RunModal();
  bool Closed() const { return presenter_.Closed(); }

  Form& Controls() { return *form_; }

protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void OnCreate();
  void OnCommand(WPARAM wParam, LPARAM lParam);
  void OnPress(UINT message, POINT point);
  void OnDpiChanged(int dpi, const RECT& suggested);
  void FillLists();
  Control& At(std::string_view name) const;

  // options::View, over the system's controls.
  std::string Text(std::string_view control) const override;
  bool Checked(std::string_view control) const override;
  std::string Focus() const override;
  void SetText(std::string_view control, std::string_view text) override;
  void SetChecked(std::string_view control, bool checked) override;
  void SetVisible(std::string_view control, bool visible) override;
  void SetEnabled(std::string_view control, bool enabled) override;
  void SetListLength(std::string_view control, int entries) override;
  void MoveFocus(std::string_view control) override;
  void Alert(std::string_view text) override;
  void ShowCounterMessage(std::string_view text) override;
  void PlaceOverCounter() override;
  void PassTopMost(bool toDialog) override;
  void Close() override;

  HWND counter_;
  ShowMessage showMessage_;
  std::unique_ptr<Form> form_;
  options::Presenter presenter_;
  bool shown_ = false;                    // the dialog is on the screen
  std::optional<std::string> firstFocus_;  // asked for before it showed
};

}  // namespace win32
