// Every screen of the gallery story fits a phone of the most common width: no button or
// label needs more room than it was given, none is cut by the window's edge or runs under
// a page's scroll bar, and each wrapped text gets every line it needs.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <sstream>

#include "support/harness.h"
#include "ui/main_window.h"
#include "ui/scene_view.h"
#include "ui/script_runner.h"
#include "ui/theme.h"
#include "ui/wrapping_button.h"

namespace driftlog::ui {
namespace {

// What of `w`, drawn in the window, is not whole: its text or its place.
QString unfit(QWidget& w, const QWidget& window) {
  // Cut by the edge of a widget it sits in (the window, a page's viewport beside its
  // scroll bar, a card); only sideways: a page scrolls up and down.
  // Told once, for the outermost widget that is cut.
  auto sideways = [&window](const QWidget& widget) {
    const QRect at(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    return std::pair(at.left(), at.right());
  };
  const auto own = sideways(w);
  for (const QWidget* up = w.parentWidget(); up != nullptr; up = up->parentWidget()) {
    const auto room = sideways(*up);
    if (own.first < room.first || own.second > room.second) {
      if (w.parentWidget() != up) {
        const auto parent = sideways(*w.parentWidget());
        if (parent.first < room.first || parent.second > room.second) return {};
      }
      return QString("runs from x %1 to %2, past %3 (x %4 to %5)")
          .arg(own.first)
          .arg(own.second)
          .arg(up->objectName().isEmpty() ? up->metaObject()->className() : up->objectName())
          .arg(room.first)
          .arg(room.second);
    }
    if (up == &window) break;
  }
  if (auto* button = qobject_cast<QPushButton*>(&w)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect inside =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    auto* wrapping = dynamic_cast<WrappingButton*>(button);
    const QStringList lines = (wrapping ? wrapping->shownText() : button->text()).split('\n');
    int widest = 0;
    for (const QString& line : lines)
      widest = std::max(widest, button->fontMetrics().horizontalAdvance(line));
    const int tall = static_cast<int>(lines.size()) * button->fontMetrics().height();
    if (widest > inside.width() || tall > inside.height()) {
      return QString("needs %1 x %2 px for its text, has %3 x %4")
          .arg(widest)
          .arg(tall)
          .arg(inside.width())
          .arg(inside.height());
    }
  } else if (auto* line = qobject_cast<QLineEdit*>(&w)) {
    // An empty number field's placeholder names it (Ranks, Misc, Armor); other fields have
    // a caption, and their placeholder is an example that may be cut short.
    if (line->property("role") != "num" || !line->text().isEmpty() ||
        line->placeholderText().isEmpty()) {
      return {};
    }
    QStyleOptionFrame option;
    option.initFrom(line);
    option.lineWidth = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line);
    // Qt keeps 2 px clear on either side of a line edit's text.
    const int room =
        line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line).width() - 4;
    const int wide = line->fontMetrics().horizontalAdvance(line->placeholderText());
    if (wide > room) return QString("needs %1 px for its placeholder, has %2").arg(wide).arg(room);
  } else if (auto* box = qobject_cast<QCheckBox*>(&w)) {
    if (box->sizeHint().width() > box->width()) {
      return QString("needs %1 px, has %2").arg(box->sizeHint().width()).arg(box->width());
    }
  } else if (auto* label = qobject_cast<QLabel*>(&w)) {
    if (label->text().isEmpty()) return {};
    const QSize least = label->minimumSizeHint();
    const int tall = label->wordWrap() ? label->heightForWidth(label->width()) : least.height();
    const int wide = label->wordWrap() ? least.width() : label->sizeHint().width();
    if (wide > label->width() || tall > label->height()) {
      return QString("needs %1 x %2 px for its text, has %3 x %4")
          .arg(wide)
          .arg(tall)
          .arg(label->width())
          .arg(label->height());
    }
  }
  return {};
}

// Every control and text shown in the window that is not whole, one line each.
QStringList unfitIn(QWidget& window) {
  QStringList found;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    const QString why = unfit(*w, window);
    if (why.isEmpty()) continue;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
    if (auto* button = qobject_cast<QPushButton*>(w)) text = button->text();
    if (auto* line = qobject_cast<QLineEdit*>(w)) text = line->placeholderText();
    found << QString("%1 \"%2\" %3").arg(w->objectName(), text.replace('\n', ' ').left(40), why);
  }
  return found;
}

// The most common phone width, and a height of its screen less the system's bars.
constexpr QSize kPhone(360, 760);

class NarrowWindowViewTest : public QObject {
  Q_OBJECT

 private:
  // The real view with the app's look over the controller, seeded with the gallery's data
  // and, when given, one more character sheet of that name.
  struct App {
    testing::Harness h;
    MainWindow window;
    std::unique_ptr<SceneView> view;
    std::ostringstream log;
    std::unique_ptr<ScriptRunner> runner;
    QTemporaryDir scripts;

    explicit App(const std::string& another = {}) {
      for (const auto& file : std::filesystem::directory_iterator(DRIFTLOG_GALLERY_DATA)) {
        std::filesystem::copy(file.path(), h.dir() / file.path().filename().string());
      }
      if (!another.empty()) {
        h.dir().write("info.data", h.dir().read("info.data") + another + "\n");
        h.dir().write(another + ".data", "");
      }
      h.start();
      view = std::make_unique<SceneView>(h.scene(), h.gm().router(), &window);
      view->setSheet(Theme::sheet(), &Theme::needsSheet);
      window.setView(view.get());
      view->build();
      window.show();
      view->refresh();
      runner = std::make_unique<ScriptRunner>(
          h.gm(), *view, h.random(), &window, [] { return false; },
          [this]() -> std::ostream& { return log; }, [this]() -> std::ostream& { return log; });
      run(QString("size %1 %2\n").arg(kPhone.width()).arg(kPhone.height()).toUtf8());
    }
    // Runs script lines as script mode does; false when one did not hold.
    bool run(const QByteArray& lines) {
      QFile file(scripts.filePath("steps.drift"));
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
      file.write(lines);
      file.close();
      return runner->run(file.fileName()) == 0;
    }
    // Lets the controller's timers run out and the layout settle, as in the running app.
    void settle() {
      h.clock().advance(1);
      view->refresh();
      for (int pass = 0; pass < 6; ++pass) QCoreApplication::processEvents();
    }
  };

 private slots:
  void initTestCase() { Theme::install(); }

  void everyScreenOfTheGalleryFitsAPhone() {
    // The gallery's phone half, checked at every screen where it takes a picture.
    QFile gallery(DRIFTLOG_GALLERY_SCRIPT);
    QVERIFY(gallery.open(QIODevice::ReadOnly));
    App app;
    QStringList unfitScreens;
    QByteArray steps;
    int screens = 0;
    for (const QByteArray& line : gallery.readAll().split('\n')) {
      if (line.startsWith("size ")) {
        if (screens > 0) break;
        continue;
      }
      // The controller's timers run on the test's clock, not on the event loop's.
      if (!line.startsWith("shot ") && !line.startsWith("wait ")) {
        steps += line + "\n";
        continue;
      }
      QVERIFY2(app.run(steps), app.log.str().c_str());
      steps.clear();
      app.settle();
      if (!line.startsWith("shot ")) continue;
      ++screens;
      if (const QStringList unfit = unfitIn(app.window); !unfit.isEmpty()) {
        unfitScreens << line.mid(5).trimmed() + ":\n  " + unfit.join("\n  ");
      }
    }
    QVERIFY(screens >= 60);
    // The whole list: a failure's own message is cut short.
    for (const QString& screen : unfitScreens) qWarning("%s", qPrintable(screen));
    QVERIFY2(unfitScreens.isEmpty(), "screens with texts or controls that do not fit");
  }

  void aLongSheetNameTakesEveryLineItNeedsAboveThePages() {
    const std::string name =
        "Zhaneel Ixtarrowin of the Ninth Shard-Cluster Expedition beyond the Vast";
    App app(name);
    QVERIFY2(app.run(QByteArray("press abrirFicha \"") + name.c_str() + "\"\n"),
             app.log.str().c_str());
    app.settle();
    QLabel* shown = qobject_cast<QLabel*>(
        app.view->widgetFor(*app.h.scene().fields("canvasResumen").labels.at(0).element));
    QVERIFY(shown != nullptr && shown->isVisible());
    // Before, the summary's meters made it wider than the window, and the name was measured
    // at that width: a line short, cut at the top and the bottom.
    QVERIFY(shown->height() >= 5 * shown->fontMetrics().height());
    const QStringList unfit = unfitIn(app.window);
    QVERIFY2(unfit.isEmpty(), qPrintable(unfit.join("\n")));
  }
};

}  // namespace
}  // namespace driftlog::ui

QTEST_MAIN(driftlog::ui::NarrowWindowViewTest)
#include "narrow_window_view_test.moc"
