// The About box: borderless, dragged with the left button and closed with
// the right one.
#pragma once

#include <QDialog>

#include "counter/CounterTexts.h"

class frmMain;

class frmAbout : public QDialog {
  Q_OBJECT

public:
  // Creates the box afresh, shows it modally over the counter window and
  // returns when it has closed.
  static void Open(frmMain& main);

  // `main` is the counter window (owner, placement, keep-on-top) and
  // `settings` its settings (onTop is read at opening and closing).
  frmAbout(QWidget& main, const CounterSettings& settings);
  ~frmAbout() override;

  // To be completed with the box's labels and handlers.
};
