#include "winutil/LabelText.h"

#include <QFontMetricsF>
#include <QLabel>
#include <algorithm>
#include <cmath>

QRect ChangedTextRect(const QLabel& label, const QString& from, const QString& to) {
  const QRect whole = label.rect();
  const Qt::Alignment horizontal = label.alignment() & Qt::AlignHorizontal_Mask;
  const bool right = horizontal == Qt::AlignRight;
  const bool oneLine = label.textFormat() == Qt::PlainText && !label.wordWrap() &&
                       !from.contains(QLatin1Char('\n')) && !to.contains(QLatin1Char('\n'));
  const bool plainPlace = label.frameWidth() == 0 && label.margin() == 0 && label.indent() <= 0 &&
                          (label.alignment() & Qt::AlignVertical_Mask) == Qt::AlignTop &&
                          (right || horizontal == Qt::AlignLeft) && label.layoutDirection() == Qt::LeftToRight;
  if (!oneLine || !plainPlace) return whole;
  if (from == to) return {};

  // Where the two texts agree at the start and at the end.
  qsizetype prefix = 0;
  while (prefix < from.size() && prefix < to.size() && from[prefix] == to[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < from.size() - prefix && suffix < to.size() - prefix &&
         from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix])
    ++suffix;
  // A cut inside a pair of surrogates would measure half a character.
  while (prefix > 0 && from[prefix - 1].isHighSurrogate()) --prefix;
  while (suffix > 0 && from[from.size() - suffix].isLowSurrogate()) --suffix;

  const QFontMetricsF metrics(label.font());
  const QRectF contents = label.contentsRect();
  const qreal fromWidth = metrics.horizontalAdvance(from);
  const qreal toWidth = metrics.horizontalAdvance(to);
  qreal left = 0, rightEdge = 0;
  if (right) {
    // The common end keeps its place; the common start only when the
    // widths agree, else everything before the common end moves.
    rightEdge = contents.right() + 1 - metrics.horizontalAdvance(from.right(suffix));
    left = fromWidth == toWidth ? contents.right() + 1 - fromWidth + metrics.horizontalAdvance(from.left(prefix))
                                : contents.right() + 1 - std::max(fromWidth, toWidth);
  } else {
    left = contents.left() + metrics.horizontalAdvance(from.left(prefix));
    rightEdge = fromWidth == toWidth ? contents.left() + fromWidth - metrics.horizontalAdvance(from.right(suffix))
                                     : contents.left() + std::max(fromWidth, toWidth);
  }
  // Ink reaches past a character's advance by its bearings; pairs may be
  // kerned, and the edges are smoothed over a pixel.
  const qreal overhang =
      std::max({qreal(0), -metrics.minLeftBearing(), -metrics.minRightBearing()}) + metrics.averageCharWidth() / 4 + 2;
  // Top to bottom: the ink of both texts, from the baseline of the line.
  const qreal baseline = contents.top() + metrics.ascent();
  const QRectF ink = metrics.tightBoundingRect(from).united(metrics.tightBoundingRect(to));
  const QRectF changed(QPointF(left - overhang, baseline + ink.top() - 2),
                       QPointF(rightEdge + overhang, baseline + ink.bottom() + 2));
  return changed.toAlignedRect().intersected(whole);
}

void SetChangedText(QLabel& label, const QString& text) {
  const QString previous = label.text();
  if (previous == text) return;
  const QRect changed = ChangedTextRect(label, previous, text);
  // QLabel repaints all of itself on a new text: its own request is held
  // back while the text changes, and the changed box asked for instead.
  const bool held = label.testAttribute(Qt::WA_UpdatesDisabled);
  label.setAttribute(Qt::WA_UpdatesDisabled, true);
  label.setText(text);
  label.setAttribute(Qt::WA_UpdatesDisabled, held);
  if (!changed.isEmpty()) label.update(changed);
}
