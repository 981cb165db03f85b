#include "options/frmOption.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <initializer_list>

#include "counter/CounterStore.h"
#include "options/FieldRules.h"
#include "time/TimeProcessor.h"
#include "winutil/TopMostWindow.h"

frmOption::frmOption(QWidget& main, CounterSettings& settings, QLabel& message)
    : QDialog(&main, Qt::Dialog | Qt::FramelessWindowHint),
      main_(main),
      settings_(settings),
      message_(message),
      focus_(*this, [this](QWidget& control) { SidePanelRule(control); },
             [this](QWidget& control) { RunLeavingRules(control); }) {
  setObjectName(QStringLiteral("frmOption"));
  setWindowTitle(QStringLiteral("Options"));
  setModal(true);
  form_ = CreateOptionForm(*this);
  WatchFocus();
  ConnectHandlers();
  Opening();
}

frmOption::~frmOption() { Closing(); }

bool frmOption::focusNextPrevChild(bool next) {
  if (focusWidget() == nullptr) return QDialog::focusNextPrevChild(next);
  return focus_.MoveFocus(next);
}

// The controls whose entering and leaving run rules, and the option pairs
// of which Tab reaches only the selected button.
void frmOption::WatchFocus() {
  for (int i = 0; i < 2; ++i) {
    for (QLineEdit* box : {form_.txtYear[i], form_.txtHour[i], form_.txtMin[i], form_.txtSec[i]})
      focus_.WatchBox(*box);
    for (QWidget* control : std::initializer_list<QWidget*>{
             form_.cmbMonth[i], form_.cmbDay[i], form_.cmbTimeZone[i], form_.optTgtNow[i],
             form_.optTgtSpc[i]})
      focus_.Watch(*control);
  }
  for (const QButtonGroup* pair : form_.optionPairs) focus_.AddOptionPair(*pair);
}

void frmOption::ConnectHandlers() {
  for (int i = 0; i < 2; ++i)
    connect(form_.cmdMsg[i], &QPushButton::clicked, this, [this, i] { OpenMessageEditor(i); });
  connect(form_.cmdCloseMsg, &QPushButton::clicked, this, [this] { CloseMessageEditor(); });
  connect(form_.chkTimeZone, &QCheckBox::clicked, this, [this] { ZonePanelRule(); });
  connect(form_.chkYear, &QCheckBox::clicked, this, [this] { ShowYearRule(); });
  connect(form_.cmdDone, &QPushButton::clicked, this, [this] { Done(); });
  // Where the desktop lets Enter press buttons (GNOME's convention), Qt's
  // frames with a caption take that key for themselves, although they have
  // no check box to press; Enter from a box inside them must reach Done.
  for (QGroupBox* frame : {form_.fraSource, form_.fraTarget, form_.fraMsg}) frame->installEventFilter(this);
}

void frmOption::Opening() {
  for (int side = 0; side < 2; ++side) {
    const std::string& time = side == 0 ? settings_.theSourceTime : settings_.theTargetTime;
    if (time == "Now") {
      HideSpecificPanel(side);
    } else {
      form_.optTgtSpc[side]->setChecked(true);
      ShowSpecificPanel(side);
      TimeToFields(time, side);
    }
  }
  SetZoneLabel(0, QStringLiteral("GMT ") + QString::fromStdString(settings_.SourceTZ));
  SetZoneLabel(1, QStringLiteral("GMT ") + QString::fromStdString(settings_.TargetTZ));
  form_.chkTimeZone->setChecked(settings_.SourceTZ != settings_.TargetTZ);
  ZonePanelRule();
  form_.chkYear->setChecked(settings_.ifShowYear == 1);
  CenterOverMain(*this, main_);
  PassTopMostToDialog(*this, main_, settings_.onTop);

  // The first focus goes to the source side's selected option button.
  (form_.optTgtSpc[0]->isChecked() ? form_.optTgtSpc[0] : form_.optTgtNow[0])->setFocus(Qt::OtherFocusReason);
}

void frmOption::Closing() {
  // The keep-on-top band goes back exactly once, however the dialog ends.
  if (closed_) return;
  closed_ = true;
  focus_.Stop();
  ReturnTopMostToMain(*this, main_, settings_.onTop);
}

void frmOption::reject() {}

void frmOption::done(int result) {
  Closing();
  QDialog::done(result);
}

void frmOption::closeEvent(QCloseEvent* event) {
  if (closed_)
    event->accept();
  else
    event->ignore();
}

void frmOption::TimeToFields(const std::string& time, int side) {
  const fieldrules::SideFields fields = fieldrules::TimeToFields(QString::fromStdString(time));
  form_.txtYear[side]->setText(fields.year);
  SetComboText(*form_.cmbMonth[side], fields.month);
  SetComboText(*form_.cmbDay[side], fields.day);
  (fields.pm ? form_.optPM[side] : form_.optAM[side])->setChecked(true);
  form_.txtHour[side]->setText(fields.hour);
  form_.txtMin[side]->setText(fields.minute);
  form_.txtSec[side]->setText(fields.second);
}

std::string frmOption::FieldsToTime(int side) const {
  const fieldrules::SideFields fields{form_.txtYear[side]->text(), form_.cmbMonth[side]->currentText(),
                                      form_.cmbDay[side]->currentText(), form_.txtHour[side]->text(),
                                      form_.txtMin[side]->text(), form_.txtSec[side]->text(),
                                      form_.optPM[side]->isChecked()};
  return fieldrules::FieldsToTime(fields).toStdString();
}

void frmOption::ShowSpecificPanel(int side) {
  form_.fraSpc[side]->show();
  form_.fraSpc[side]->setEnabled(true);
}

void frmOption::HideSpecificPanel(int side) {
  form_.fraSpc[side]->hide();
  form_.fraSpc[side]->setEnabled(false);
}

bool frmOption::eventFilter(QObject* watched, QEvent* event) {
  if (closed_) return false;
  if (event->type() == QEvent::KeyPress && qobject_cast<QGroupBox*>(watched) != nullptr) {
    event->ignore();  // on to the dialog
    return true;
  }
  return false;
}

// Entering or leaving a side's "Use Current Time" hides its panel, entering
// or leaving "Specific Time" shows it.
void frmOption::SidePanelRule(QWidget& control) {
  if (moveFocusQuietly_) return;
  for (int i = 0; i < 2; ++i) {
    if (&control == form_.optTgtNow[i]) HideSpecificPanel(i);
    if (&control == form_.optTgtSpc[i]) ShowSpecificPanel(i);
  }
}

void frmOption::RunLeavingRules(QWidget& control) {
  const QWidget* watched = &control;
  for (int i = 0; i < 2; ++i) {
    if (watched == form_.txtHour[i]) CheckHour(i);
    if (watched == form_.txtMin[i]) CheckMinute(i);
    if (watched == form_.txtSec[i]) CheckSecond(i);
    if (watched == form_.txtYear[i]) CheckYear(i);
    if (watched == form_.cmbMonth[i]) CheckMonth(i);
    if (watched == form_.cmbDay[i]) CheckDay(i);
    if (watched == form_.cmbTimeZone[i]) ZoneLabelRule(i);
  }
  SidePanelRule(control);
}

namespace {

fieldrules::ClockFields ReadClock(const QLineEdit& hour, const QLineEdit& minute,
                                  const QLineEdit& second) {
  return {hour.text(), minute.text(), second.text()};
}

void WriteText(QLineEdit& box, const QString& text) {
  if (box.text() != text) box.setText(text);
}

}  // namespace

void frmOption::CheckHour(int side) {
  auto clock = ReadClock(*form_.txtHour[side], *form_.txtMin[side], *form_.txtSec[side]);
  fieldrules::CheckHour(clock);
  WriteText(*form_.txtHour[side], clock.hour);
}

void frmOption::CheckMinute(int side) {
  auto clock = ReadClock(*form_.txtHour[side], *form_.txtMin[side], *form_.txtSec[side]);
  fieldrules::CheckMinute(clock);
  WriteText(*form_.txtHour[side], clock.hour);
  WriteText(*form_.txtMin[side], clock.minute);
}

void frmOption::CheckSecond(int side) {
  auto clock = ReadClock(*form_.txtHour[side], *form_.txtMin[side], *form_.txtSec[side]);
  fieldrules::CheckSecond(clock);
  WriteText(*form_.txtHour[side], clock.hour);
  WriteText(*form_.txtMin[side], clock.minute);
  WriteText(*form_.txtSec[side], clock.second);
}

void frmOption::CheckYear(int side) {
  SetDayCount(side, fieldrules::CheckYear(form_.cmbMonth[side]->currentText(), form_.txtYear[side]->text(),
                                          form_.cmbDay[side]->count()));
}

void frmOption::CheckMonth(int side) {
  const fieldrules::MonthCheck check = fieldrules::CheckMonth(
      form_.cmbMonth[side]->currentText(), form_.txtYear[side]->text(), form_.cmbDay[side]->count());
  if (check.month != form_.cmbMonth[side]->currentText()) SetComboText(*form_.cmbMonth[side], check.month);
  SetDayCount(side, check.dayCount);
}

void frmOption::CheckDay(int side) {
  QComboBox& box = *form_.cmbDay[side];
  if (const auto entry = fieldrules::CheckDay(box.currentText(), box.count())) {
    box.setCurrentIndex(*entry);
    box.setEditText(box.itemText(*entry));
  }
}

void frmOption::SetDayCount(int side, int count) {
  QComboBox& box = *form_.cmbDay[side];
  if (box.count() == count) return;
  // Changing the list may replace the edited text; the typed day stays.
  const QSignalBlocker blocker(box);
  const QString typed = box.currentText();
  while (box.count() > count) box.removeItem(box.count() - 1);
  while (box.count() < count) box.addItem(QString::number(box.count() + 1), box.count() + 1);
  box.setEditText(typed);
}

void frmOption::ZonePanelRule() {
  const bool on = form_.chkTimeZone->isChecked();
  form_.fraTimeZone->setEnabled(on);
  form_.fraTimeZone->setVisible(on);
}

void frmOption::ShowYearRule() { settings_.ifShowYear = form_.chkYear->isChecked() ? 1 : 0; }

void frmOption::ZoneLabelRule(int side) {
  SetZoneLabel(side, fieldrules::ZoneLabel(form_.cmbTimeZone[side]->currentText()));
}

void frmOption::SetZoneLabel(int side, const QString& caption) {
  form_.lblZone[side]->setText(caption);
  // A screen reader names the label by what it is and reads the zone too.
  form_.lblZone[side]->setAccessibleDescription(caption);
}

void frmOption::OpenMessageEditor(int side) {
  messageOpenedBy_ = side;
  form_.fraMsg->setEnabled(true);
  form_.fraMsg->show();
  form_.txtMsg->setText(QString::fromStdString(settings_.theMessage));
  // The button pressed now lies under the editor; the focus moves on to the
  // next control in sight, the message box, so that no key reaches it.
  if (QWidget* focus = focusWidget(); focus != nullptr && IsCovered(*focus, *this))
    focusNextPrevChild(true);
}

void frmOption::CloseMessageEditor() {
  settings_.theMessage = fieldrules::CommittedMessage(form_.txtMsg->text()).toStdString();
  message_.setText(QString::fromStdString(settings_.theMessage));
  // Hiding the editor with the focus inside would hand the focus to the
  // first control of the dialog, the source side's "Use Current Time",
  // and so hide that side's panel; the focus goes back to the button that
  // opened the editor instead, or to Done.
  if (form_.fraMsg->isAncestorOf(QApplication::focusWidget())) {
    QPushButton* back = form_.cmdMsg[messageOpenedBy_];
    const bool usable = !back->isHidden() && back->isEnabled() && form_.fraSpc[messageOpenedBy_]->isHidden();
    (usable ? back : form_.cmdDone)->setFocus(Qt::OtherFocusReason);
  }
  form_.fraMsg->hide();
  form_.fraMsg->setEnabled(false);
}

void frmOption::FocusRejectedYear(int side) {
  // "Use Current Time" may have hidden the panel while "Specific Time"
  // stayed selected; the box can take the focus only with its panel shown.
  if (form_.fraSpc[side]->isHidden() || !form_.fraSpc[side]->isEnabled()) ShowSpecificPanel(side);
  // The program moves the focus here: leaving an option button must not
  // hide the panel again.
  moveFocusQuietly_ = true;
  // The control that had the focus when Done ran is left now. Its rule runs
  // here, since a window that is only just active again may move the focus
  // without telling the control it lost it; a rule run twice changes nothing.
  if (QWidget* left = focusWidget(); left != nullptr && left != form_.txtYear[side])
    RunLeavingRules(*left);
  form_.txtYear[side]->setFocus(Qt::OtherFocusReason);
  moveFocusQuietly_ = false;
  SelectWholeText(*form_.txtYear[side]);
}

std::string frmOption::SavedZone(int side) const {
  // The label reads "GMT " and the zone, as chosen or as opened.
  return fieldrules::SavedZone(form_.lblZone[side]->text().mid(4)).toStdString();
}

// The steps of Done: each check stops it where it fails.
void frmOption::Done() {
  if (closed_) return;
  TakeShownZones();
  for (int side = 0; side < 2; ++side)
    if (!StoreMoment(side)) return;
  if (!StoreZones()) return;
  if (form_.fraMsg->isEnabled()) CloseMessageEditor();
  SaveSettings();
  accept();
}

void frmOption::TakeShownZones() {
  // Enter presses Done with the focus where it is: a zone list that has the
  // focus, or shows an entry chosen without leaving it, gives its label the
  // zone it shows, as leaving it would.
  for (int side = 0; side < 2; ++side) {
    if (focusWidget() == form_.cmbTimeZone[side] || form_.cmbTimeZone[side]->currentIndex() >= 0)
      ZoneLabelRule(side);
  }
}

std::string frmOption::ZoneToSave(int side) const {
  return form_.chkTimeZone->isChecked() ? SavedZone(side) : std::string(counterstore::kNoZone);
}

bool frmOption::StoreMoment(int side) {
  std::string& time = side == 0 ? settings_.theSourceTime : settings_.theTargetTime;
  if (!form_.optTgtSpc[side]->isChecked()) {
    time = "Now";
    return true;
  }
  // A time the counter could not bring to GMT with the zones to be saved
  // is refused as an invalid one is.
  const std::string entered = FieldsToTime(side);
  if (!modTimeProcessor::IsValidTime(entered) ||
      !CorrectsToGMT(entered, ZoneToSave(side), ZoneToSave(1 - side))) {
    RefuseMoment(side);
    return false;
  }
  time = entered;
  return true;
}

void frmOption::RefuseMoment(int side) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QStringLiteral("!"),
                  QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
  if (closed_) return;
  // Not every window system hands the activation back when the box
  // closes; the year box can take the focus only in the active window.
  activateWindow();
  // The open editor would cover the year box; it closes as Close does.
  if (form_.fraMsg->isEnabled()) CloseMessageEditor();
  FocusRejectedYear(side);
}

bool frmOption::StoreZones() {
  for (int side = 0; form_.chkTimeZone->isChecked() && side < 2; ++side) {
    if (form_.lblZone[side]->text() == QLatin1String("GMT ")) {
      form_.cmbTimeZone[side]->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  settings_.SourceTZ = ZoneToSave(0);
  settings_.TargetTZ = ZoneToSave(1);
  return true;
}

void frmOption::SaveSettings() { counterstore::SaveDoneSettings(settings_); }
