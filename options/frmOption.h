// The options dialog: the two moments, the zones, the year display and the
// message. Done is the only way out.
#pragma once

#include <QDialog>
#include <string>

#include "counter/CounterTexts.h"
#include "options/FieldFocus.h"
#include "options/OptionForm.h"

class QLabel;
class QLineEdit;

class frmOption : public QDialog {
  Q_OBJECT

public:
  // `main` is the counter window (owner, placement, keep-on-top), `settings`
  // its settings, read and written in place, and `message` its message label.
  frmOption(QWidget& main, CounterSettings& settings, QLabel& message);
  ~frmOption() override;

  // Side 0 is the source, side 1 the target.
  void TimeToFields(const std::string& time, int side);
  // The moment text (UTF-8) that the side's fields spell as they stand.
  std::string FieldsToTime(int side) const;
  void ShowSpecificPanel(int side);
  void HideSpecificPanel(int side);

  // Checks both sides and the zones, stores them into the settings, saves
  // the six values and closes; stops at the first check that fails.
  void Done();

  // Escape and the window manager's close do nothing: Done is the way out.
  void reject() override;
  void done(int result) override;

protected:
  // Enter from a box inside a frame with a caption goes on to the dialog.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tab and Shift+Tab: the next control that takes the focus; of a pair of
  // option buttons only the selected one.
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void WatchFocus();
  void ConnectHandlers();
  void Opening();
  void Closing();

  // The rules that the focus entering or leaving a control runs.
  void SidePanelRule(QWidget& control);
  void RunLeavingRules(QWidget& control);

  void CheckHour(int side);
  void CheckMinute(int side);
  void CheckSecond(int side);
  void CheckYear(int side);
  void CheckMonth(int side);
  void CheckDay(int side);
  void SetDayCount(int side, int count);

  void ZonePanelRule();
  void ShowYearRule();
  void ZoneLabelRule(int side);
  void SetZoneLabel(int side, const QString& caption);
  std::string SavedZone(int side) const;
  void OpenMessageEditor(int side);
  void CloseMessageEditor();
  void FocusRejectedYear(int side);

  // Done's steps.
  void TakeShownZones();
  // The zone a side's moment is corrected from when saved.
  std::string ZoneToSave(int side) const;
  // False when the side's moment is refused; the "!" box has then shown.
  bool StoreMoment(int side);
  void RefuseMoment(int side);
  // False when a zone is missing; its list then has the focus.
  bool StoreZones();
  // The six values, in their order.
  void SaveSettings();

  QWidget& main_;
  CounterSettings& settings_;
  QLabel& message_;

  bool closed_ = false;          // Done completed or the dialog closed: handlers stand still
  bool moveFocusQuietly_ = false;  // the dialog moves the focus itself: no side panel rule
  int messageOpenedBy_ = 0;      // the side whose message button opened the editor

  OptionForm form_;
  FieldFocus focus_;
};
