// The yardstick for start-up: a bare Qt Widgets window built like driftlog, shown once,
// then closed as soon as the event loop runs.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(430, 900);
  window.show();
  QTimer::singleShot(0, &app, &QApplication::quit);
  return QApplication::exec();
}
