#include "ui/main_window.h"

#include "ui/scene_view.h"

namespace driftlog::ui {

MainWindow::MainWindow() {
  setObjectName("window");
  setWindowTitle("Driftlog");
  setAttribute(Qt::WA_StyledBackground, true);
  setMinimumSize(320, 480);
  resize(kDefaultWidth, kDefaultHeight);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (view_ != nullptr) view_->fitLayers();
}

}  // namespace driftlog::ui
