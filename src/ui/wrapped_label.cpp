#include "ui/wrapped_label.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace driftlog::ui {

WrappedLabel::WrappedLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

void WrappedLabel::follow() const {
  if (minimumSize() != minimum_ || maximumSize() != maximum_) {
    minimum_ = minimumSize();
    maximum_ = maximumSize();
    heights_.clear();
  }
  Inputs now{text(),   textFormat(), font(),       logicalDpiY(), contentsMargins(),
             margin(), indent(),     frameWidth(), alignment(),   wordWrap()};
  if (now == inputs_) return;
  inputs_ = std::move(now);
  hints_.reset();
  heights_.clear();
  lines_.reset();
}

TextLines* WrappedLabel::shaped() const {
  constexpr Qt::TextInteractionFlags kSelectable =
      Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
  if (!wordWrap() || textFormat() != Qt::PlainText || buddy() != nullptr ||
      (textInteractionFlags() & kSelectable) || (alignment() & Qt::AlignJustify) ||
      QGuiApplication::layoutDirection() != Qt::LeftToRight ||
      !TextLines::handles(text(), font())) {
    return nullptr;
  }
  // QLabel expands tabs when it paints left-aligned text, and when it measures any text
  // not aligned right (it measures centred text as if it were left-aligned).
  const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
  const bool paintsTabs = (align & Qt::AlignLeft) != 0;
  if (paintsTabs != !(align & Qt::AlignRight) && text().contains(u'\t')) return nullptr;
  if (!lines_) lines_ = TextLines::shared(text(), font(), this, paintsTabs);
  return lines_.get();
}

int WrappedLabel::textIndent(bool painting) const {
  if (indent() >= 0 || frameWidth() == 0) return indent();
  const int x = fontMetrics().horizontalAdvance(u'x');
  return painting ? x / 2 - margin() : x - 2 * margin();
}

QSize WrappedLabel::sizeFor(TextLines& lines, int width) const {
  if (minimumWidth() > 0) width = std::max(width, minimumWidth());
  const QMargins margins = contentsMargins();
  const QSize around(margins.left() + margins.right(), margins.top() + margins.bottom());
  int across = 2 * margin();
  int down = across;
  const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
  if (const int indent = textIndent(false); indent > 0) {
    if (align & (Qt::AlignLeft | Qt::AlignRight)) across += indent;
    if (align & (Qt::AlignTop | Qt::AlignBottom)) down += indent;
  }
  const QFontMetrics metrics = fontMetrics();
  // Asked for no width, QLabel tries eighty average letters, then half and a quarter of
  // that while the text takes few lines.
  const bool picks = width < 0;
  if (picks) width = std::min(metrics.averageCharWidth() * 80, maximumWidth());
  width -= across + around.width();
  QSize box = lines.boundingSize(width);
  if (picks && box.height() < 4 * metrics.lineSpacing() && box.width() > width / 2) {
    box = lines.boundingSize(width / 2);
  }
  if (picks && box.height() < 2 * metrics.lineSpacing() && box.width() > width / 4) {
    box = lines.boundingSize(width / 4);
  }
  return (QSize(box.width() + across, box.height() + down) + around).expandedTo(minimumSize());
}

const WrappedLabel::Hints& WrappedLabel::hints() const {
  ensurePolished();
  follow();
  // QLabel takes its least size again when its size policy changed, and its size hint with it.
  if (hints_ && hints_->policy != sizePolicy()) hints_.reset();
  if (!hints_) {
    if (TextLines* lines = shaped()) {
      // Its least size: the widest word, and the height of the text unbroken (or of the
      // size hint's, if less).
      const QSize hint = sizeFor(*lines, -1);
      const QSize least(sizeFor(*lines, 0).width(),
                        std::min(sizeFor(*lines, QWIDGETSIZE_MAX).height(), hint.height()));
      hints_ = Hints{hint, least, sizePolicy()};
    } else {
      const QSize least = QLabel::minimumSizeHint();
      hints_ = Hints{QLabel::sizeHint(), least, sizePolicy()};
    }
  }
  return *hints_;
}

std::optional<int> WrappedLabel::knownHeight(int width) const {
  for (const QSize& known : heights_) {
    if (known.width() == width) return known.height();
  }
  // An empty label measures as text or not depending on whether it ever had any.
  if (!wordWrap() || text().isEmpty()) return std::nullopt;
  // Below zero QLabel picks the width itself, the one its size hint has.
  if (width < 0 && minimumWidth() <= 0) return sizeHint().height();
  // Plain wrapped text never takes more lines in a wider box, so a width between two with
  // the same height has that height too. The least size holds the height of one unbroken
  // run of lines (at no width limit), the least there is. Widths below the widest word
  // keep to what was measured. A shaped text measures for little and needs none of this.
  if (textFormat() != Qt::PlainText || shaped() != nullptr) return std::nullopt;
  const QSize least = hints().minimum;
  if (width < least.width()) return std::nullopt;
  std::optional<QSize> below;
  std::optional<QSize> above = QSize(QWIDGETSIZE_MAX, least.height());
  for (const QSize& known : heights_) {
    if (known.width() < least.width()) continue;
    if (known.width() < width && (!below || known.width() > below->width())) below = known;
    if (known.width() > width && known.width() < above->width()) above = known;
  }
  if (below && below->height() == above->height()) return below->height();
  return std::nullopt;
}

int WrappedLabel::heightForWidth(int width) const {
  follow();
  if (const std::optional<int> known = knownHeight(width)) return *known;
  TextLines* lines = shaped();
  const int height = lines ? sizeFor(*lines, width).height() : QLabel::heightForWidth(width);
  if (heights_.size() == kKeptHeights) heights_.erase(heights_.begin());
  heights_.emplace_back(width, height);
  return height;
}

QSize WrappedLabel::sizeHint() const { return hints().hint; }

QSize WrappedLabel::minimumSizeHint() const {
  QSize least = hints().minimum;
  if (narrower_) least.setWidth(std::min(least.width(), fontMetrics().horizontalAdvance("MMMM")));
  return least;
}

void WrappedLabel::paintEvent(QPaintEvent* event) {
  follow();
  // A style sheet's own palette and a disabled label's etched text are QLabel's to draw;
  // the application's styles draw an enabled label's text in its role's colour.
  TextLines* lines = isEnabled() && !style()->inherits("QStyleSheetStyle") ? shaped() : nullptr;
  if (lines == nullptr) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  QRect rect = contentsRect();
  rect.adjust(margin(), margin(), -margin(), -margin());
  const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
  if (const int indent = textIndent(true); indent > 0) {
    if (align & Qt::AlignLeft) rect.setLeft(rect.left() + indent);
    if (align & Qt::AlignRight) rect.setRight(rect.right() - indent);
    if (align & Qt::AlignTop) rect.setTop(rect.top() + indent);
    if (align & Qt::AlignBottom) rect.setBottom(rect.bottom() - indent);
  }
  QStyleOption option;
  option.initFrom(this);
  painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
  lines->paint(painter, rect, static_cast<int>(align) | Qt::TextWordWrap);
}

}  // namespace driftlog::ui
