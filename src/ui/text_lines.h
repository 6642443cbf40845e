#pragma once
// A plain text shaped once and broken into lines at any width, as QPainter::drawText and
// QFontMetrics::boundingRect break and place it for a word-wrapped label (and draw it
// unwrapped, for a button's caption). Those shape the whole text again on every call
// (harfbuzz); a label asked for its height at many widths paid that each time, and a
// caption at every paint. Only left-to-right texts in a font without underline, overline or
// strike-out are kept here (handles()); a label shows any other as QLabel does.

#include <QFont>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <limits>
#include <memory>

class QPainter;
class QPaintDevice;
class QRect;

namespace driftlog::ui {

class TextLines {
 public:
  // `font` as the label's widget holds it, for `device` (the label) so glyphs are measured
  // at its resolution. QLabel expands tabs in left-aligned text and shows others as spaces.
  TextLines(const QString& text, const QFont& font, const QPaintDevice* device, bool expandTabs);
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;

  static bool handles(const QString& text, const QFont& font);
  // The text shaped for `device`'s resolution, shared by everything showing the same words
  // in the same font as long as one of them holds it: many home rows show the same kind of
  // sheet, or the same summary.
  static std::shared_ptr<TextLines> shared(const QString& text, const QFont& font,
                                           const QPaintDevice* device, bool expandTabs);

  // QFontMetrics::boundingRect(0, 0, width, 2000, flags, text).size() for word-wrapped
  // flags (their alignment moves the box, not its size).
  QSize boundingSize(int width);
  // QPainter::drawText(rect, flags, text) for `flags` of alignment, and Qt::TextWordWrap or
  // not, with the painter's pen and clip.
  void paint(QPainter& painter, const QRect& rect, int flags);

 private:
  struct Extent {
    qreal width = 0;
    qreal height = 0;
  };
  // Breaks the text into lines `width` wide, placed one under another on whole pixels;
  // stops after the line that reaches `stopAt`, as drawing does below its rectangle. A
  // width at least one whose lines broke only where the text does gives those same lines
  // again, so they are not made again (and not at all unless `drawn`).
  Extent layOut(qreal width, qreal stopAt, bool drawn);
  // Whether the lines held are the whole text, broken only at its line separators.
  bool breaksOnlyAtSeparators() const;

  QTextLayout layout_;
  qreal leading_ = 0;
  // The least width whose lines broke only at line separators, and their extent.
  qreal unbrokenFrom_ = std::numeric_limits<qreal>::infinity();
  Extent unbroken_;
  // Whether the lines held are those.
  bool holdsUnbroken_ = false;
};

}  // namespace driftlog::ui
