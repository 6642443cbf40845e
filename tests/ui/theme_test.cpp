// The home screen drawn by ThemeStyle looks as the style sheet draws it, so the sheet and
// the style cannot drift apart; every other panel's layer gets the sheet.

#include "ui/theme.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include "app/shell.h"
#include "engine/content.h"
#include "support/harness.h"
#include "ui/main_window.h"
#include "ui/scene_view.h"

namespace driftlog::ui {
namespace {

QString themeSheet() {
  const std::optional<std::string_view> file = engine::contentFile("theme.qss");
  return file ? QString::fromUtf8(file->data(), static_cast<qsizetype>(file->size())) : QString();
}

// The share of pixels that differ by more than `shade` in a colour channel.
double differing(const QImage& a, const QImage& b, int shade) {
  if (a.size() != b.size()) return 1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  qint64 count = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row);
      const QRgb q = y.pixel(col, row);
      const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
      count += d > shade ? 1 : 0;
    }
  }
  return static_cast<double>(count) / (static_cast<double>(x.width()) * x.height());
}

class ThemeTest : public QObject {
  Q_OBJECT

 private:
  struct Screen {
    MainWindow window;
    SceneView view;

    Screen(testing::Harness& h, std::function<bool(const engine::Element&)> needsSheet)
        : view(h.scene(), h.gm().router(), &window) {
      view.setSheet(Theme::sheet(), std::move(needsSheet));
      window.setView(&view);
      view.build();
      window.show();
      view.refresh();
      QCoreApplication::processEvents();
    }
  };

 private slots:
  void initTestCase() { Theme::install(); }

  void theHomeScreenLooksAsTheSheetDrawsIt() {
    testing::Harness h;
    h.dir().write("info.data", "True\nAnn\nA character with a name that takes two lines\n");
    h.dir().write("infoDrone.data", "True\nSpark\n");
    h.dir().write("homeRows.txt", "Ann\tVesk · Soldier · Level 3\n");
    h.start();
    QVERIFY(!Theme::sheet().isEmpty());
    Screen drawn(h, &Theme::needsSheet);
    Screen sheeted(h, [](const engine::Element&) { return true; });
    const QImage expected = sheeted.window.grab().toImage();
    // The corners of buttons are smoothed a little differently; everything else matches.
    QVERIFY(differing(drawn.window.grab().toImage(), expected, 16) < 0.01);
    // Texts have no corners: each one's font, colour and place are exactly the sheet's.
    QWidget* home = drawn.view.widgetFor(*h.scene().panel("canvasInicio"));
    QWidget* sheetHome = sheeted.view.widgetFor(*h.scene().panel("canvasInicio"));
    const QList<QLabel*> labels = home->findChildren<QLabel*>();
    QVERIFY(labels.size() > 5);
    for (QLabel* label : labels) {
      if (!label->isVisible()) continue;
      auto* twin = sheetHome->findChild<QLabel*>(label->objectName());
      QVERIFY(twin != nullptr);
      QCOMPARE(label->geometry(), twin->geometry());
      QCOMPARE(differing(label->grab().toImage(), twin->grab().toImage(), 0), 0.0);
    }

    // A list longer than the window, with its scroll bar.
    for (int i = 0; i < 12; ++i) {
      h.gm().shell().addHomeRow(SheetKind::Drone, "Drone " + std::to_string(i));
    }
    for (Screen* screen : {&drawn, &sheeted}) screen->view.refresh();
    QCoreApplication::processEvents();
    QVERIFY(differing(drawn.window.grab().toImage(), sheeted.window.grab().toImage(), 16) < 0.01);
  }

  // Every panel but the home screen is drawn with the one copy of the sheet, whose holder
  // shows only while one of them is shown, so the home screen under it takes its taps.
  // A button's caption drawn from kept lines looks as the base style draws it: captions of
  // one and two lines, with spaces at their ends, in other scripts, in the button fonts, in
  // boxes that fit them, are wider or cut them, enabled or not.
  void captionsLookAsTheBaseStyleDrawsThem() {
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(style != nullptr);
    QWidget window;
    QPushButton button(&window);
    QFont bold;
    bold.setWeight(QFont::DemiBold);
    QFont small;
    small.setPixelSize(13);
    const QString captions[] = {"Open",
                                "Delete",
                                "Edit resistances and\ndamage reduction",
                                " Open ",
                                QString::fromUtf8("Ünïcödé · Level 20"),
                                QString::fromUtf8("星の旅人 🚀 Drift")};
    for (const QFont& font : {QFont(), bold, small}) {
      for (const QString& caption : captions) {
        for (const QSize size : {QSize(96, 42), QSize(30, 42), QSize(320, 12)}) {
          for (const bool enabled : {true, false}) {
            const Qt::LayoutDirection direction =
                enabled ? Qt::LeftToRight : Qt::LayoutDirectionAuto;
            QStyleOptionButton option;
            option.initFrom(&button);
            option.text = caption;
            option.rect = QRect(QPoint(4, 3), size);
            option.palette.setColor(QPalette::Active, QPalette::ButtonText,
                                    QColor(0xff, 0x8f, 0xa3));
            option.palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                                    QColor(0x5d, 0x6d, 0x88));
            if (!enabled) {
              option.state &= ~QStyle::State_Enabled;
              option.palette.setCurrentColorGroup(QPalette::Disabled);
            }
            auto draw = [&](const QStyle* by) {
              QImage image(size + QSize(8, 6), QImage::Format_ARGB32_Premultiplied);
              image.fill(QColor(0x15, 0x22, 0x3b));
              QPainter painter(&image);
              painter.setFont(font);
              painter.setLayoutDirection(direction);
              by->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, &button);
              return image;
            };
            if (draw(style) != draw(style->baseStyle())) {
              QFAIL(qPrintable(QString("\"%1\" in %2x%3 is drawn otherwise")
                                   .arg(caption)
                                   .arg(size.width())
                                   .arg(size.height())));
            }
          }
        }
      }
    }
  }

  void theOtherPanelsShareOneSheet() {
    testing::Harness h;
    h.start();
    Screen screen(h, &Theme::needsSheet);
    QWidget* home = screen.view.widgetFor(*h.scene().panel("canvasInicio"));
    QCOMPARE(home->parentWidget(), &screen.window);
    QCOMPARE(home->style(), QApplication::style());

    h.send("abrirSeleccionarCrear");
    h.send("mostrarMensaje", std::string("Hello"));
    screen.view.refresh();
    QWidget* chooser = screen.view.widgetFor(*h.scene().panel("canvasSeleccionarCrear"));
    QWidget* message = screen.view.widgetFor(*h.scene().panel("canvasMensaje"));
    QVERIFY(chooser != nullptr && message != nullptr);
    QWidget* holder = chooser->parentWidget();
    QCOMPARE(message->parentWidget(), holder);
    QCOMPARE(holder->styleSheet(), themeSheet());
    QVERIFY(chooser->isVisible() && message->isVisible());
    // The style fills the home screen's whole layer, so nothing is painted under it; the
    // sheet's pop-ups dim what is under them, so theirs is painted first.
    QVERIFY(home->testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(!chooser->testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(!message->testAttribute(Qt::WA_OpaquePaintEvent));
    // Both looks draw their texts unhinted, whatever size and weight a role gives them.
    for (QWidget* panel : {home, chooser, message}) {
      const QList<QWidget*> texts = panel->findChildren<QWidget*>();
      QVERIFY(!texts.isEmpty());
      for (QWidget* text : texts) {
        QCOMPARE(text->font().hintingPreference(), QFont::PreferNoHinting);
      }
    }

    h.send("cerrarMensaje");
    screen.view.refresh();
    QVERIFY(holder->isVisible());
    // The sheet's rgba(3, 7, 16, 190) over the home screen's #0b1426.
    const QColor corner = screen.window.grab().toImage().pixelColor(2, 2);
    for (auto [got, want] :
         {std::pair{corner.red(), 5}, {corner.green(), 10}, {corner.blue(), 22}}) {
      QVERIFY(std::abs(got - want) <= 1);
    }
    h.send("cerrarSeleccionarCrear");
    screen.view.refresh();
    QVERIFY(!holder->isVisible());
    const QPoint create = screen.window.rect().center();
    QVERIFY(home->isAncestorOf(screen.window.childAt(create)));
  }
};

}  // namespace
}  // namespace driftlog::ui

QTEST_MAIN(driftlog::ui::ThemeTest)
#include "theme_test.moc"
