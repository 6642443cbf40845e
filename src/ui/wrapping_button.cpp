#include "ui/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <vector>

namespace driftlog::ui {

WrappingButton::WrappingButton(QWidget* parent) : QPushButton(parent) {
  // Its minimum, not its one-line size, is the least a layout may give it.
  setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

const WrappingButton::Measures& WrappingButton::measures() const {
  const QString whole = text();
  const int dpi = logicalDpiY();
  auto same = [&](const Measures& m) {
    return m.text == whole && m.font == font() && m.dpi == dpi;
  };
  if (measures_ && same(*measures_)) return *measures_;
  // A screen's buttons share a few captions ("Open" and "Delete" in every home row): each
  // caption is measured once in each font.
  constexpr std::size_t kShared = 32;
  thread_local std::vector<Measures> shared;
  for (const Measures& m : shared) {
    if (same(m)) {
      measures_ = m;
      return *measures_;
    }
  }
  const QFontMetrics metrics = fontMetrics();
  Measures m;
  m.text = whole;
  m.font = font();
  m.dpi = dpi;
  for (const QString& line : whole.split('\n')) {
    m.whole = std::max(m.whole, metrics.horizontalAdvance(line));
  }
  m.twoLines = whole;
  m.widest = m.whole;
  if (!whole.contains('\n')) {
    for (qsizetype at = whole.indexOf(' '); at > 0; at = whole.indexOf(' ', at + 1)) {
      const int width = std::max(metrics.horizontalAdvance(whole.left(at)),
                                 metrics.horizontalAdvance(whole.mid(at + 1)));
      if (width < m.widest) {
        m.widest = width;
        m.twoLines = whole.left(at) + '\n' + whole.mid(at + 1);
      }
    }
  }
  if (shared.size() == kShared) shared.erase(shared.begin());
  shared.push_back(m);
  measures_ = std::move(m);
  return *measures_;
}

int WrappingButton::textRoom() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
}

QString WrappingButton::shownText() const {
  const Measures& m = measures();
  if (m.text.contains('\n') || m.whole <= textRoom()) return m.text;
  return m.twoLines;
}

QSize WrappingButton::minimumSizeHint() const {
  const QSize oneLine = QPushButton::minimumSizeHint();
  const Measures& m = measures();
  return {oneLine.width() - m.whole + m.widest, oneLine.height()};
}

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text = shownText();
  painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace driftlog::ui
