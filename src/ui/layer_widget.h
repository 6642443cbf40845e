#pragma once
// A layer of the window: each top-level panel's widget, as large as the window. A style that
// fills a layer with an opaque background says so, and the layer then paints that background
// itself: Qt paints nothing under an opaque widget, so the window's own background is not
// filled first only to be covered.

#include <QWidget>

namespace driftlog::ui {

class LayerWidget : public QWidget {
 public:
  explicit LayerWidget(QWidget* parent);

  void setOpaqueBackground(bool opaque);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace driftlog::ui
