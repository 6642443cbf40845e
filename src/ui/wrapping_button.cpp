#include "ui/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace driftlog::ui {

WrappingButton::WrappingButton(QWidget* parent) : QPushButton(parent) {
  // Its minimum, not its one-line size, is the least a layout may give it.
  setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

QString WrappingButton::twoLines() const {
  const QString whole = text();
  if (whole.contains('\n')) return whole;
  const QFontMetrics metrics = fontMetrics();
  QString best = whole;
  int bestWidth = metrics.horizontalAdvance(whole);
  for (qsizetype at = whole.indexOf(' '); at > 0; at = whole.indexOf(' ', at + 1)) {
    const int width = std::max(metrics.horizontalAdvance(whole.left(at)),
                               metrics.horizontalAdvance(whole.mid(at + 1)));
    if (width < bestWidth) {
      bestWidth = width;
      best = whole.left(at) + '\n' + whole.mid(at + 1);
    }
  }
  return best;
}

int WrappingButton::textRoom() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
}

QString WrappingButton::shownText() const {
  if (text().contains('\n') || fontMetrics().horizontalAdvance(text()) <= textRoom()) {
    return text();
  }
  return twoLines();
}

QSize WrappingButton::minimumSizeHint() const {
  const QSize oneLine = QPushButton::minimumSizeHint();
  const QFontMetrics metrics = fontMetrics();
  int widest = 0;
  for (const QString& line : twoLines().split('\n')) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  int whole = 0;
  for (const QString& line : text().split('\n')) {
    whole = std::max(whole, metrics.horizontalAdvance(line));
  }
  return {oneLine.width() - whole + widest, oneLine.height()};
}

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text = shownText();
  painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace driftlog::ui
