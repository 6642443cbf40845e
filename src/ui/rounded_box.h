#pragma once

#include <QBrush>
#include <QColor>
#include <QRect>

class QPainter;

namespace driftlog::ui {

// A rounded box as the sheet draws it: the fill inside the corners, then a one-pixel border
// along the edge (an invalid border colour draws none). `borderRadius` rounds the border a
// little tighter than the fill where the sheet does so for buttons. The painter's state is
// left as it was.
void paintRoundedBox(QPainter* painter, const QRect& rect, qreal radius, const QBrush& fill,
                     const QColor& border, qreal borderRadius);

}  // namespace driftlog::ui
