// Tool tips that show their text as it is. Qt takes a tool tip's text as
// rich text wherever it finds something like markup in it, so that a
// catalog's or the user's "<img src=...>" would open and draw that file;
// these show every character as written.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// Shows `text` as plain text in the tool tip of `widget` at `globalPos`,
// for as long as the pointer stays in `rect` (the widget's coordinates;
// empty: the whole widget).
void ShowPlainToolTip(QWidget& widget, const QPoint& globalPos, const QString& text,
                      const QRect& rect = {});

// Gives the widget `text` as its tool tip, shown as plain text. The widget's
// toolTip() (what a screen reader reads) stays the text itself.
void SetPlainToolTip(QWidget& widget, const QString& text);
