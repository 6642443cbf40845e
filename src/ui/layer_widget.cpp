#include "ui/layer_widget.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace driftlog::ui {

LayerWidget::LayerWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_StyledBackground, true);
}

void LayerWidget::setOpaqueBackground(bool opaque) {
  setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void LayerWidget::paintEvent(QPaintEvent* /*event*/) {
  // Qt paints the styled background of a widget that is not opaque before this.
  if (!testAttribute(Qt::WA_OpaquePaintEvent)) return;
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

}  // namespace driftlog::ui
