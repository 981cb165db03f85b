// What the options dialog's presenter asks of a window: a frontend (Qt,
// Win32, a test's table of control states) implements these few calls over
// its own controls. Controls are named by their object names in the layout
// (options/names.h); texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace options {

class View {
public:
  virtual ~View() = default;

  // What the user typed or chose. The text of a text box, of a combo box's
  // edit field, of a label; of a list without typing, its chosen entry's
  // text, or the empty text when none is chosen.
  virtual std::string Text(std::string_view control) const = 0;
  // A check box checked, an option button selected.
  virtual bool Checked(std::string_view control) const = 0;
  // The window's focus control (also while another window is active), or
  // the empty text.
  virtual std::string Focus() const = 0;

  // A text box's, label's or combo box's text; a combo box also selects
  // the entry that reads exactly the same, if there is one.
  virtual void SetText(std::string_view control, std::string_view text) = 0;
  // Option buttons: the presenter selects one of a pair and clears the other.
  virtual void SetChecked(std::string_view control, bool checked) = 0;
  // A hidden frame or panel hides the controls it holds; a disabled one
  // disables them.
  virtual void SetVisible(std::string_view control, bool visible) = 0;
  virtual void SetEnabled(std::string_view control, bool enabled) = 0;
  // The day list holds the entries "1" to `entries`; the text in its edit
  // field stays as it is.
  virtual void SetListLength(std::string_view control, int entries) = 0;
  // Moves the focus to the control; a text box shows its whole text
  // selected. The frontend may report the focus leaving and entering
  // controls (Presenter::Left and Entered) from inside this call.
  virtual void MoveFocus(std::string_view control) = 0;

  // A modal message box with this whole text, a single OK button and no
  // title of its own; returns when it is dismissed.
  virtual void Alert(std::string_view text) = 0;
  // The counter window's message label shows this text at once.
  virtual void ShowCounterMessage(std::string_view text) = 0;
  // Centred over the counter window, a top or left edge at 0 or less moved
  // to 1 twip.
  virtual void PlaceOverCounter() = 0;
  // The keep-on-top band: to the dialog (the counter window leaves it, the
  // dialog enters it), or back to the counter window.
  virtual void PassTopMost(bool toDialog) = 0;
  // The dialog goes away; the presenter has run its closing step.
  virtual void Close() = 0;
};

}  // namespace options
