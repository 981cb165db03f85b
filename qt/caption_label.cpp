#include "qt/caption_label.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <string_view>

#include "winutil/layout.h"

#include "qt/label_text.h"

namespace {

constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignTop | Qt::AlignAbsolute;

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
  const QRect box = contentsRect().translated(0, -FallbackDrop(drawn.font, drawn.text));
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
      QToolTip::showText(help->globalPos(), text(), this, rect());
    return true;
  }
  return QLabel::event(event);
}
