// The About box: borderless, dragged with the left button and closed with
// the right one.
#pragma once

#include <QDialog>
#include <array>
#include <utility>
#include <vector>

#include "counter/CounterTexts.h"

class QLabel;
class QMouseEvent;

class frmAbout : public QDialog {
  Q_OBJECT

public:
  // Creates the box afresh, shows it modally over the counter window `main`,
  // whose settings are `settings`, and returns when it has closed.
  static void OpenOver(QWidget& main, const CounterSettings& settings);

  // `main` is the counter window (owner, placement, keep-on-top) and
  // `settings` its settings (onTop is read at opening and closing).
  frmAbout(QWidget& main, const CounterSettings& settings);
  ~frmAbout() override;

  // Closing by any means hands keep-on-top back to the counter window.
  void done(int result) override;

  // What the pointer does to the two contact labels over a surface.
  enum class Hover { Contact0, Contact1, BothYellow, Unchanged };

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void Press(const QMouseEvent& event);
  void PointerOver(Hover hover);
  void ReturnTopMost();

  QWidget& main_;
  const CounterSettings& settings_;
  std::array<QLabel*, 2> lblContact_{};
  std::vector<std::pair<QWidget*, Hover>> surfaces_;  // every child and its hover
  bool topMostReturned_ = false;
};
