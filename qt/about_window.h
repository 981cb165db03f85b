// The About box: borderless, dragged with the left button and closed with
// the right one. Its surfaces come from the layout (about/layout.h); what
// the pointer and the buttons do is the presenter's (about/presenter.h).
#pragma once

#include <QDialog>
#include <array>

#include "about/presenter.h"
#include "counter/counter_texts.h"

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

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void CreateSurfaces();
  void Press(const QMouseEvent& event);
  void PointerOver(const QString& surface);
  void ReturnTopMost();

  QWidget& main_;
  const CounterSettings& settings_;
  about::Presenter presenter_;
  std::array<QLabel*, 2> lblContact_{};
  bool topMostReturned_ = false;
};
