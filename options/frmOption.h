// The options dialog: the two moments, the zones, the year display and the
// message. Done is the only way out.
#pragma once

#include <QDialog>

class frmMain;

class frmOption : public QDialog {
  Q_OBJECT

public:
  // Creates the dialog afresh, shows it modally over the counter window and
  // returns when Done has closed it.
  static void Open(frmMain& main);

  explicit frmOption(frmMain& main);
  ~frmOption() override;

  // To be completed with the dialog's controls and handlers.
};
