#include "qt/classic_style.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace {

// The classic desktop's greys.
const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDarkShadow(0x40, 0x40, 0x40);
const QColor kLight(0xFF, 0xFF, 0xFF);
const QColor kInk(0x00, 0x00, 0x00);

double Luminance(const QColor& c) {
  auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// --- Whole device pixels ------------------------------------------------------

// Device pixels per logical pixel of what the painter draws on.
qreal Ratio(const QPainter& painter) { return std::abs(painter.deviceTransform().m11()); }

// A line's width: whole device pixels, never less than one logical pixel.
int LineWidth(const QPainter& painter) { return std::max(1, static_cast<int>(std::ceil(Ratio(painter) - 0.01))); }

// The device pixels that a logical rectangle covers.
QRect ToDevice(const QPainter& painter, const QRectF& logical) {
  const QRectF device = painter.deviceTransform().mapRect(logical);
  return {QPoint(qRound(device.left()), qRound(device.top())),
          QPoint(qRound(device.right()) - 1, qRound(device.bottom()) - 1)};
}

void FillDevice(QPainter& painter, const QRect& device, const QColor& colour) {
  painter.fillRect(painter.deviceTransform().inverted().mapRect(QRectF(device)), colour);
}

// The four sides of a device rectangle, each `width` pixels thick: top and
// left in one colour, bottom and right in another.
void DeviceEdges(QPainter& painter, const QRect& r, int width, const QColor& topLeft, const QColor& bottomRight) {
  FillDevice(painter, QRect(r.left(), r.top(), r.width(), width), topLeft);
  FillDevice(painter, QRect(r.left(), r.top(), width, r.height()), topLeft);
  FillDevice(painter, QRect(r.left(), r.bottom() - width + 1, r.width(), width), bottomRight);
  FillDevice(painter, QRect(r.right() - width + 1, r.top(), width, r.height()), bottomRight);
}

// --- The elements ------------------------------------------------------------------

// Two lines, a dark one and a light one below and right of it.
void DrawEtchedFrame(QPainter& painter, const QRectF& logical) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int w = LineWidth(painter);
  const QRect r = ToDevice(painter, logical);
  const QRect dark = r.adjusted(0, 0, -w, -w);
  const QRect light = r.adjusted(w, w, 0, 0);
  DeviceEdges(painter, light, w, kLight, kLight);
  DeviceEdges(painter, dark, w, kShadow, kShadow);
  painter.restore();
}

// A white box sunk into the face, with a black check mark when checked.
void DrawCheckIndicator(QPainter& painter, const QStyleOption& option) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int w = LineWidth(painter);
  const QRect r = ToDevice(painter, option.rect);
  const bool enabled = option.state & QStyle::State_Enabled;
  const bool pressed = option.state & QStyle::State_Sunken;
  FillDevice(painter, r, enabled && !pressed ? kLight : kFace);
  DeviceEdges(painter, r, w, kShadow, kLight);
  DeviceEdges(painter, r.adjusted(w, w, -w, -w), w, kDarkShadow, kFace);
  painter.restore();

  if (!(option.state & (QStyle::State_On | QStyle::State_NoChange))) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QRectF box = QRectF(option.rect).adjusted(2.5, 2.5, -2.5, -2.5);
  const qreal stroke = std::max<qreal>(1.5, box.height() * 0.18);
  QColor mark = enabled && !(option.state & QStyle::State_NoChange) ? kInk : kShadow;
  painter.setPen(QPen(mark, stroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  QPainterPath tick;
  tick.moveTo(box.left() + box.width() * 0.1, box.top() + box.height() * 0.5);
  tick.lineTo(box.left() + box.width() * 0.4, box.top() + box.height() * 0.8);
  tick.lineTo(box.left() + box.width() * 0.9, box.top() + box.height() * 0.2);
  painter.drawPath(tick);
  painter.restore();
}

// A white circle sunk into the face, with a black dot when selected.
void DrawRadioIndicator(QPainter& painter, const QStyleOption& option) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const bool enabled = option.state & QStyle::State_Enabled;
  const bool pressed = option.state & QStyle::State_Sunken;
  const qreal side = std::min(option.rect.width(), option.rect.height());
  const qreal line = LineWidth(painter) / Ratio(painter);
  const QRectF outer = QRectF(QPointF(option.rect.topLeft()), QSizeF(side, side)).adjusted(
      line / 2, line / 2, -line / 2, -line / 2);
  const QRectF inner = outer.adjusted(line, line, -line, -line);

  painter.setPen(Qt::NoPen);
  painter.setBrush(enabled && !pressed ? kLight : kFace);
  painter.drawEllipse(inner);
  painter.setBrush(Qt::NoBrush);
  // Arcs in sixteenths of a degree: the upper left half in shadow.
  auto ring = [&](const QRectF& rect, const QColor& upperLeft, const QColor& lowerRight) {
    painter.setPen(QPen(upperLeft, line, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(rect, 45 * 16, 180 * 16);
    painter.setPen(QPen(lowerRight, line, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(rect, 225 * 16, 180 * 16);
  };
  ring(outer, kShadow, kLight);
  ring(inner, kDarkShadow, kFace);
  if (option.state & QStyle::State_On) {
    const qreal dot = inner.width() * 0.22;
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? kInk : kShadow);
    painter.drawEllipse(inner.center(), dot, dot);
  }
  painter.restore();
}

// A dotted frame, one line wide, in the ink that stands out on `face`.
void DrawFocusFrame(QPainter& painter, const QRectF& logical, const QColor& face) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int w = LineWidth(painter);
  const QRect r = ToDevice(painter, logical);
  const QColor ink = ContrastingInk(face);
  for (int x = r.left(); x <= r.right() - w + 1; x += 2 * w) {
    FillDevice(painter, QRect(x, r.top(), w, w), ink);
    FillDevice(painter, QRect(x, r.bottom() - w + 1, w, w), ink);
  }
  for (int y = r.top(); y <= r.bottom() - w + 1; y += 2 * w) {
    FillDevice(painter, QRect(r.left(), y, w, w), ink);
    FillDevice(painter, QRect(r.right() - w + 1, y, w, w), ink);
  }
  painter.restore();
}

// What a focus frame is drawn on: a push button's face, or the window
// behind other controls.
QColor FocusFace(const QStyleOption& option, const QWidget* widget) {
  if (qobject_cast<const QPushButton*>(widget) != nullptr) return option.palette.color(QPalette::Button);
  if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(&option);
      focus != nullptr && focus->backgroundColor.isValid() && focus->backgroundColor.alpha() == 255)
    return focus->backgroundColor;
  return option.palette.color(QPalette::Window);
}

// The greys and black text of a drop-down list's button, whatever the
// desktop's palette; the outline of the focus in the ink that shows
// against the window.
QPalette ClassicListPalette(QPalette palette) {
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Button, kFace);
    palette.setColor(group, QPalette::Light, kLight);
    palette.setColor(group, QPalette::Midlight, kFace.lighter(110));
    palette.setColor(group, QPalette::Mid, kShadow);
    palette.setColor(group, QPalette::Dark, kShadow);
    palette.setColor(group, QPalette::Shadow, kDarkShadow);
    palette.setColor(group, QPalette::ButtonText, group == QPalette::Disabled ? kShadow : kInk);
    palette.setColor(group, QPalette::Highlight, ContrastingInk(palette.color(group, QPalette::Window)));
  }
  return palette;
}

class Classic : public QProxyStyle {
public:
  Classic() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
    setObjectName(QStringLiteral("SpanwrightClassic"));
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    switch (element) {
      case PE_IndicatorCheckBox:
        DrawCheckIndicator(*painter, *option);
        return;
      case PE_IndicatorRadioButton:
        DrawRadioIndicator(*painter, *option);
        return;
      case PE_FrameFocusRect:
        DrawFocusFrame(*painter, option->rect, FocusFace(*option, widget));
        return;
      case PE_FrameLineEdit:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
          QStyleOptionFrame outlined = *frame;
          outlined.palette.setColor(QPalette::Highlight,
                                    ContrastingInk(frame->palette.color(QPalette::Window)));
          QProxyStyle::drawPrimitive(element, &outlined, painter, widget);
          return;
        }
        break;
      default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_PushButton) {
      if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        // The platform-neutral look marks the focus of a push button only
        // after a key has moved it, and as it marks the default button.
        QStyleOptionButton plain = *button;
        plain.state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, &plain, painter, widget);
        if (button->state & State_HasFocus)
          DrawFocusFrame(*painter, proxy()->subElementRect(SE_PushButtonFocusRect, button, widget),
                         button->palette.color(QPalette::Button));
        return;
      }
    }
    if (element == CE_ComboBoxLabel) {
      if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
        QStyleOptionComboBox classic = *box;
        classic.palette = ClassicListPalette(box->palette);
        if (!box->editable) painter->setPen(classic.palette.color(QPalette::ButtonText));
        QProxyStyle::drawControl(element, &classic, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    if (control == CC_GroupBox) {
      if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
        QStyleOptionGroupBox caption = *box;
        if ((box->subControls & SC_GroupBoxFrame) && !(box->features & QStyleOptionFrame::Flat)) {
          DrawCaptionedFrame(*box, *painter, widget);
          caption.subControls &= ~SC_GroupBoxFrame;
        }
        QProxyStyle::drawComplexControl(control, &caption, painter, widget);
        return;
      }
    }
    if (control == CC_ComboBox) {
      if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
        QStyleOptionComboBox classic = *box;
        classic.palette = ClassicListPalette(box->palette);
        // The outline shows the focus whenever the list has it.
        if (classic.state & State_HasFocus) classic.state |= State_KeyboardFocusChange;
        QProxyStyle::drawComplexControl(control, &classic, painter, widget);
        // A list without typing also marks its text, as a button does.
        if (!box->editable && (box->state & State_HasFocus))
          DrawFocusFrame(*painter,
                         proxy()->subControlRect(control, &classic, SC_ComboBoxEditField, widget).adjusted(1, 1, -1, -1),
                         kFace);
        return;
      }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }

private:
  // The etched line runs through the middle of the caption, broken where
  // the caption stands.
  void DrawCaptionedFrame(const QStyleOptionGroupBox& box, QPainter& painter, const QWidget* widget) const {
    const QRect label = proxy()->subControlRect(CC_GroupBox, &box, SC_GroupBoxLabel, widget);
    QRectF frame(box.rect);
    if (!box.text.isEmpty()) frame.setTop(label.center().y());
    painter.save();
    if (!box.text.isEmpty()) {
      const int gap = box.fontMetrics.horizontalAdvance(QLatin1Char(' ')) / 2;
      painter.setClipRegion(QRegion(box.rect) - QRegion(label.adjusted(-gap, 0, gap, 0)), Qt::IntersectClip);
    }
    DrawEtchedFrame(painter, frame);
    painter.restore();
  }
};

}  // namespace

QColor ContrastingInk(const QColor& face) {
  const double l = Luminance(face);
  const double withBlack = (l + 0.05) / 0.05;
  const double withWhite = 1.05 / (l + 0.05);
  return withBlack >= withWhite ? kInk : kLight;
}

QStyle& ClassicStyle() {
  static QPointer<QStyle> style;
  if (style == nullptr) {
    style = new Classic;
    style->setParent(qApp);
  }
  return *style;
}

void UseClassicStyle() {
  QStyle& classic = ClassicStyle();
  if (QApplication::style() != &classic) QApplication::setStyle(&classic);
}
