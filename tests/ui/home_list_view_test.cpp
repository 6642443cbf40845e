// The home rows show every name and summary in full on windows of any width: each label
// gets at least the height its text needs at the width it was given, after the window is
// resized and after a summary grows, also while a sheet hides the home screen. In the app's
// style, every home label paints exactly as a QLabel with its look and text would in its place.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "engine/scene.h"
#include "ui/theme.h"
#include "view_fixture.h"

namespace driftlog::ui {
namespace {

const char* const kLongName = "Zhaneel Ixtarrowin of the Ninth Shard-Cluster Expedition";

// The height a fresh label with the same text and look needs at `label`'s width.
int neededHeight(const QLabel& label) {
  QLabel fresh;
  fresh.setFont(label.font());
  fresh.setWordWrap(label.wordWrap());
  fresh.setTextFormat(label.textFormat());
  fresh.setContentsMargins(label.contentsMargins());
  fresh.setMargin(label.margin());
  fresh.setIndent(label.indent());
  fresh.setText(label.text());
  return fresh.heightForWidth(label.width());
}

// Every shown wrapped label of the home screen against a QLabel given its look, its text
// and its size; the first that paints otherwise fails.
void expectPaintedAsQLabels(SceneView& view, engine::Scene& scene, int atLeast) {
  QWidget* home = view.widgetFor(*scene.panel("canvasInicio"));
  int compared = 0;
  for (QLabel* label : home->findChildren<QLabel*>()) {
    if (!label->isVisible() || !label->wordWrap()) continue;
    QWidget holder;
    QLabel fresh(&holder);
    fresh.setProperty("role", label->property("role"));
    fresh.setProperty("empty", label->property("empty"));
    fresh.ensurePolished();
    fresh.setFont(label->font());
    fresh.setPalette(label->palette());
    fresh.setContentsMargins(label->contentsMargins());
    fresh.setMargin(label->margin());
    fresh.setIndent(label->indent());
    fresh.setAlignment(label->alignment());
    fresh.setWordWrap(true);
    fresh.setTextFormat(label->textFormat());
    fresh.setText(label->text());
    fresh.resize(label->size());
    ++compared;
    QVERIFY2(label->grab().toImage() == fresh.grab().toImage(),
             qPrintable(QString("\"%1\" at %2x%3 is painted otherwise")
                            .arg(label->text())
                            .arg(label->width())
                            .arg(label->height())));
  }
  QVERIFY(compared >= atLeast);
}

// The app's own style while a case runs; the others keep the default one.
struct AppStyle {
  QString before = QApplication::style()->name();
  AppStyle() { Theme::install(); }
  ~AppStyle() { QApplication::setStyle(before); }
};

class HomeListViewTest : public QObject {
  Q_OBJECT

 private:
  struct Fixture : ViewFixture {
    Fixture() {
      h.dir().write("info.data", std::string("True\n") + kLongName + "\nAnn\n");
      h.dir().write("infoDrone.data",
                    "True\nSkitter the Ever-Watchful Combat Drone of House Vantari\n");
      h.dir().write("homeRows.txt", std::string(kLongName) +
                                        "\tAndroid · Mechanic 2 / Technomancer 4 / Soldier 3 · "
                                        "Level 9\nAnn\tHuman · Soldier · Level 3\n");
      open();
    }
    void resize(QSize size) {
      window.resize(size);
      view->fitLayers();
      settle();
    }
    // A size change climbs one widget level per pass of the event loop.
    static void settle() {
      for (int pass = 0; pass < 6; ++pass) QCoreApplication::processEvents();
    }
    void expectWholeTexts() {
      QWidget* home = view->widgetFor(*h.scene().panel("canvasInicio"));
      int checked = 0;
      for (QLabel* label : home->findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->wordWrap()) continue;
        ++checked;
        const int needed = neededHeight(*label);
        QVERIFY2(label->height() >= needed, qPrintable(QString("\"%1\" is %2 px tall at width %3, "
                                                               "its text needs %4")
                                                           .arg(label->text())
                                                           .arg(label->height())
                                                           .arg(label->width())
                                                           .arg(needed)));
      }
      QVERIFY(checked >= 6);
    }
  };

 private slots:
  void namesAndSummariesShowInFullAtEveryWidth() {
    Fixture f;
    f.settle();
    f.expectWholeTexts();
    for (QSize size : {QSize(320, 600), QSize(1200, 900), QSize(360, 800), QSize(430, 900)}) {
      f.resize(size);
      f.expectWholeTexts();
      if (QTest::currentTestFailed()) qWarning("at %dx%d", size.width(), size.height());
    }
  }

  void aSummaryThatGrowsGetsItsLines() {
    Fixture f;
    f.resize(QSize(320, 700));
    engine::Element* ann = f.h.scene().findRow(*f.h.scene().listParent("padrePersonaje"), "Ann");
    QVERIFY(ann != nullptr);
    engine::collectFields(*ann).labels[1].setText(
        "Character · Lashunta · Envoy 5 / Solarian 4 / Witchwarper 2 · Level 11");
    f.view->refresh();
    f.settle();
    f.expectWholeTexts();
  }

  void aSummaryThatGrewWhileASheetWasOpenGetsItsLines() {
    // A level gained on the sheet changes the row's summary while the home screen is hidden.
    AppStyle style;
    Fixture f;
    f.resize(QSize(430, 900));
    engine::Element* ann = f.h.scene().findRow(*f.h.scene().listParent("padrePersonaje"), "Ann");
    QVERIFY(ann != nullptr);
    const engine::LabelRef summary = engine::collectFields(*ann).labels[1];
    // Two lines before the sheet opens, more after, at the same width.
    summary.setText("Character · Vesk · Soldier · Level 2");
    f.view->refresh();
    f.settle();
    engine::Element* home = f.h.scene().panel("canvasInicio");
    home->setVisible(false);
    summary.setText("Character · Vesk · Soldier 2 / Operative 3 / Mystic 4 · Level 9");
    f.view->refresh();
    f.settle();
    home->setVisible(true);
    f.view->refresh();
    f.settle();
    f.expectWholeTexts();
  }

  void labelsPaintAsQLabelsAtEveryWidth() {
    // In the app's own style, with its label looks; the other cases keep the default one.
    AppStyle style;
    Fixture f;
    struct Empty : ViewFixture {
      Empty() { open(); }
    } empty;
    for (QSize size : {QSize(430, 900), QSize(320, 600), QSize(1200, 900), QSize(360, 800)}) {
      f.resize(size);
      expectPaintedAsQLabels(*f.view, f.h.scene(), 6);
      empty.window.resize(size);
      empty.view->fitLayers();
      Fixture::settle();
      // The banner, the section heading and the hint that there are no sheets yet.
      expectPaintedAsQLabels(*empty.view, empty.h.scene(), 4);
      if (QTest::currentTestFailed()) qWarning("at %dx%d", size.width(), size.height());
    }
  }

  void aNameOfOneLongWordLeavesEveryRowsButtonsInTheWindow() {
    // Before, the name's column was as wide as its longest word: Open and Delete of every
    // row were pushed out of the window.
    const std::string name = "Supercalifragilisticexpialidociousnessxyzzy";
    struct Long : ViewFixture {
      explicit Long(const std::string& name) {
        h.dir().write("info.data", "True\n" + name + "\nAnn\n");
        h.dir().write("infoShip.data", "True\nSunrise Maiden of the Outer Rim Trade Lanes\n");
        open();
      }
    } f(name);
    for (QSize size : {QSize(430, 900), QSize(360, 800), QSize(320, 600)}) {
      f.window.resize(size);
      f.view->fitLayers();
      Fixture::settle();
      QWidget* home = f.view->widgetFor(*f.h.scene().panel("canvasInicio"));
      int buttons = 0;
      for (QPushButton* button : home->findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        ++buttons;
        const QRect at(button->mapTo(&f.window, QPoint(0, 0)), button->size());
        QVERIFY2(at.right() < size.width(),
                 qPrintable(QString("\"%1\" ends at x %2 in a window %3 px wide")
                                .arg(button->text())
                                .arg(at.right())
                                .arg(size.width())));
      }
      QVERIFY(buttons >= 6);
      bool shown = false;
      for (QLabel* label : home->findChildren<QLabel*>()) {
        QString text = label->text();
        text.remove(QChar(0x200B));
        if (text == QString::fromStdString(name)) shown = label->isVisible();
      }
      QVERIFY2(shown, "the whole name is shown");
    }
  }
};

}  // namespace
}  // namespace driftlog::ui

QTEST_MAIN(driftlog::ui::HomeListViewTest)
#include "home_list_view_test.moc"
