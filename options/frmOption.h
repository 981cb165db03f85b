// The options dialog: the two moments, the zones, the year display and the
// message. Done is the only way out.
#pragma once

#include <QDialog>

#include "counter/CounterTexts.h"

class QLabel;
class frmMain;

class frmOption : public QDialog {
  Q_OBJECT

public:
  // Creates the dialog afresh, shows it modally over the counter window and
  // returns when Done has closed it.
  static void Open(frmMain& main);

  // `main` is the counter window (owner, placement, keep-on-top), `settings`
  // its settings, read and written in place, and `message` its message label.
  frmOption(QWidget& main, CounterSettings& settings, QLabel& message);
  ~frmOption() override;

  // To be completed with the dialog's controls and handlers.
};
