// A transparent caption of the counter window, right-aligned whatever the
// script of its text.
#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

class CaptionLabel : public QLabel {
public:
  // With `fitted`, a text too wide for the label is fitted to it as
  // layout::FitLine says (smaller, then cut with an ellipsis, keeping the
  // label's alignment); a cut text shows whole as the tool tip.
  CaptionLabel(QWidget* parent, bool fitted);

  // What is drawn for the current text, font and width.
  struct Drawn {
    QFont font;
    QString text;
    Qt::Alignment alignment;
    Qt::LayoutDirection direction = Qt::LeftToRight;  // the text's own
    bool whole = true;  // false: cut, with the ellipsis
    int shift = 0;      // pixels down (up, below 0) that keep its ink in its face's line
  };
  Drawn Fitted() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

private:
  bool fitted_;
  // The last fit and what it was made for; a tick repaints the label where
  // the time lies over it, with the same text.
  mutable Drawn drawn_;
  mutable QString drawnFor_;
  mutable QFont drawnFont_;
  mutable int drawnWidth_ = -1;
};
