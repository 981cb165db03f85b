#include "qt/caption_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignTop | Qt::AlignAbsolute;
constexpr double kPointStep = 0.25;

// A caption says to a screen reader what it is (its accessible name) and
// what it shows now (its text, as the description), read when asked for
// rather than pushed on every tick.
class CaptionAccessible : public QAccessibleWidget {
public:
  explicit CaptionAccessible(CaptionLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* CaptionFactory(const QString&, QObject* object) {
  if (auto* label = dynamic_cast<CaptionLabel*>(object)) return new CaptionAccessible(label);
  return nullptr;
}

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent, bool fitted) : QLabel(parent), fitted_(fitted) {
  static const bool installed = [] {
    QAccessible::installFactory(&CaptionFactory);
    return true;
  }();
  (void)installed;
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
  if (fitted_ && QFontMetricsF(drawn.font).horizontalAdvance(caption) > width) {
    QFont smaller = font();
    double points = smaller.pointSizeF();
    bool fits = false;
    while (!fits && points > kFloorPoints) {
      points = std::max(kFloorPoints, points - kPointStep);
      smaller.setPointSizeF(points);
      fits = QFontMetricsF(smaller).horizontalAdvance(caption) <= width;
    }
    drawn.font = smaller;
    if (!fits) {
      // The beginning stays, at the text's own leading edge.
      drawn.text = QFontMetrics(smaller).elidedText(caption, Qt::ElideRight, width);
      drawn.alignment = (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                        Qt::AlignTop | Qt::AlignAbsolute;
      drawn.whole = false;
    }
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
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(drawn.alignment), palette(),
                        isEnabled(), drawn.text, foregroundRole());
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
