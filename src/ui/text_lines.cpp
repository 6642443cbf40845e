#include "ui/text_lines.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRect>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace driftlog::ui {
namespace {

// As drawText reads a text: line breaks separate lines, carriage returns are spaces, and so
// are tabs unless they are expanded.
QString asDrawn(QString text, bool expandTabs) {
  for (QChar& c : text) {
    if (c == u'\n') {
      c = QChar::LineSeparator;
    } else if (c == u'\r' || (c == u'\t' && !expandTabs)) {
      c = u' ';
    }
  }
  return text;
}

}  // namespace

TextLines::TextLines(const QString& text, const QFont& font, const QPaintDevice* device,
                     bool expandTabs)
    : layout_(asDrawn(text, expandTabs), font, device) {
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  // A tab stop every eight letters x.
  if (expandTabs && text.contains(u'\t')) {
    option.setTabStopDistance(qRound(QFontMetricsF(layout_.font()).horizontalAdvance(u'x') * 8));
  }
  layout_.setTextOption(option);
  layout_.setCacheEnabled(true);
  leading_ = QFontMetricsF(layout_.font()).leading();
  // The layout stays open: every width clears the lines and breaks the text again from the
  // glyphs shaped the first time. Ending it and beginning anew would shape it again.
  layout_.beginLayout();
}

std::shared_ptr<TextLines> TextLines::shared(const QString& text, const QFont& font,
                                             const QPaintDevice* device, bool expandTabs) {
  struct Kept {
    QFont font;
    int dpi;
    bool expandTabs;
    std::weak_ptr<TextLines> lines;
  };
  thread_local QHash<QString, std::vector<Kept>> kept;
  // Texts no longer shown are forgotten whenever the table has doubled since it was last
  // swept, so it stays about as long as what is shown.
  thread_local qsizetype swept = 0;
  const int dpi = device->logicalDpiY();
  std::vector<Kept>& same = kept[text];
  std::erase_if(same, [](const Kept& k) { return k.lines.expired(); });
  for (const Kept& k : same) {
    if (k.dpi == dpi && k.expandTabs == expandTabs && k.font == font) return k.lines.lock();
  }
  auto lines = std::make_shared<TextLines>(text, font, device, expandTabs);
  same.push_back({font, dpi, expandTabs, lines});
  if (kept.size() > 2 * swept + 64) {
    for (auto it = kept.begin(); it != kept.end();) {
      std::erase_if(*it, [](const Kept& k) { return k.lines.expired(); });
      it = it->empty() ? kept.erase(it) : std::next(it);
    }
    swept = kept.size();
  }
  return lines;
}

bool TextLines::handles(const QString& text, const QFont& font) {
  // U+009C separates length variants, which drawText tries one after another.
  return !text.isEmpty() && !text.isRightToLeft() && !text.contains(QChar(0x9c)) &&
         !font.underline() && !font.overline() && !font.strikeOut();
}

TextLines::Extent TextLines::layOut(qreal width, qreal stopAt, bool drawn) {
  // Text that fits without a break fits the same way in any wider box; a box that cuts it
  // short ends its layout early, so those lines are made anew.
  if (width >= unbrokenFrom_ && unbroken_.height < stopAt && (holdsUnbroken_ || !drawn)) {
    return unbroken_;
  }
  layout_.clearLayout();
  Extent extent;
  qreal height = -leading_;
  bool whole = false;
  for (;;) {
    QTextLine line = layout_.createLine();
    if (!line.isValid()) {
      whole = true;
      break;
    }
    line.setLineWidth(width);
    height += leading_;
    // Each line starts on a whole pixel.
    height = std::ceil(height);
    line.setPosition(QPointF(0, height));
    height += line.ascent() + line.descent();
    extent.width = std::max(extent.width, line.naturalTextWidth());
    if (height >= stopAt) break;
  }
  extent.height = height;
  holdsUnbroken_ = whole && breaksOnlyAtSeparators();
  if (holdsUnbroken_ && width < unbrokenFrom_) {
    unbrokenFrom_ = width;
    unbroken_ = extent;
  }
  return extent;
}

bool TextLines::breaksOnlyAtSeparators() const {
  const QString& text = layout_.text();
  for (int i = 0; i + 1 < layout_.lineCount(); ++i) {
    const QTextLine line = layout_.lineAt(i);
    const int end = line.textStart() + line.textLength();
    if (end < 1 || end > text.size() || text.at(end - 1) != QChar::LineSeparator) return false;
  }
  return true;
}

QSize TextLines::boundingSize(int width) {
  const Extent extent = layOut(std::max(width, 0), std::numeric_limits<qreal>::infinity(), false);
  return QRectF(0, 0, extent.width, extent.height).toAlignedRect().size();
}

void TextLines::paint(QPainter& painter, const QRect& rect, int flags) {
  if (painter.pen().style() == Qt::NoPen) return;
  const QRectF area(rect);
  // drawText's width for lines that do not wrap.
  constexpr qreal kUnwrapped = 0x01000000;
  const qreal width = (flags & Qt::TextWordWrap) ? std::max<qreal>(area.width(), 0) : kUnwrapped;
  const Extent extent = layOut(width, area.height(), true);
  qreal top = 0;
  if (flags & Qt::AlignBottom) {
    top = area.height() - extent.height;
  } else if (flags & Qt::AlignVCenter) {
    top = (area.height() - extent.height) / 2;
  }
  qreal left = 0;
  if (flags & Qt::AlignRight) {
    left = area.width() - extent.width;
  } else if (flags & Qt::AlignHCenter) {
    left = (area.width() - extent.width) / 2;
  }
  const bool clips =
      !area.contains(QRectF(area.x() + left, area.y() + top, extent.width, extent.height));
  if (clips) {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
  }
  for (int i = 0; i < layout_.lineCount(); ++i) {
    const QTextLine line = layout_.lineAt(i);
    qreal x = 0;
    if (flags & Qt::AlignRight) {
      x = area.width() - line.horizontalAdvance();
    } else if (flags & Qt::AlignHCenter) {
      x = (area.width() - line.horizontalAdvance()) / 2;
    }
    line.draw(&painter, QPointF(area.x() + x, area.y() + top));
  }
  if (clips) painter.restore();
}

}  // namespace driftlog::ui
