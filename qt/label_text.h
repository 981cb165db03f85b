// Changing the text of a label that the window shows many times a second,
// and drawing a label's text on its own face's baseline.
#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

// The part of a label that a change of its text from `from` to `to` paints
// differently, in the label's coordinates. For a one-line plain text label
// aligned left or right, whose characters keep their places where the two
// texts agree, this is the box of the characters that differ (with a margin
// for their ink); for any other label, the whole of it.
QRect ChangedTextRect(const QLabel& label, const QString& from, const QString& to);

// Sets the label's text and repaints only what ChangedTextRect gives, so that
// a counter whose last digit moves does not repaint the whole label, nor the
// window and the controls behind it.
void SetChangedText(QLabel& label, const QString& text);

// How many pixels lower a line of `text` in `font` sits than the face's own
// ascent puts it: letters the face lacks (Japanese) come from another face,
// whose taller ascent pushes the line down. 0 where the face has every letter.
int FallbackDrop(const QFont& font, const QString& text);

// A plain-text label whose lines stand where its own face puts them, however
// many of their letters another face draws: a Japanese text starts as high
// in its box as an English one and keeps the room below it.
class BaselineLabel : public QLabel {
public:
  using QLabel::QLabel;

protected:
  void paintEvent(QPaintEvent* event) override;
};
