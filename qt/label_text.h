// Changing the text of a label that the window shows many times a second.
#pragma once

#include <QRect>
#include <QString>

class QLabel;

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
