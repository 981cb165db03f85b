// The options dialog in Qt: the two moments, the zones, the year display and
// the message. It builds its controls from the layout, hands the focus
// moves, clicks and Done to the presenter, and shows what the presenter
// says. Done is the only way out.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <string_view>

#include "counter/counter_texts.h"
#include "qt/field_focus.h"
#include "qt/option_form.h"
#include "options/presenter.h"
#include "options/view.h"

class frmOption : public QDialog, private options::View {
  Q_OBJECT

public:
  using ShowMessage = std::function<void(std::string_view)>;

  // `main` is the counter window (owner, placement, keep-on-top), `settings`
  // its settings, read and written in place; `showMessage` puts a text
  // under the counter (the counter window's own show).
  frmOption(QWidget& main, CounterSettings& settings, ShowMessage showMessage);
  ~frmOption() override;

  // Escape and the window manager's close do nothing: Done is the way out.
  void reject() override;
  void done(int result) override;

protected:
  // Enter from a box inside a frame with a caption goes on to the dialog.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tab and Shift+Tab: the next tab stop that the presenter names.
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void WatchFocus();
  void ConnectHandlers();
  void Closing();

  // options::View, over the Qt controls.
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

  QWidget& main_;
  ShowMessage showMessage_;

  OptionForm form_;
  FieldFocus focus_;
  options::Presenter presenter_;
};
