#include "svg_icon.h"

#include <QPainterPathStroker>
#include <QString>

#include "icon_shape.h"

namespace icon {
namespace {

// Six significant digits: what a 16-unit grid needs, and the same text on
// every machine.
QString Number(double value) {
  const QString text = QString::number(value, 'g', 6);
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString Colour(const QColor& colour) { return colour.name(QColor::HexRgb); }

QString PathData(const QPainterPath& path) {
  QString d;
  auto point = [](const QPainterPath::Element& e) { return Number(e.x) + ',' + Number(e.y); };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (!d.isEmpty()) d += ' ';
    if (e.isMoveTo()) {
      if (i > 0) d += QLatin1String("Z ");
      d += 'M' + point(e);
    } else if (e.isLineTo()) {
      d += 'L' + point(e);
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      d += 'C' + point(e) + ' ' + point(path.elementAt(i + 1)) + ' ' + point(path.elementAt(i + 2));
      i += 2;
    }
  }
  return d + QLatin1String(" Z");
}

QString FillRule(const QPainterPath& path) {
  return path.fillRule() == Qt::OddEvenFill ? QStringLiteral(" fill-rule=\"evenodd\"") : QString();
}

QString Filled(const QPainterPath& path, const QColor& colour) {
  QString element = QStringLiteral("  <path d=\"%1\" fill=\"%2\"%3").arg(PathData(path), Colour(colour), FillRule(path));
  if (colour.alpha() != 255) element += QStringLiteral(" fill-opacity=\"%1\"").arg(Number(colour.alphaF()));
  return element + QLatin1String("/>\n");
}

QString Rect(const QRectF& rect, const QString& attributes) {
  return QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" %5/>\n")
      .arg(Number(rect.x()), Number(rect.y()), Number(rect.width()), Number(rect.height()), attributes);
}

QString Outline(double width) {
  return QStringLiteral("stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"square\" stroke-linejoin=\"miter\"")
      .arg(Colour(kOutline), Number(width));
}

QByteArray Document(int size, const QString& title, const QString& defs, const QString& body) {
  QString svg = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 16 16\">\n"
                    "  <title>%2</title>\n")
                    .arg(size)
                    .arg(title);
  if (!defs.isEmpty()) svg += QLatin1String("  <defs>\n") + defs + QLatin1String("  </defs>\n");
  return (svg + body + QLatin1String("</svg>\n")).toUtf8();
}

}  // namespace

QByteArray ScalableSvg() {
  const Lines lines = LinesFor(0);
  const QString defs = QStringLiteral(
                           "    <linearGradient id=\"wood\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
                           "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
                           "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
                           "    </linearGradient>\n")
                           .arg(Colour(kWoodLight), Colour(kWoodDark));
  const QPainterPath glass = Glass();
  const Sand sand = SandShapes();
  QString body = Filled(glass, kGlass) + Filled(sand.top, kSand) + Filled(sand.heap, kSand) +
                 Rect(sand.stream, QStringLiteral("fill=\"%1\"").arg(Colour(kSand)));
  body += QStringLiteral("  <path d=\"%1\" fill=\"none\" %2/>\n").arg(PathData(glass), Outline(lines.glass));
  for (const QRectF& board : Boards()) {
    body += Rect(board, QStringLiteral("fill=\"url(#wood)\" ") + Outline(lines.board));
  }
  return Document(128, QStringLiteral("Spanwright"), defs, body);
}

QByteArray SymbolicSvg() {
  // Fills only, in one colour: the desktop recolours symbolic icons by
  // their fills. The glass is its outline's area, a unit wide, and the sand
  // keeps a unit's gap from it; the boards take their outlines in.
  const QColor ink(0x2e, 0x34, 0x36);
  auto band = [](const QPainterPath& path, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setCapStyle(Qt::SquareCap);
    return stroker.createStroke(path).simplified();
  };
  const QPainterPath glass = Glass();
  const QPainterPath inside = glass.subtracted(band(glass, 3.0));
  const Sand sand = SandShapes();
  QPainterPath stream;
  stream.addRect(sand.stream);
  QString body = Filled(band(glass, 1.0), ink) + Filled(sand.top.intersected(inside), ink) +
                 Filled(stream, ink) + Filled(sand.heap.intersected(inside), ink);
  const double half = LinesFor(16).board / 2;
  for (const QRectF& board : Boards()) {
    body += Rect(board.adjusted(-half, -half, half, half), QStringLiteral("fill=\"%1\"").arg(Colour(ink)));
  }
  return Document(16, QStringLiteral("Spanwright"), QString(), body);
}

}  // namespace icon
