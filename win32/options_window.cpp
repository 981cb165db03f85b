#include "win32/options_window.h"

#include <windowsx.h>

#include <string>
#include <utility>

#include "options/layout.h"
#include "options/names.h"
#include "translation/translation.h"
#include "win32/placing.h"
#include "win32/text.h"

namespace win32 {
namespace {

constexpr wchar_t kClass[] = L"SpanwrightOptions";
// No border and no title bar; owned by the counter window, so not in the
// task bar.
constexpr DWORD kStyle = WS_POPUP | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

// Returns the text of one list entry, or an empty string when the index is not valid (the length
// query gives CB_ERR, which is negative). The buffer has one character more than the length
// because CB_GETLBTEXT also writes a terminating null; the last resize cuts it off so that
// comparisons see the text alone.
std::wstring EntryText(HWND box, LRESULT index) {
  const LRESULT length = SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::wstring entry(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry.data()));
  entry.resize(static_cast<std::size_t>(length));
  return entry;
}

}  // namespace

OptionsWindow::OptionsWindow(HWND counter, CounterSettings& settings, ShowMessage showMessage,
                             options::Presenter::Save save)
    : counter_(counter), showMessage_(std::move(showMessage)), presenter_(*this, settings, std::move(save)) {}

OptionsWindow::~OptionsWindow() {
  // However the dialog goes, the keep-on-top band goes back once.
  presenter_.Closing();
}

bool OptionsWindow::Open() {
  const std::wstring title = Widen(translation::Text(options::kForm.title));
  // Alone on screen (a first run, before the counter window shows), the
  // dialog stands for the program: a button in the task bar and a place in
  // Alt+Tab, with the program's icon. Over the counter window it has neither.
  const bool alone = counter_ == nullptr || IsWindowVisible(counter_) == FALSE;
  if (!Window::Create(kClass, title.c_str(), kStyle, kExStyle | (alone ? WS_EX_APPWINDOW : 0), counter_, 0, 0, 100,
                      100))
    return false;
  if (alone && counter_ != nullptr) {
    // The counter window's own icons, else its class's.
    for (const WPARAM size : {WPARAM{ICON_SMALL}, WPARAM{ICON_BIG}}) {
      LRESULT icon = SendMessageW(counter_, WM_GETICON, size, 0);
      if (icon == 0)
        icon = static_cast<LRESULT>(GetClassLongPtrW(counter_, size == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
      SendMessageW(Handle(), WM_SETICON, size, icon);
    }
  }
  presenter_.Open();
  ShowWindow(Handle(), SW_SHOW);
  shown_ = true;
  if (firstFocus_) MoveFocus(*std::exchange(firstFocus_, std::nullopt));
  return true;
}

void OptionsWindow::RunModal() {
  // The qualified name reaches the free function; a plain RunModal here would find this method
  // itself.
  win32::RunModal(Handle(), counter_, [this] { return !presenter_.Closed(); });
}

LRESULT OptionsWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The form sees each message first and may settle it with its own result. Windows sends some
  // messages before WM_CREATE, when there is no form yet, hence the null test.
  if (LRESULT result = 0; form_ != nullptr && form_->Handle(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnPress(message, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_ACTIVATE:
      // Back from another window: the focus returns to where it was.
      if (LOWORD(wParam) != WA_INACTIVE && form_ != nullptr && form_->FocusControl() != nullptr) {
        // Returning here skips the default handling, which would put the focus on the dialog
        // window itself.
        form_->Focus(*form_->FocusControl());
        return 0;
      }
      break;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    // The default handling would destroy the window, for example on Alt+F4.
    case WM_CLOSE:
      return 0;  // Done is the way out
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

void OptionsWindow::OnCreate() {
  form_ = std::make_unique<Form>(Handle(), options::kForm);
  const SIZE size = form_->ClientSize(form_->Dpi());
  SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  FillLists();
  for (const std::string_view box : options::kSelectedOnEntry) form_->SelectOnEntry(At(box));
  form_->OnFocus([this](Control& control, bool entered) {
    if (entered)
      presenter_.Entered(control.row->name);
    else
      presenter_.Left(control.row->name);
  });
  // Enter presses Done where the focus is, without moving it there first.
  form_->OnEnter([this] { presenter_.Clicked(options::kDone); });
  form_->SetTabStops([this](std::string_view from, bool forward) { return presenter_.NextTabStop(from, forward); });
}

void OptionsWindow::FillLists() {
  for (const auto& control : form_->Controls()) {
    const std::vector<options::Entry> entries = options::Entries(control->row->name);
    if (entries.empty()) continue;
    // Filling a list may replace the edited text; the table's text stays.
    const std::string text = form_->Text(*control);
    for (const options::Entry& entry : entries) {
      // A zone entry's first six characters stay the zone in every language.
      const std::wstring shown = Widen(translation::Text(entry.text));
      SendMessageW(control->window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
    if (control->row->kind == layout::Kind::kCombo) form_->SetText(*control, text);
    form_->FitDroppedWidth(*control);
  }
}

// The name must be one of the form's rows: the result of Find is used without a null test.
Control& OptionsWindow::At(std::string_view name) const { return *form_->Find(name); }

void OptionsWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word holds the notification code, so list and edit notifications stop here.
  if (HIWORD(wParam) != BN_CLICKED) return;
  Control* control = form_->FindByWindow(reinterpret_cast<HWND>(lParam));
  if (control == nullptr) return;
  // An option button is selected in the form alone; the presenter gets no Clicked for it.
  if (control->row->kind == layout::Kind::kOption) {
    form_->Select(*control);
    return;
  }
  presenter_.Clicked(control->row->name);
}

void OptionsWindow::OnPress(UINT /*message*/, POINT point) {
  // The background, the frames and the labels drag the dialog; a press on a
  // control that cannot take it (disabled) does nothing.
  const Control* surface = form_->SurfaceAt(point);
  if (surface == nullptr || surface->row->drags) BeginDrag(point);
}

void OptionsWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  // The controls are rescaled first. Of the suggested rectangle only the position is used, since
  // the size comes from the layout at the new DPI.
  form_->Rescale(dpi);
  const SIZE size = form_->ClientSize(dpi);
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string OptionsWindow::Text(std::string_view control) const { return form_->Text(At(control)); }

bool OptionsWindow::Checked(std::string_view control) const { return form_->IsChecked(At(control)); }

std::string OptionsWindow::Focus() const {
  const Control* focus = form_->FocusControl();
  return focus != nullptr ? std::string(focus->row->name) : std::string();
}

void OptionsWindow::SetText(std::string_view control, std::string_view text) {
  Control& target = At(control);
  const layout::Kind kind = target.row->kind;
  if (kind == layout::Kind::kCombo || kind == layout::Kind::kList) {
    // The entry that reads exactly the same, if there is one (the search
    // ignores case).
    const std::wstring wide = Widen(text);
    // A start index of -1 searches from the top of the list. Empty text skips the search and
    // counts as no match.
    LRESULT index = text.empty() ? CB_ERR
                                 : SendMessageW(target.window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(wide.c_str()));
    // With an entry "Now" and the text "now", the search finds the entry but the comparison
    // rejects it, so the selection is cleared and a combo shows "now" as typed text.
    if (index != CB_ERR && EntryText(target.window, index) != wide) index = CB_ERR;
    const bool exact = index != CB_ERR;
    SendMessageW(target.window, CB_SETCURSEL, exact ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1), 0);
    // This must follow CB_SETCURSEL, because clearing the selection also clears the edit field.
    if (kind == layout::Kind::kCombo && !exact) SetWindowTextW(target.window, wide.c_str());
    return;
  }
  form_->SetText(target, text);
}

void OptionsWindow::SetChecked(std::string_view control, bool checked) { form_->SetChecked(At(control), checked); }

void OptionsWindow::SetVisible(std::string_view control, bool visible) { form_->Show(At(control), visible); }

void OptionsWindow::SetEnabled(std::string_view control, bool enabled) { form_->Enable(At(control), enabled); }

// Sets a list of the numbers from 1 up to the given length by changing its end only. From 31 to 28
// it deletes indexes 30, 29 and 28; from 28 to 30 it adds "29" and "30".
void OptionsWindow::SetListLength(std::string_view control, int entries) {
  Control& box = At(control);
  LRESULT count = SendMessageW(box.window, CB_GETCOUNT, 0, 0);
  if (count == entries) return;
  // Changing the list may replace the edited text; the typed day stays.
  const std::wstring typed = Widen(form_->Text(box));
  while (count > entries) SendMessageW(box.window, CB_DELETESTRING, static_cast<WPARAM>(--count), 0);
  while (count < entries) {
    const std::wstring entry = std::to_wstring(++count);
    SendMessageW(box.window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  SetWindowTextW(box.window, typed.c_str());
}

void OptionsWindow::MoveFocus(std::string_view control) {
  if (!shown_) {
    firstFocus_ = std::string(control);  // a hidden window cannot take the focus
    return;
  }
  Control& target = At(control);
  form_->Focus(target);
  // The range 0 to -1 selects the whole text, so typing replaces it.
  if (target.row->kind == layout::Kind::kText) SendMessageW(target.window, EM_SETSEL, 0, -1);
}

void OptionsWindow::Alert(std::string_view text) {
  const std::wstring wide = Widen(text);
  // The dialog owns the box and stays disabled until it is dismissed; the call returns only then.
  MessageBoxW(Handle(), wide.c_str(), L"Spanwright", MB_OK);
}

void OptionsWindow::ShowCounterMessage(std::string_view text) {
  // The callback may be empty, in which case the message is dropped.
  if (showMessage_) showMessage_(text);
}

void OptionsWindow::PlaceOverCounter() { CenterOverMain(Handle(), counter_); }

void OptionsWindow::PassTopMost(bool toDialog) {
  constexpr std::int16_t kOn = -1;
  if (toDialog)
    PassTopMostToDialog(Handle(), counter_, kOn);
  else
    ReturnTopMostToMain(Handle(), counter_, kOn);
}

void OptionsWindow::Close() {
  // The modal loop ends; the counter window takes the activation back
  // before the dialog goes.
}

}  // namespace win32
