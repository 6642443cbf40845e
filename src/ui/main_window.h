#pragma once
// The one window of the app: phone-shaped, portrait, resizable, holding the layers that
// the scene view draws.

#include <QWidget>

namespace driftlog::ui {

class SceneView;

class MainWindow : public QWidget {
 public:
  static constexpr int kDefaultWidth = 430;
  static constexpr int kDefaultHeight = 900;

  MainWindow();
  void setView(SceneView* view) { view_ = view; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  SceneView* view_ = nullptr;
};

}  // namespace driftlog::ui
