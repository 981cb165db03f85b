// Draws the program's pictures, window icon and globe cursor and writes them
// as PNG files into the folder given as the only argument, the icon's sizes
// also as one Windows icon file (spanwright.ico), and the icon as SVG files.
// The build does not run it: the files in art/images are committed, and the
// test art_is_current checks that they are what it draws
// (art_generator --check art/images). After changing a drawing here, rerun
// it from the repository root and commit the new files:
//
//   cmake --build build/default --target art_generator
//   build/default/art/art_generator art/images
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "icon_shape.h"
#include "svg_icon.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

QImage Transparent(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// ---------------------------------------------------------------- the globe

struct LonLat {
  double lon, lat;  // degrees; lon in [-180, 180), lat in [-90, 90]
};

// Coarse coastlines: at 32 pixels a degree is a quarter of a pixel, so only
// the shapes of the continents matter. No outline crosses longitude 180.
const std::vector<std::vector<LonLat>>& Coastlines() {
  static const std::vector<std::vector<LonLat>> lands = {
      // North America
      {{-168, 66}, {-160, 71}, {-140, 70}, {-125, 70}, {-110, 73}, {-95, 72}, {-80, 68},
       {-65, 60}, {-55, 52}, {-65, 45}, {-70, 42}, {-76, 35}, {-81, 31}, {-80, 26},
       {-83, 29}, {-90, 30}, {-97, 27}, {-97, 22}, {-87, 21}, {-88, 16}, {-83, 10},
       {-79, 8}, {-81, 7}, {-86, 12}, {-92, 15}, {-105, 20}, {-110, 24}, {-115, 30},
       {-117, 33}, {-122, 37}, {-124, 42}, {-124, 48}, {-130, 55}, {-140, 60},
       {-150, 60}, {-158, 57}, {-165, 60}},
      // South America
      {{-80, 9}, {-75, 11}, {-62, 10}, {-52, 5}, {-50, 0}, {-35, -5}, {-35, -9}, {-39, -15},
       {-41, -22}, {-48, -26}, {-53, -34}, {-58, -38}, {-65, -42}, {-66, -47}, {-69, -51},
       {-69, -55}, {-74, -53}, {-74, -45}, {-73, -37}, {-71, -28}, {-70, -18}, {-76, -14},
       {-81, -6}, {-80, -2}, {-77, 4}},
      // Africa
      {{-17, 21}, {-16, 28}, {-10, 30}, {-6, 36}, {10, 37}, {11, 33}, {20, 31}, {32, 31},
       {34, 28}, {37, 22}, {43, 12}, {51, 12}, {51, 2}, {40, -3}, {40, -15}, {35, -24},
       {32, -29}, {27, -34}, {20, -35}, {18, -31}, {14, -22}, {12, -13}, {13, -6}, {9, -1},
       {9, 4}, {5, 6}, {-4, 5}, {-8, 4}, {-13, 8}, {-17, 14}},
      // Madagascar
      {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -17}},
      // Europe and Asia
      {{-10, 36}, {-9, 43}, {-2, 44}, {-5, 48}, {2, 51}, {8, 54}, {10, 57}, {5, 62},
       {15, 69}, {25, 71}, {40, 67}, {60, 69}, {70, 73}, {80, 72}, {100, 77}, {112, 74},
       {130, 71}, {150, 71}, {170, 69}, {179, 66}, {170, 60}, {157, 51}, {143, 59},
       {137, 54}, {140, 48}, {130, 42}, {129, 35}, {122, 40}, {118, 38}, {122, 31},
       {120, 25}, {110, 21}, {106, 10}, {104, 1}, {100, 6}, {98, 16}, {92, 21}, {87, 21},
       {80, 15}, {77, 8}, {73, 20}, {67, 25}, {58, 24}, {59, 22}, {52, 16}, {44, 12},
       {43, 15}, {39, 21}, {35, 28}, {34, 31}, {36, 36}, {28, 37}, {23, 37}, {19, 42},
       {14, 45}, {12, 44}, {8, 44}, {3, 43}, {-4, 37}},
      // Great Britain
      {{-5, 50}, {2, 51}, {-2, 56}, {-3, 58}, {-6, 57}},
      // Japan
      {{130, 31}, {136, 34}, {141, 36}, {142, 43}, {140, 42}, {135, 36}},
      // Borneo, Sumatra and New Guinea
      {{109, 2}, {117, 7}, {119, 1}, {116, -4}, {110, -3}},
      {{95, 6}, {106, -6}, {104, -6}, {95, 2}},
      {{131, -1}, {141, -3}, {150, -10}, {141, -9}, {137, -5}},
      // Australia
      {{114, -22}, {122, -18}, {130, -12}, {137, -12}, {136, -15}, {142, -11}, {146, -19},
       {153, -25}, {150, -37}, {141, -38}, {135, -35}, {129, -32}, {115, -34}},
  };
  return lands;
}

// Lands under ice, drawn white: Greenland (Antarctica is everything south of
// 70 degrees).
const std::vector<LonLat>& Greenland() {
  static const std::vector<LonLat> outline = {{-55, 60}, {-45, 60}, {-20, 70}, {-20, 82},
                                              {-40, 83}, {-60, 82}, {-70, 77}, {-55, 68}};
  return outline;
}

bool InsideOutline(const std::vector<LonLat>& outline, double lon, double lat) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const LonLat& a = outline[i];
    const LonLat& b = outline[j];
    if ((a.lat > lat) != (b.lat > lat) &&
        lon < (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat) + a.lon) {
      inside = !inside;
    }
  }
  return inside;
}

enum class Ground { Sea, Land, Ice };

Ground GroundAt(double lon, double lat) {
  if (lat < -70 || InsideOutline(Greenland(), lon, lat)) return Ground::Ice;
  for (const auto& outline : Coastlines()) {
    if (InsideOutline(outline, lon, lat)) return Ground::Land;
  }
  return Ground::Sea;
}

double WrapLongitude(double lon) {
  lon = std::fmod(lon + 180.0, 360.0);
  if (lon < 0) lon += 360.0;
  return lon - 180.0;
}

// Orthographic view of the sphere from kTilt degrees above the equator,
// centred on longitude centreLon. Screen y grows downwards.
struct GlobeView {
  static constexpr double kTilt = 20.0;
  double centreX, centreY, radius, centreLon;

  // The point of the sphere under screen point (x, y), if the sphere is there.
  bool ToLonLat(double x, double y, double& lon, double& lat) const {
    const double nx = (x - centreX) / radius;
    const double ny = (centreY - y) / radius;
    const double rho2 = nx * nx + ny * ny;
    if (rho2 > 1.0) return false;
    const double nz = std::sqrt(1.0 - rho2);
    const double s = std::sin(kTilt * kDeg), c = std::cos(kTilt * kDeg);
    lat = std::asin(std::clamp(nz * s + ny * c, -1.0, 1.0)) / kDeg;
    lon = WrapLongitude(centreLon + std::atan2(nx, nz * c - ny * s) / kDeg);
    return true;
  }

  // Screen point of (lon, lat); false when it lies on the far side.
  bool ToScreen(double lon, double lat, QPointF& point) const {
    const double dl = (lon - centreLon) * kDeg, ph = lat * kDeg;
    const double s = std::sin(kTilt * kDeg), c = std::cos(kTilt * kDeg);
    const double x = std::cos(ph) * std::sin(dl);
    const double y = c * std::sin(ph) - s * std::cos(ph) * std::cos(dl);
    const double z = s * std::sin(ph) + c * std::cos(ph) * std::cos(dl);
    point = QPointF(centreX + radius * x, centreY - radius * y);
    return z >= 0.0;
  }
};

// Land and ice from 5 x 5 samples a pixel, so that the coasts are smooth;
// at the rim only the samples that fall on the sphere count. The layer has
// scale times the view's size in pixels.
QImage GroundLayer(const GlobeView& view, int size, int scale) {
  const QColor land(0x3c, 0xa8, 0x3a), ice(0xe8, 0xf0, 0xf4);
  QImage layer = Transparent(size * scale, size * scale);
  constexpr int kSamples = 5;
  for (int py = 0; py < layer.height(); ++py) {
    for (int px = 0; px < layer.width(); ++px) {
      int landHits = 0, iceHits = 0, onSphere = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          double lon = 0, lat = 0;
          if (!view.ToLonLat((px + (sx + 0.5) / kSamples) / scale, (py + (sy + 0.5) / kSamples) / scale, lon,
                             lat))
            continue;
          ++onSphere;
          const Ground g = GroundAt(lon, lat);
          landHits += g == Ground::Land;
          iceHits += g == Ground::Ice;
        }
      }
      const int hits = landHits + iceHits;
      if (hits == 0) continue;
      const double f = static_cast<double>(iceHits) / hits;
      QColor c = QColor::fromRgbF(static_cast<float>(land.redF() * (1 - f) + ice.redF() * f),
                                  static_cast<float>(land.greenF() * (1 - f) + ice.greenF() * f),
                                  static_cast<float>(land.blueF() * (1 - f) + ice.blueF() * f),
                                  static_cast<float>(hits) / onSphere);
      layer.setPixelColor(px, py, c);
    }
  }
  return layer;
}

// One frame of the turning globe: frame 0 faces Europe and Africa, and each
// frame turns the globe an eighth of a turn from west to east, as the earth
// turns, so the lands move to the right. Drawn at scale times 32 pixels for
// screens with that many pixels to a unit; the drawing is the same.
QImage GlobeFrame(int frame, int scale) {
  constexpr int kSize = 32;
  const GlobeView view{16.0, 16.0, 14.5, 15.0 - 45.0 * frame};
  const QPointF centre(view.centreX, view.centreY);
  const QPointF light(view.centreX - 5.0, view.centreY - 5.5);  // from the upper left

  // Everything is painted opaque over the whole square and cut to the disc
  // at the end, so that the outline is the same in every frame.
  QImage image(kSize * scale, kSize * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0x1e, 0x64, 0xd2));  // sea
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath disc;
  disc.addEllipse(centre, view.radius, view.radius);
  p.drawImage(0, 0, GroundLayer(view, kSize, scale));
  p.scale(scale, scale);

  // Meridians every 45 degrees and the equator, faint, on the near side only.
  p.setPen(QPen(QColor(200, 230, 255, 85), 0.7));
  auto drawCurve = [&](auto pointAt, int steps) {
    QPolygonF run;
    for (int i = 0; i <= steps; ++i) {
      double lon = 0, lat = 0;
      pointAt(i, lon, lat);
      QPointF point;
      if (view.ToScreen(lon, lat, point)) {
        run << point;
      } else if (!run.isEmpty()) {
        p.drawPolyline(run);
        run.clear();
      }
    }
    if (run.size() > 1) p.drawPolyline(run);
  };
  for (int m = 0; m < 8; ++m) {
    drawCurve([m](int i, double& lon, double& lat) { lon = m * 45.0 - 180.0; lat = -90.0 + i * 3.0; },
              60);
  }
  drawCurve([](int i, double& lon, double& lat) { lon = -180.0 + i * 4.0; lat = 0; }, 90);

  // Shading: lit from the upper left, dark towards the lower right.
  QRadialGradient shade(light, view.radius * 1.55);
  shade.setColorAt(0.0, QColor(255, 255, 255, 70));
  shade.setColorAt(0.25, QColor(255, 255, 255, 0));
  shade.setColorAt(0.6, QColor(0, 0, 20, 40));
  shade.setColorAt(1.0, QColor(0, 0, 20, 190));
  p.fillRect(QRect(0, 0, kSize, kSize), shade);

  QImage mask = Transparent(kSize * scale, kSize * scale);
  {
    QPainter m(&mask);
    m.setRenderHint(QPainter::Antialiasing);
    m.scale(scale, scale);
    m.fillPath(disc, Qt::black);
  }
  p.resetTransform();
  p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  p.drawImage(0, 0, mask);
  p.scale(scale, scale);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);

  // A light edge, brightest on the lit side, like the glow of the air.
  QLinearGradient rim(view.centreX - view.radius, view.centreY - view.radius,
                      view.centreX + view.radius, view.centreY + view.radius);
  rim.setColorAt(0.0, QColor(190, 230, 255, 230));
  rim.setColorAt(1.0, QColor(120, 170, 255, 90));
  p.setPen(QPen(QBrush(rim), 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, view.radius - 0.5, view.radius - 0.5);
  p.end();
  return image;
}

// ------------------------------------------------------------ the hourglass

// Kept subdued (dark wood, faint glass, brown sand) because the counter's
// yellow digits lie over it.
namespace hourglass {

constexpr double kCentreX = 49.5;
constexpr double kNeckY = 54.0;
constexpr double kTopGlass = 15.0, kBottomGlass = 93.0;
constexpr double kNeckHalf = 2.2, kBulbHalf = 27.5;

// Half the width of the glass at height y: round bulbs that narrow quickly
// into the neck.
double GlassHalfWidth(double y) {
  const double s = std::min(1.0, std::abs(y - kNeckY) / (kNeckY - kTopGlass));
  const double bulb = std::pow(std::sin(s * kPi / 2.0), 0.55) * (1.0 - 0.12 * std::pow(s, 10));
  return kNeckHalf + (kBulbHalf - kNeckHalf) * bulb;
}

QPainterPath Glass(double fromY, double toY) {
  QPolygonF outline;
  constexpr int kSteps = 160;
  for (int i = 0; i <= kSteps; ++i) {
    const double y = fromY + (toY - fromY) * i / kSteps;
    outline << QPointF(kCentreX - GlassHalfWidth(y), y);
  }
  for (int i = kSteps; i >= 0; --i) {
    const double y = fromY + (toY - fromY) * i / kSteps;
    outline << QPointF(kCentreX + GlassHalfWidth(y), y);
  }
  QPainterPath path;
  path.addPolygon(outline);
  path.closeSubpath();
  return path;
}

// The region below the curve y = surface(dx), dx the distance from the
// middle, down to bottomY.
template <typename Surface>
QPainterPath Below(Surface surface, double bottomY) {
  QPolygonF outline;
  for (double dx = -kBulbHalf - 2; dx <= kBulbHalf + 2; dx += 0.5) {
    outline << QPointF(kCentreX + dx, surface(dx));
  }
  outline << QPointF(kCentreX + kBulbHalf + 2, bottomY) << QPointF(kCentreX - kBulbHalf - 2, bottomY);
  QPainterPath path;
  path.addPolygon(outline);
  path.closeSubpath();
  return path;
}

QLinearGradient Wood(double top, double bottom) {
  QLinearGradient wood(0, top, 0, bottom);
  wood.setColorAt(0.0, QColor(0x9a, 0x66, 0x34));
  wood.setColorAt(0.45, QColor(0x73, 0x47, 0x20));
  wood.setColorAt(1.0, QColor(0x45, 0x29, 0x11));
  return wood;
}

void DrawBoard(QPainter& p, QRectF plate, QRectF lip) {
  p.setPen(QPen(QColor(0x30, 0x1c, 0x0b), 1.0));
  p.setBrush(Wood(lip.top(), lip.bottom()));
  p.drawRoundedRect(lip, 1.5, 1.5);
  p.setBrush(Wood(plate.top(), plate.bottom()));
  p.drawRoundedRect(plate, 2.5, 2.5);
  // Grain.
  p.setPen(QPen(QColor(0x3a, 0x22, 0x0e, 110), 0.6));
  for (double y : {plate.top() + plate.height() * 0.38, plate.top() + plate.height() * 0.68}) {
    QPainterPath grain;
    grain.moveTo(plate.left() + 4, y);
    grain.cubicTo(plate.left() + 30, y - 1.2, plate.right() - 40, y + 1.2, plate.right() - 4, y);
    p.drawPath(grain);
  }
}

void DrawPost(QPainter& p, double centreX) {
  QPolygonF outline;
  auto halfWidth = [](double y) {
    const double t = (y - kTopGlass) / (kBottomGlass - kTopGlass);  // 0 to 1
    return 1.8 + 1.2 * std::exp(-std::pow((t - 0.5) / 0.18, 2)) +
           1.0 * std::exp(-std::pow((t - 0.06) / 0.03, 2)) +
           1.0 * std::exp(-std::pow((t - 0.94) / 0.03, 2));
  };
  for (double y = kTopGlass; y <= kBottomGlass; y += 0.5) outline << QPointF(centreX - halfWidth(y), y);
  for (double y = kBottomGlass; y >= kTopGlass; y -= 0.5) outline << QPointF(centreX + halfWidth(y), y);
  QLinearGradient wood(centreX - 3, 0, centreX + 3, 0);
  wood.setColorAt(0.0, QColor(0x8c, 0x5c, 0x2e));
  wood.setColorAt(1.0, QColor(0x4a, 0x2c, 0x12));
  p.setPen(QPen(QColor(0x30, 0x1c, 0x0b), 0.8));
  p.setBrush(wood);
  p.drawPolygon(outline);
}

QImage Picture(int scale) {
  QImage image = Transparent(99 * scale, 108 * scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);

  DrawPost(p, 11.5);
  DrawPost(p, 87.5);

  // One outline for both bulbs, so the neck has no seam.
  const QPainterPath glass = Glass(kTopGlass, kBottomGlass);
  QPainterPath upperHalf, lowerHalf;
  upperHalf.addRect(QRectF(0, 0, 99, kNeckY));
  lowerHalf.addRect(QRectF(0, kNeckY, 99, 108 - kNeckY));
  const QPainterPath top = glass.intersected(upperHalf);
  const QPainterPath bottom = glass.intersected(lowerHalf);

  // The glass: a faint tint, so whatever lies behind shows through.
  p.fillPath(glass, QColor(170, 210, 240, 34));

  // Outline of the glass under the sand, which lies against it.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(140, 180, 215, 150), 1.1));
  p.drawPath(glass);
  // Sand: what is left above sinks in the middle, a heap grows below.
  QLinearGradient sand(kCentreX - kBulbHalf, 0, kCentreX + kBulbHalf, 0);
  sand.setColorAt(0.0, QColor(0xb0, 0x7c, 0x3c));
  sand.setColorAt(1.0, QColor(0x86, 0x58, 0x28));
  const QPainterPath upperSand =
      top.intersected(Below([](double dx) { return 37.0 + 5.0 * std::exp(-std::pow(dx / 8.0, 2)); }, kNeckY));
  const QPainterPath lowerSand = bottom.intersected(
      Below([](double dx) { return 88.0 - 12.0 * std::exp(-std::pow(dx / 13.0, 2)); }, kBottomGlass));
  p.fillPath(upperSand, sand);
  p.fillPath(lowerSand, sand);
  p.fillRect(QRectF(kCentreX - 0.75, kNeckY - 2, 1.5, 78 - kNeckY + 2), QColor(0xa0, 0x6c, 0x32));
  // A few grains on their way down.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xa0, 0x6c, 0x32));
  for (const QPointF& grain : {QPointF(kCentreX - 1.8, 64), QPointF(kCentreX + 1.9, 70)}) {
    p.drawEllipse(grain, 0.6, 0.6);
  }

  // A reflection down the left of each bulb, above the sand.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 70), 1.6, Qt::SolidLine, Qt::RoundCap));
  for (auto [from, to] : {std::pair{20.0, 33.0}, std::pair{64.0, 84.0}}) {
    QPolygonF shine;
    for (double y = from; y <= to; y += 1.0) shine << QPointF(kCentreX - GlassHalfWidth(y) + 4.0, y);
    p.drawPolyline(shine);
  }

  DrawBoard(p, QRectF(5.5, 2.5, 88, 8), QRectF(12.5, 10.5, 74, 4.5));
  DrawBoard(p, QRectF(5.5, 97.5, 88, 8), QRectF(12.5, 93, 74, 4.5));
  p.end();
  return image;
}

}  // namespace hourglass

// ----------------------------------------------------------------- the icon

// At 16 pixels smoothed diagonals turn to grey mud, so this size is drawn in
// whole pixels: two boards and a glass whose sides step one pixel a row.
QImage Icon16() {
  QImage image = Transparent(16, 16);
  QPainter p(&image);
  auto row = [&p](int fromX, int toX, int y, const QColor& colour) {
    if (toX >= fromX) p.fillRect(QRect(fromX, y, toX - fromX + 1, 1), colour);
  };
  for (int y : {0, 12}) {
    p.fillRect(QRect(1, y, 14, 4), icon::kOutline);
    row(2, 13, y + 1, icon::kWoodLight);
    row(2, 13, y + 2, icon::kWoodDark);
  }
  for (int i = 0; i < 8; ++i) {  // glass rows 4 to 11, narrowest in rows 7 and 8
    const int y = 4 + i;
    const int edge = i < 4 ? 3 + i : 10 - i;
    row(edge, 15 - edge, y, icon::kOutline);
    row(edge + 1, 14 - edge, y, icon::kGlass);
  }
  row(6, 9, 6, icon::kSand);   // what is left above
  row(7, 8, 7, icon::kSand);
  row(7, 8, 8, icon::kSand);   // falling
  row(7, 8, 9, icon::kSand);
  row(6, 9, 10, icon::kSand);  // the heap below
  row(4, 11, 11, icon::kSand);
  p.end();
  return image;
}

// Larger sizes: the same hourglass drawn smooth on a grid of 16 units.
QImage Icon(int size) {
  if (size <= 16) return Icon16();
  QImage image = Transparent(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double unit = size / 16.0;
  p.scale(unit, unit);
  const icon::Lines lines = icon::LinesFor(size);

  const QPainterPath glass = icon::Glass();
  p.fillPath(glass, icon::kGlass);
  const icon::Sand sand = icon::SandShapes();
  p.fillPath(sand.top, icon::kSand);
  p.fillPath(sand.heap, icon::kSand);
  p.fillRect(sand.stream, icon::kSand);

  p.setPen(QPen(icon::kOutline, lines.glass, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(glass);

  QLinearGradient wood(0, 0, 0, 1);
  wood.setCoordinateMode(QGradient::ObjectMode);
  wood.setColorAt(0.0, icon::kWoodLight);
  wood.setColorAt(1.0, icon::kWoodDark);
  p.setPen(QPen(icon::kOutline, lines.board, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(wood);
  for (const QRectF& board : icon::Boards()) p.drawRect(board);
  p.end();
  return image;
}

// --------------------------------------------------------------- the cursor

// A pointing hand, white with a black outline; the tip of the index finger
// is the hot spot at (5, 0) of its 32 x 32 units.
QImage Cursor(int scale) {
  QImage image = Transparent(32 * scale, 32 * scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);

  QPainterPath hand;
  auto add = [&hand](const QPainterPath& part) { hand = hand.united(part); };
  QPainterPath part;
  part.addRoundedRect(QRectF(3.5, 0.5, 4, 13), 2, 2);  // index finger, tip at x 5.5
  add(part);
  for (const QRectF& finger : {QRectF(7.5, 6.5, 4, 8), QRectF(11.5, 7.5, 4, 7), QRectF(15.5, 9.5, 3, 5.5)}) {
    part = QPainterPath();
    part.addRoundedRect(finger, 1.8, 1.8);
    add(part);
  }
  part = QPainterPath();  // palm
  part.moveTo(3.5, 11);
  part.lineTo(18.5, 12);
  part.lineTo(18.5, 17.5);
  part.cubicTo(18.5, 20.5, 17.5, 22.5, 15.5, 23.5);
  part.lineTo(7.5, 23.5);
  part.cubicTo(5.5, 21.5, 4.5, 20, 3.5, 18);
  part.closeSubpath();
  add(part);
  part = QPainterPath();  // thumb
  part.moveTo(4, 18.5);
  part.lineTo(1.2, 14.2);
  part.cubicTo(0.2, 12.6, 1.4, 10.8, 3, 11.6);
  part.lineTo(4.5, 13);
  part.closeSubpath();
  add(part);

  p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(hand.simplified());
  // The gaps between the bent fingers.
  p.drawLine(QPointF(7.5, 9), QPointF(7.5, 13));
  p.drawLine(QPointF(11.5, 9.5), QPointF(11.5, 13.5));
  p.drawLine(QPointF(15.5, 11), QPointF(15.5, 14));
  p.end();
  return image;
}

// ------------------------------------------------------ the Windows icon file

// The icon's sizes as a Windows icon file: a directory of entries, each a
// 32-bit PNG image (Windows reads PNG entries at every size since Vista).
QByteArray IconFile(const std::vector<QImage>& sizes) {
  QByteArray file;
  auto put16 = [&file](int value) {
    file.append(static_cast<char>(value & 0xFF));
    file.append(static_cast<char>((value >> 8) & 0xFF));
  };
  auto put32 = [&put16](qsizetype value) {
    put16(static_cast<int>(value & 0xFFFF));
    put16(static_cast<int>((value >> 16) & 0xFFFF));
  };
  std::vector<QByteArray> entries;
  for (const QImage& image : sizes) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    entries.push_back(png);
  }
  put16(0);  // reserved
  put16(1);  // an icon, not a cursor
  put16(static_cast<int>(sizes.size()));
  qsizetype offset = 6 + 16 * static_cast<qsizetype>(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // A side of 256 is written as 0.
    file.append(static_cast<char>(sizes[i].width() & 0xFF));
    file.append(static_cast<char>(sizes[i].height() & 0xFF));
    file.append('\0');  // no palette
    file.append('\0');  // reserved
    put16(1);   // colour planes
    put16(32);  // bits per pixel
    put32(entries[i].size());
    put32(offset);
    offset += entries[i].size();
  }
  for (const QByteArray& entry : entries) file.append(entry);
  return file;
}

// One file the generator makes: a PNG picture, a Windows icon file of
// several, or a text.
struct Output {
  QString name;
  std::vector<QImage> images;  // one for a .png, each size for a .ico
  QByteArray text;             // written as it is, when there are no images
};

void AddPictures(std::vector<Output>& outputs) {
  // The globe, the picture and the cursor also at twice and three times
  // their size, as NAME@2x.png and NAME@3x.png, for screens of high density.
  for (int scale : {1, 2, 3}) {
    const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(scale);
    for (int frame = 0; frame < 8; ++frame) {
      outputs.push_back({QStringLiteral("globe%1").arg(frame) + suffix, {GlobeFrame(frame, scale)}, {}});
    }
    outputs.push_back({QStringLiteral("picture") + suffix, {hourglass::Picture(scale)}, {}});
    outputs.push_back({QStringLiteral("cursor") + suffix, {Cursor(scale)}, {}});
  }
  std::vector<QImage> icons;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    icons.push_back(Icon(size));
    outputs.push_back({QStringLiteral("icon%1.png").arg(size), {icons.back()}, {}});
  }
  outputs.push_back({QStringLiteral("spanwright.ico"), icons, {}});
}

void AddSvgIcons(std::vector<Output>& outputs) {
  outputs.push_back({QStringLiteral("icon.svg"), {}, icon::ScalableSvg()});
  outputs.push_back({QStringLiteral("icon-symbolic.svg"), {}, icon::SymbolicSvg()});
}

// The same picture: the same size, and no channel of any pixel more than 2
// apart (Qt's painting may round differently with another processor's
// instructions; any change to a drawing moves far more).
bool SamePicture(const QImage& drawn, const QImage& stored) {
  const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
  const QImage b = stored.convertToFormat(QImage::Format_ARGB32);
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      for (int shift : {0, 8, 16, 24}) {
        if (std::abs(static_cast<int>((p[x] >> shift) & 0xff) - static_cast<int>((q[x] >> shift) & 0xff)) > 2) {
          return false;
        }
      }
    }
  }
  return true;
}

bool Write(const Output& output, const QDir& out, QTextStream& err) {
  const QString path = out.filePath(output.name);
  QByteArray bytes = output.text;
  if (output.images.size() == 1) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    output.images.front().convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
  } else if (!output.images.empty()) {
    bytes = IconFile(output.images);
  }
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  if (!written) err << "cannot write " << path << "\n";
  return written;
}

// Pictures are compared as pictures, each image of an icon file too; texts
// byte for byte.
bool Matches(const Output& output, const QDir& folder, QTextStream& err) {
  const QString path = folder.filePath(output.name);
  bool same = false;
  if (output.images.size() == 1) {
    same = SamePicture(output.images.front(), QImage(path));
  } else if (!output.images.empty()) {
    QImageReader reader(path);
    same = reader.imageCount() == static_cast<int>(output.images.size());
    for (std::size_t i = 0; same && i < output.images.size(); ++i) {
      same = reader.jumpToImage(static_cast<int>(i)) && SamePicture(output.images[i], reader.read());
    }
  } else {
    QFile file(path);
    same = file.open(QIODevice::ReadOnly) && file.readAll() == output.text;
  }
  if (!same) err << path << " is not what the generator draws now\n";
  return same;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  QStringList args = QCoreApplication::arguments();
  const bool check = args.size() == 3 && args[1] == QLatin1String("--check");
  if (check) args.removeAt(1);
  if (args.size() != 2) {
    err << "usage: art_generator <output folder>\n"
           "       art_generator --check <folder>   (are the files there what it draws?)\n";
    return 2;
  }
  const QDir folder(args[1]);
  if (!check && !QDir().mkpath(folder.path())) {
    err << "cannot create " << folder.path() << "\n";
    return 1;
  }

  std::vector<Output> outputs;
  AddPictures(outputs);
  AddSvgIcons(outputs);
  bool ok = true;
  for (const Output& output : outputs) {
    ok = (check ? Matches(output, folder, err) : Write(output, folder, err)) && ok;
  }
  if (check && !ok) {
    err << "Rerun the generator (see the top of art/generate_art.cpp) and commit the files.\n";
  }
  return ok ? 0 : 1;
}
