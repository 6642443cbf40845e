#include "ui/rounded_box.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace driftlog::ui {
namespace {

// Qt's raster engine hands a fill of more than about a hundred spans to threads of its pool,
// and for a box this size starting them costs the first paint more than the fill. A smoothed
// row may take several spans, a straight one takes one.
constexpr int kBandRows = 8;
constexpr int kStraightRows = 64;

bool needsBlending(const QBrush& brush) {
  return brush.style() != Qt::SolidPattern || brush.color().alpha() != 255;
}

void fillPiece(QPainter* p, const QRect& piece, const QBrush& brush) {
  if (piece.isEmpty() || (brush.style() == Qt::SolidPattern && brush.color().alpha() == 0)) return;
  if (!needsBlending(brush)) {
    p->fillRect(piece, brush);
    return;
  }
  for (int top = piece.top(); top <= piece.bottom(); top += kStraightRows) {
    p->fillRect(
        QRect(piece.left(), top, piece.width(), std::min(kStraightRows, piece.bottom() - top + 1)),
        brush);
  }
}

// The curved part as one path, clipped to `area`.
void paintCurves(QPainter* p, const QRect& rect, const QRect& area, qreal radius,
                 const QBrush& fill, const QColor& border, qreal borderRadius) {
  QPainterPath outline;
  outline.addRoundedRect(QRectF(rect), radius, radius);
  p->save();
  p->setClipRect(area, Qt::IntersectClip);
  p->setRenderHint(QPainter::Antialiasing);
  p->fillPath(outline, fill);
  if (border.isValid()) {
    p->setPen(QPen(border, 1));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), borderRadius, borderRadius);
  }
  p->restore();
}

// How Qt draws a rounded rectangle's quarter circle.
constexpr qreal kKappa = 0.5522847498;

// One corner of a rounded rectangle's outline, in the outline's own direction (clockwise):
// the side before the arc, the arc, the side after it, each side `reach` long from the
// corner. Inside the corner's square it is the whole outline.
QPainterPath cornerOutline(const QRectF& box, qreal r, Qt::Corner corner, qreal reach) {
  const qreal x1 = box.left();
  const qreal x2 = box.right();
  const qreal y1 = box.top();
  const qreal y2 = box.bottom();
  const qreal k = (1 - kKappa) * r;
  QPainterPath path;
  switch (corner) {
    case Qt::TopLeftCorner:
      path.moveTo(x1, y1 + reach);
      path.lineTo(x1, y1 + r);
      path.cubicTo(x1, y1 + k, x1 + k, y1, x1 + r, y1);
      path.lineTo(x1 + reach, y1);
      break;
    case Qt::TopRightCorner:
      path.moveTo(x2 - reach, y1);
      path.lineTo(x2 - r, y1);
      path.cubicTo(x2 - k, y1, x2, y1 + k, x2, y1 + r);
      path.lineTo(x2, y1 + reach);
      break;
    case Qt::BottomRightCorner:
      path.moveTo(x2, y2 - reach);
      path.lineTo(x2, y2 - r);
      path.cubicTo(x2, y2 - k, x2 - k, y2, x2 - r, y2);
      path.lineTo(x2 - reach, y2);
      break;
    case Qt::BottomLeftCorner:
      path.moveTo(x1 + reach, y2);
      path.lineTo(x1 + r, y2);
      path.cubicTo(x1 + k, y2, x1, y2 - k, x1, y2 - r);
      path.lineTo(x1, y2 - reach);
      break;
  }
  return path;
}

// One corner, smoothed as the whole box's path would be inside `clip`, but with a path of
// that corner alone.
void smoothCorner(QPainter* p, const QRect& rect, const QRect& clip, Qt::Corner corner,
                  qreal radius, const QBrush& fill, const QColor& border, qreal borderRadius) {
  const bool leftSide = corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner;
  const bool topSide = corner == Qt::TopLeftCorner || corner == Qt::TopRightCorner;
  const qreal reach = clip.width() + 2;
  // The fill: the corner's outline closed through the inside of the box.
  const QRectF box(rect);
  QPainterPath inside = cornerOutline(box, radius, corner, reach);
  const QPointF tip(leftSide ? box.left() : box.right(), topSide ? box.top() : box.bottom());
  inside.lineTo(QPointF(inside.elementAt(0)) + inside.currentPosition() - tip);
  inside.closeSubpath();
  p->save();
  p->setClipRect(clip, Qt::IntersectClip);
  p->setRenderHint(QPainter::Antialiasing);
  p->fillPath(inside, fill);
  if (border.isValid()) {
    p->setPen(QPen(border, 1));
    p->setBrush(Qt::NoBrush);
    p->drawPath(
        cornerOutline(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), borderRadius, corner, reach));
  }
  p->restore();
}

// A corner as it came out on a plain background. Every row card, and every button of a kind,
// has the same corners on the same background, so after the first they are copied.
struct SmoothedCorner {
  QImage::Format format;
  QRgb under;
  QRgb fill;
  QRgb border;
  bool bordered;
  qreal radius;
  qreal borderRadius;
  Qt::Corner corner;
  QSize size;
  // The part of the corner's square that was painted: a widget's own clip cuts off the
  // pixel just outside a box that fills it.
  QRect part;
  QImage pixels;

  auto key() const {
    return std::tie(format, under, fill, border, bordered, radius, borderRadius, corner, size,
                    part);
  }
};

std::vector<SmoothedCorner>& smoothedCorners() {
  static std::vector<SmoothedCorner> corners;
  return corners;
}

// Where the painter puts the pixels of `square`, in the image it paints on.
struct Landing {
  QImage* image = nullptr;
  // The square, moved to the image's coordinates.
  QRect square;
  // What the painter's clips leave of it.
  QRect painted;
};

// An image, no scaling, and clips that leave one rectangle of the square; else no image.
Landing landing(QPainter* p, const QRect& square) {
  QPaintEngine* engine = p->paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return {};
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return {};
  auto* image = static_cast<QImage*>(device);
  const QTransform& to = p->deviceTransform();
  if (image->depth() != 32 || to.type() > QTransform::TxTranslate ||
      to.dx() != std::floor(to.dx()) || to.dy() != std::floor(to.dy())) {
    return {};
  }
  const QRect moved = square.translated(static_cast<int>(to.dx()), static_cast<int>(to.dy()));
  QRegion reach = QRegion(moved).intersected(image->rect());
  if (const QRegion system = engine->systemClip(); !system.isEmpty()) reach &= system;
  if (p->hasClipping()) reach &= p->clipRegion() * to;
  if (reach.rectCount() != 1) return {};
  return {image, moved, reach.boundingRect()};
}

// The one colour of every pixel in `area`, if they share one.
std::optional<QRgb> plainColour(const QImage& image, const QRect& area) {
  const QRgb colour = reinterpret_cast<const QRgb*>(image.constScanLine(area.top()))[area.left()];
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      if (line[x] != colour) return std::nullopt;
    }
  }
  return colour;
}

void paintCorner(QPainter* p, const QRect& rect, const QRect& area, Qt::Corner corner, qreal radius,
                 const QBrush& fill, const QColor& border, qreal borderRadius) {
  const bool leftSide = corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner;
  const bool topSide = corner == Qt::TopLeftCorner || corner == Qt::TopRightCorner;
  // A smoothed curve may tint the pixel just outside the box.
  const QRect square =
      area.adjusted(leftSide ? -1 : 0, topSide ? -1 : 0, leftSide ? 0 : 1, topSide ? 0 : 1);
  const Landing at = fill.style() == Qt::SolidPattern ? landing(p, square) : Landing{};
  const std::optional<QRgb> under =
      at.image != nullptr ? plainColour(*at.image, at.painted) : std::nullopt;
  if (!under) {
    smoothCorner(p, rect, square, corner, radius, fill, border, borderRadius);
    return;
  }
  SmoothedCorner wanted{at.image->format(),
                        *under,
                        fill.color().rgba(),
                        border.isValid() ? border.rgba() : 0,
                        border.isValid(),
                        radius,
                        borderRadius,
                        corner,
                        square.size(),
                        at.painted.translated(-at.square.topLeft()),
                        {}};
  std::vector<SmoothedCorner>& known = smoothedCorners();
  for (const SmoothedCorner& done : known) {
    if (done.key() != wanted.key()) continue;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(square.topLeft() + done.part.topLeft(), done.pixels);
    p->restore();
    return;
  }
  smoothCorner(p, rect, square, corner, radius, fill, border, borderRadius);
  wanted.pixels = at.image->copy(at.painted);
  // A list scrolled a pixel at a time clips its edge rows' corners differently each time;
  // the oldest of those go, so the search stays shorter than smoothing again.
  constexpr std::size_t kKept = 48;
  if (known.size() == kKept) known.erase(known.begin());
  known.push_back(std::move(wanted));
}
}  // namespace

// Only the corners are curved: they are smoothed as the whole box's path would be, and
// everything between them is plain rectangles, so a long box costs little more than a short one.
void paintRoundedBox(QPainter* p, const QRect& rect, qreal radius, const QBrush& fill,
                     const QColor& border, qreal borderRadius) {
  if (rect.isEmpty()) return;
  // How far in from each side the fill's and the border's curves reach.
  const qreal reach = std::max(radius, border.isValid() ? borderRadius + 1 : 0.0);
  const int corner = static_cast<int>(std::ceil(reach));
  const int innerWidth = rect.width() - 2 * corner;
  const int innerHeight = rect.height() - 2 * corner;
  const int left = rect.left();
  const int top = rect.top();
  std::vector<QRect> curved;
  std::vector<QRect> straight;
  // A gradient spans the whole box (filled piece by piece it lands a shade off), and a border
  // on a box one pixel across has no straight sides, so those are the whole path, clipped.
  const bool gradient = fill.gradient() != nullptr;
  const bool plain = !gradient && !(border.isValid() && (rect.width() < 2 || rect.height() < 2));
  if (gradient && innerHeight > 0) {
    curved = {QRect(left - 1, top - 1, rect.width() + 2, corner + 1),
              QRect(left - 1, rect.bottom() - corner + 1, rect.width() + 2, corner + 1)};
    for (int band = top + corner; band < top + corner + innerHeight; band += kStraightRows) {
      curved.emplace_back(left - 1, band, rect.width() + 2,
                          std::min(kStraightRows, top + corner + innerHeight - band));
    }
  } else if (plain && innerWidth > 0 && innerHeight > 0) {
    const int right = rect.right() - corner + 1;
    const int bottom = rect.bottom() - corner + 1;
    const QSize square(corner, corner);
    paintCorner(p, rect, QRect(QPoint(left, top), square), Qt::TopLeftCorner, radius, fill, border,
                borderRadius);
    paintCorner(p, rect, QRect(QPoint(right, top), square), Qt::TopRightCorner, radius, fill,
                border, borderRadius);
    paintCorner(p, rect, QRect(QPoint(left, bottom), square), Qt::BottomLeftCorner, radius, fill,
                border, borderRadius);
    paintCorner(p, rect, QRect(QPoint(right, bottom), square), Qt::BottomRightCorner, radius, fill,
                border, borderRadius);
    straight = {QRect(left + corner, top, innerWidth, corner),
                QRect(left + corner, bottom, innerWidth, corner),
                QRect(left, top + corner, rect.width(), innerHeight)};
  } else if (plain && innerHeight > 0) {
    curved = {QRect(left - 1, top - 1, rect.width() + 2, corner + 1),
              QRect(left - 1, rect.bottom() - corner + 1, rect.width() + 2, corner + 1)};
    straight = {QRect(left, top + corner, rect.width(), innerHeight)};
  } else if (plain && innerWidth > 0) {
    curved = {QRect(left - 1, top - 1, corner + 1, rect.height() + 2),
              QRect(rect.right() - corner + 1, top - 1, corner + 1, rect.height() + 2)};
    straight = {QRect(left + corner, top, innerWidth, rect.height())};
  } else {
    for (int band = top - 1; band <= rect.bottom() + 1; band += kBandRows) {
      curved.emplace_back(left - 1, band, rect.width() + 2, kBandRows);
    }
  }
  for (const QRect& area : curved) paintCurves(p, rect, area, radius, fill, border, borderRadius);
  for (const QRect& piece : straight) fillPiece(p, piece, fill);
  if (!border.isValid()) return;
  // The border runs along each side of a piece that lies on the box's edge.
  const QBrush line(border);
  for (const QRect& piece : straight) {
    if (piece.top() == rect.top()) {
      fillPiece(p, QRect(piece.left(), piece.top(), piece.width(), 1), line);
    }
    if (piece.bottom() == rect.bottom()) {
      fillPiece(p, QRect(piece.left(), piece.bottom(), piece.width(), 1), line);
    }
    if (piece.left() == rect.left()) {
      fillPiece(p, QRect(piece.left(), piece.top(), 1, piece.height()), line);
    }
    if (piece.right() == rect.right()) {
      fillPiece(p, QRect(piece.right(), piece.top(), 1, piece.height()), line);
    }
  }
}

}  // namespace driftlog::ui
