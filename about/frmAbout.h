// The About box: borderless, dragged with the left button and closed with
// the right one.
#pragma once

#include <QDialog>

class frmMain;

class frmAbout : public QDialog {
  Q_OBJECT

public:
  // Creates the box afresh, shows it modally over the counter window and
  // returns when it has closed.
  static void Open(frmMain& main);

  explicit frmAbout(frmMain& main);
  ~frmAbout() override;

  // To be completed with the box's labels and handlers.
};
