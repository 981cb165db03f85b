// The About box: borderless, dragged with the left button and closed with
// the right one. Its surfaces come from the layout (about/layout.h); where
// it opens, the keep-on-top band and what the pointer and the buttons do
// are the presenter's (about/presenter.h).
#pragma once

#include <QDialog>
#include <array>

#include "about/presenter.h"
#include "about/view.h"
#include "counter/counter_texts.h"

class QLabel;
class QMouseEvent;

class frmAbout : public QDialog, private about::View {
  Q_OBJECT

public:
  // Creates the box afresh, shows it modally over the counter window `main`,
  // whose settings are `settings`, and returns when it has closed.
  static void OpenOver(QWidget& main, const CounterSettings& settings);

  // `main` is the counter window (owner, placement, keep-on-top) and
  // `settings` its settings (onTop is read at opening).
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

  // about::View, over the box and the counter window.
  void PlaceOverCounter() override;
  void PassTopMost(bool toBox) override;

  QWidget& main_;
  about::Presenter presenter_;
  std::array<QLabel*, 2> lblContact_{};
};
