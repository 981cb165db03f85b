#include "qt/label_text.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// The advance of a run of characters and the top and bottom of its ink,
// from the baseline, taken one glyph at a time: the font caches those, where
// measuring the run as a string would shape it anew on every tick. Kerning
// between the glyphs is left out; the margin in ChangedTextRect covers it.
struct Run {
  qreal advance = 0;
  qreal top = 0, bottom = 0;
};

Run Measure(const QFontMetricsF& metrics, QStringView text) {
  Run run;
  for (qsizetype i = 0; i < text.size(); ++i) {
    QRectF ink;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      const QString pair = text.mid(i, 2).toString();
      run.advance += metrics.horizontalAdvance(pair);
      ink = metrics.boundingRect(pair);
      ++i;
    } else {
      run.advance += metrics.horizontalAdvance(text[i]);
      ink = metrics.boundingRect(text[i]);
    }
    run.top = std::min(run.top, ink.top());
    run.bottom = std::max(run.bottom, ink.bottom());
  }
  return run;
}

// True when no character of the text can be drawn right to left, so that
// the characters stand in the order of the text.
bool LeftToRightOnly(const QString& text) {
  for (const QChar c : text) {
    switch (c.direction()) {
      case QChar::DirR: case QChar::DirAL: case QChar::DirAN:
      case QChar::DirRLE: case QChar::DirRLO: case QChar::DirRLI:
      case QChar::DirLRE: case QChar::DirLRO: case QChar::DirLRI:
      case QChar::DirFSI: case QChar::DirPDF: case QChar::DirPDI:
        return false;
      default:
        break;
    }
  }
  return true;
}

}  // namespace

QRect ChangedTextRect(const QLabel& label, const QString& from, const QString& to) {
  const QRect whole = label.rect();
  // Left and right mean the same in either layout direction when the
  // alignment is absolute; otherwise only a left-to-right layout is plain.
  const bool absolute = label.alignment().testFlag(Qt::AlignAbsolute);
  const Qt::Alignment horizontal = label.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
  const bool right = horizontal == Qt::AlignRight;
  const bool oneLine = label.textFormat() == Qt::PlainText && !label.wordWrap() &&
                       !from.contains(QLatin1Char('\n')) && !to.contains(QLatin1Char('\n'));
  const bool plainPlace = label.frameWidth() == 0 && label.margin() == 0 && label.indent() <= 0 &&
                          (label.alignment() & Qt::AlignVertical_Mask) == Qt::AlignTop &&
                          (right || horizontal == Qt::AlignLeft) &&
                          (absolute || label.layoutDirection() == Qt::LeftToRight);
  if (!oneLine || !plainPlace || !LeftToRightOnly(from) || !LeftToRightOnly(to)) return whole;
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
  const QStringView fromView(from), toView(to);
  const Run start = Measure(metrics, fromView.left(prefix));
  const Run end = Measure(metrics, fromView.right(suffix));
  const Run fromMiddle = Measure(metrics, fromView.mid(prefix, from.size() - prefix - suffix));
  const Run toMiddle = Measure(metrics, toView.mid(prefix, to.size() - prefix - suffix));
  const qreal fromWidth = start.advance + fromMiddle.advance + end.advance;
  const qreal toWidth = start.advance + toMiddle.advance + end.advance;
  const bool startStays = fromMiddle.advance == toMiddle.advance;

  const QRectF contents = label.contentsRect();
  qreal left = 0, rightEdge = 0;
  if (right) {
    // The common end keeps its place; the common start only when the
    // widths agree, else everything before the common end moves.
    rightEdge = contents.right() + 1 - end.advance;
    left = startStays ? contents.right() + 1 - fromWidth + start.advance
                      : contents.right() + 1 - std::max(fromWidth, toWidth);
  } else {
    left = contents.left() + start.advance;
    rightEdge = startStays ? contents.left() + fromWidth - end.advance
                           : contents.left() + std::max(fromWidth, toWidth);
  }
  // Ink reaches past a character's advance by its bearings; pairs may be
  // kerned, and the edges are smoothed over a pixel.
  const qreal overhang =
      std::max({qreal(0), -metrics.minLeftBearing(), -metrics.minRightBearing()}) + metrics.averageCharWidth() / 4 + 2;
  // Top to bottom: the ink of what is drawn anew, from the baseline.
  Run ink{0, std::min(fromMiddle.top, toMiddle.top), std::max(fromMiddle.bottom, toMiddle.bottom)};
  if (!startStays) {
    const Run moved = right ? start : end;
    ink.top = std::min(ink.top, moved.top);
    ink.bottom = std::max(ink.bottom, moved.bottom);
  }
  const qreal baseline = contents.top() + metrics.ascent();
  const QRectF changed(QPointF(left - overhang, baseline + ink.top - 2),
                       QPointF(rightEdge + overhang, baseline + ink.bottom + 2));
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

int FallbackDrop(const QFont& font, const QString& text) {
  QTextLayout layout(text.left(text.indexOf(QLatin1Char('\n'))), font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return 0;
  return std::max(0, static_cast<int>(std::lround(line.ascent() - QFontMetricsF(font).ascent())));
}

void BaselineLabel::paintEvent(QPaintEvent* event) {
  const int drop = FallbackDrop(font(), text());
  if (drop == 0 || textFormat() != Qt::PlainText) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) |
                    (wordWrap() ? Qt::TextWordWrap : 0);
  style()->drawItemText(&painter, contentsRect().translated(0, -drop), flags, palette(), isEnabled(), text(),
                        foregroundRole());
}
