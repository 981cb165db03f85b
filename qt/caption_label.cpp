#include "qt/caption_label.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QImage>
#include <QToolTip>
#include <algorithm>
#include <string_view>

#include "winutil/layout.h"

#include "qt/label_text.h"

#include "qt/plain_tool_tip.h"

namespace {

constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignTop | Qt::AlignAbsolute;

// The rows a line of text inks drawn at the top of a label, on its own
// face's baseline, from the label's top: the first, and the one after the
// last (both 0 when it inks none). It is drawn to be seen, since the bounds
// the font gives for letters from another face miss their smoothed edges.
struct InkRows {
  int top = 0, bottom = 0;
  int Height() const { return bottom - top; }
};

InkRows InkOfLine(const QFont& font, const QString& text, Qt::LayoutDirection direction) {
  const QFontMetrics metrics(font);
  const int margin = metrics.height();
  QImage image(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin, QImage::Format_Alpha8);
  image.fill(0);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setLayoutDirection(direction);
  painter.drawText(QRect(margin, margin - FallbackDrop(font, text), image.width() - 2 * margin, margin),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
  painter.end();
  InkRows ink{-1, -1};
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    if (std::any_of(row, row + image.width(), [](uchar alpha) { return alpha != 0; })) {
      if (ink.top < 0) ink.top = y - margin;
      ink.bottom = y - margin + 1;
    }
  }
  return ink.top < 0 ? InkRows{} : ink;
}

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent, bool fitted) : QLabel(parent), fitted_(fitted) {
  setTextFormat(Qt::PlainText);
  setAlignment(kRightAligned);
}

CaptionLabel::Drawn CaptionLabel::Fitted() const {
  const QString caption = text();
  const int width = contentsRect().width();
  if (caption == drawnFor_ && font() == drawnFont_ && width == drawnWidth_) return drawn_;

  // A right-to-left text keeps its ellipsis and its neutral characters on
  // its own side.
  const Qt::LayoutDirection direction = caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  Drawn drawn{font(), caption, alignment() | Qt::AlignAbsolute, direction, true};
  if (fitted_) {
    const layout::FittedLine line = layout::FitLine(
        caption.toStdString(), font().pointSizeF(), width, [this](double points, std::string_view t) {
          QFont trial = font();
          trial.setPointSizeF(points);
          return QFontMetricsF(trial).horizontalAdvance(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
        });
    drawn.font.setPointSizeF(line.points);
    drawn.text = QString::fromStdString(line.text);
    drawn.whole = line.whole;
    drawn.direction = line.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
  }
  // Letters from another face may reach higher than the label or further
  // below the baseline than the caption's own face does (Arabic, drawn with
  // DejaVu Sans for Arial Black), cut at the top or touching what lies
  // under the caption. Such a text is drawn smaller, by the fitting rule,
  // until its ink is no taller than the rows of its own face's line, and
  // moved within those rows; a text whose ink lies in them stays as it is.
  const int rows = QFontMetrics(font()).height();
  InkRows ink = InkOfLine(drawn.font, drawn.text, drawn.direction);
  if (ink.top < 0 || ink.bottom > rows) {
    if (ink.Height() > rows) {
      QFont trial = drawn.font;
      drawn.font.setPointSizeF(layout::FittedPoints(drawn.font.pointSizeF(), [&](double points) {
        trial.setPointSizeF(points);
        return InkOfLine(trial, drawn.text, drawn.direction).Height() <= rows;
      }));
      ink = InkOfLine(drawn.font, drawn.text, drawn.direction);
    }
    drawn.shift = ink.top < 0 ? -ink.top : std::min(0, rows - ink.bottom);
  }
  drawn_ = drawn;
  drawnFor_ = caption;
  drawnFont_ = font();
  drawnWidth_ = width;
  return drawn;
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  const Drawn drawn = Fitted();
  QPainter painter(this);
  painter.setFont(drawn.font);
  painter.setLayoutDirection(drawn.direction);
  // Letters that the caption's face lacks (Japanese) come from a face with
  // a taller ascent, which would push the line down; the text stays on the
  // baseline of its own face, as it does where that face has every letter.
  const QRect box = contentsRect().translated(0, drawn.shift - FallbackDrop(drawn.font, drawn.text));
  style()->drawItemText(&painter, box, static_cast<int>(drawn.alignment), palette(), isEnabled(), drawn.text,
                        foregroundRole());
}

bool CaptionLabel::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    // A cut text shows whole as the tool tip.
    const auto* help = static_cast<QHelpEvent*>(event);
    if (Fitted().whole)
      QToolTip::hideText();
    else
      ShowPlainToolTip(*this, help->globalPos(), text(), rect());
    return true;
  }
  return QLabel::event(event);
}
