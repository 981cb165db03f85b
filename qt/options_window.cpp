#include "qt/options_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <utility>

#include "counter/counter_store.h"
#include "options/layout.h"
#include "options/names.h"
#include "qt/top_most_window.h"
#include "qt/program_window.h"
#include "winutil/layout.h"
#include "qt/rows.h"

namespace {

std::string Name(const QWidget& control) { return control.objectName().toStdString(); }

}  // namespace

frmOption::frmOption(QWidget& main, CounterSettings& settings, ShowMessage showMessage)
    : QDialog(&main, Qt::Dialog | Qt::FramelessWindowHint),
      main_(main),
      showMessage_(std::move(showMessage)),
      focus_(*this, [this](QWidget& control) { presenter_.Entered(Name(control)); },
             [this](QWidget& control) { presenter_.Left(Name(control)); }),
      presenter_(*this, settings, counterstore::SaveDoneSettings) {
  setModal(true);
  form_ = CreateOptionForm(*this);
  SetUpProgramWindow(*this);
  WatchFocus();
  ConnectHandlers();
  presenter_.Open();
}

frmOption::~frmOption() { Closing(); }

bool frmOption::focusNextPrevChild(bool next) {
  if (focusWidget() == nullptr) return QDialog::focusNextPrevChild(next);
  QWidget* stop = form_.Get(presenter_.NextTabStop(Focus(), next));
  if (stop == nullptr) return false;
  stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

// The controls whose entering and leaving run rules; the boxes among them
// show their whole text selected when entered.
void frmOption::WatchFocus() {
  for (const std::string_view box : options::kSelectedOnEntry) focus_.WatchBox(*form_.Get<QLineEdit>(box));
  for (const options::SideNames& side : options::kSides)
    for (const std::string_view control : {side.month, side.day, side.zoneList, side.now, side.specific})
      focus_.Watch(*form_.Get(control));
}

void frmOption::ConnectHandlers() {
  for (const layout::Row& row : options::kForm.rows) {
    if (row.kind != layout::Kind::kButton && row.kind != layout::Kind::kCheck) continue;
    const std::string name(row.name);
    connect(form_.Get<QAbstractButton>(name), &QAbstractButton::clicked, this,
            [this, name] { presenter_.Clicked(name); });
  }
  // Where the desktop lets Enter press buttons (GNOME's convention), Qt's
  // frames with a caption take that key for themselves, although they have
  // no check box to press; Enter from a box inside them must reach Done.
  for (const auto& [name, control] : form_.controls)
    if (auto* frame = qobject_cast<QGroupBox*>(control)) frame->installEventFilter(this);
}

void frmOption::Closing() {
  // The keep-on-top band goes back exactly once, however the dialog ends.
  focus_.Stop();
  presenter_.Closing();
}

void frmOption::reject() {}

void frmOption::done(int result) {
  Closing();
  QDialog::done(result);
}

void frmOption::closeEvent(QCloseEvent* event) {
  if (presenter_.Closed())
    event->accept();
  else
    event->ignore();
}

bool frmOption::eventFilter(QObject* watched, QEvent* event) {
  if (presenter_.Closed()) return false;
  if (event->type() == QEvent::KeyPress && qobject_cast<QGroupBox*>(watched) != nullptr) {
    event->ignore();  // on to the dialog
    return true;
  }
  return false;
}

std::string frmOption::Text(std::string_view control) const {
  const QWidget* widget = form_.Get(control);
  QString text;
  if (const auto* box = qobject_cast<const QLineEdit*>(widget))
    text = box->text();
  else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
    text = combo->currentText();
  else if (const auto* label = qobject_cast<const QLabel*>(widget))
    text = label->text();
  else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    text = button->text();
  return text.toStdString();
}

bool frmOption::Checked(std::string_view control) const {
  const auto* button = form_.Get<QAbstractButton>(control);
  return button != nullptr && button->isChecked();
}

std::string frmOption::Focus() const {
  const QWidget* focus = focusWidget();  // the dialog's, also while another window is active
  return focus == nullptr ? std::string() : Name(*focus);
}

void frmOption::SetText(std::string_view control, std::string_view text) {
  QWidget* widget = form_.Get(control);
  const QString shown = rows::Text(text);
  if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    box->setText(shown);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    SetComboText(*combo, shown);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(shown);
  }
}

void frmOption::SetChecked(std::string_view control, bool checked) {
  if (auto* button = form_.Get<QAbstractButton>(control)) button->setChecked(checked);
}

void frmOption::SetVisible(std::string_view control, bool visible) {
  if (QWidget* widget = form_.Get(control)) widget->setVisible(visible);
}

void frmOption::SetEnabled(std::string_view control, bool enabled) {
  if (QWidget* widget = form_.Get(control)) widget->setEnabled(enabled);
}

void frmOption::SetListLength(std::string_view control, int entries) {
  auto* box = form_.Get<QComboBox>(control);
  if (box == nullptr || box->count() == entries) return;
  // Changing the list may replace the edited text; the typed day stays.
  const QSignalBlocker blocker(box);
  const QString typed = box->currentText();
  while (box->count() > entries) box->removeItem(box->count() - 1);
  while (box->count() < entries) box->addItem(QString::number(box->count() + 1), box->count() + 1);
  box->setEditText(typed);
}

void frmOption::MoveFocus(std::string_view control) {
  QWidget* widget = form_.Get(control);
  if (widget == nullptr) return;
  widget->setFocus(Qt::OtherFocusReason);
  // The window may only be becoming active again: its box shows the whole
  // text selected all the same.
  if (auto* box = qobject_cast<QLineEdit*>(widget)) SelectWholeText(*box);
}

void frmOption::Alert(std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), rows::Text(text), QMessageBox::Ok,
                  this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
  // Not every window system hands the activation back when the box
  // closes; a box of the dialog can take the focus only in the active window.
  if (!presenter_.Closed()) activateWindow();
}

void frmOption::ShowCounterMessage(std::string_view text) {
  if (showMessage_) showMessage_(text);
}

void frmOption::PlaceOverCounter() { CenterOverMain(*this, main_); }

void frmOption::PassTopMost(bool toDialog) {
  constexpr std::int16_t kOn = -1;
  if (toDialog)
    PassTopMostToDialog(*this, main_, kOn);
  else
    ReturnTopMostToMain(*this, main_, kOn);
}

void frmOption::Close() { accept(); }
