#pragma once
// A word-wrapped label that keeps its measures until what they depend on changes. Layouts
// ask a label for its height at a width over and over (for the height and again for the
// minimum, in every pass, at the widths with and without a scroll bar), and QLabel lays
// its text out anew for each answer: with a screenful of home rows that was most of
// start-up. A plain text is shaped once (TextLines, shared with the labels that show the
// same words in the same font) and measured and painted from that, as QLabel would
// measure and paint it.

#include <QLabel>
#include <memory>
#include <optional>
#include <vector>

#include "ui/text_lines.h"

namespace driftlog::ui {

class WrappedLabel : public QLabel {
 public:
  explicit WrappedLabel(QWidget* parent);

  // A label that may be narrower than its longest word, which then overflows and is cut:
  // for names in rows, where the buttons beside them must stay in the window.
  void setNarrowerThanWords(bool narrower) { narrower_ = narrower; }

  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Everything QLabel's layout of a text reads.
  struct Inputs {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QFont font;
    int dpi = 0;
    QMargins margins;
    int margin = 0;
    int indent = 0;
    int frame = 0;
    Qt::Alignment alignment;
    bool wordWrap = false;
    bool operator==(const Inputs&) const = default;
  };
  // QLabel's size hints, taken together as it takes them.
  struct Hints {
    QSize hint;
    QSize minimum;
    QSizePolicy policy;
  };
  // Forgets the measures taken with other inputs.
  void follow() const;
  // The height at `width` when measures already taken fix it.
  std::optional<int> knownHeight(int width) const;
  const Hints& hints() const;

  // The shaped text, when this label shows it as TextLines can: plain, wrapped, left to
  // right, not selectable, with no shortcut.
  TextLines* shaped() const;
  // QLabel's size of the shaped text at `width` (below zero: the width it picks itself).
  QSize sizeFor(TextLines& lines, int width) const;
  // The indent QLabel gives the text; `painting`: as it paints, which halves the frame's.
  int textIndent(bool painting) const;

  bool narrower_ = false;
  mutable Inputs inputs_;
  // Heights read the minimum and maximum size too; QLabel's hints keep what they were
  // given when taken, until the text or its look changes.
  mutable QSize minimum_;
  mutable QSize maximum_;
  mutable std::optional<Hints> hints_;
  mutable std::shared_ptr<TextLines> lines_;
  // Heights measured, by width: the latest few, so a window dragged wider and narrower
  // keeps no long list.
  static constexpr std::size_t kKeptHeights = 16;
  mutable std::vector<QSize> heights_;
};

}  // namespace driftlog::ui
