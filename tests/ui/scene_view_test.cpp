// The widgets follow the scene, a real tap or edit reaches its handler, and a write by the
// program reaches none.

#include "ui/scene_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "engine/layout_loader.h"
#include "engine/router.h"
#include "engine/scene.h"
#include "ui/label_markup.h"

namespace driftlog::ui {
namespace {

constexpr const char* kLayout = R"({
  "templates": [
    { "template": "item", "tag": "item", "children": [
      { "label": "" },
      { "button": "Use", "onClick": { "relay": "items.use" } },
      { "button": "Drop", "onClick": { "relay": "items.use", "confirm": "Drop {row}?" } }
    ] }
  ],
  "panels": [
    { "panel": "main", "layer": "base", "children": [
      { "label": "", "id": "note" },
      { "input": "", "id": "name", "onEdit": { "call": "edited" } },
      { "toggle": "Ready", "onChange": { "call": "flipped", "arg": 4 } },
      { "dropdown": "", "options": ["", "One", "Two"], "onChange": { "call": "chosen" } },
      { "button": "Go", "id": "go", "onClick": { "call": "pressed", "arg": 7 } },
      { "button": "Tab", "marks": "page", "onClick": { "call": "pressed", "arg": 8 } },
      { "panel": "page", "visible": false, "children": [ { "label": "On the page" } ] },
      { "scroll": [ { "list": "things", "template": "item" } ] },
      { "label": "", "id": "hinted", "placeholder": "Nothing written yet" }
    ] },
    { "panel": "canvasConfirmar", "layer": "confirm", "visible": false, "children": [
      { "label": "" },
      { "button": "No", "onClick": { "ui": "confirm.no" } },
      { "button": "Yes", "onClick": { "ui": "confirm.yes" } }
    ] }
  ]
})";

class SceneViewTest : public QObject {
  Q_OBJECT

 private:
  struct Fixture {
    engine::Scene scene;
    engine::Router router;
    QWidget window;
    std::vector<std::string> calls;
    std::unique_ptr<SceneView> view;

    // `shown`: the window is shown after the first build, as the app shows it.
    explicit Fixture(bool shown = true) {
      router.reg("edited", [this] { calls.push_back("edited"); });
      router.reg("flipped", [this](int x) { calls.push_back("flipped " + std::to_string(x)); });
      router.reg("chosen", [this] { calls.push_back("chosen"); });
      router.reg("pressed", [this](int x) { calls.push_back("pressed " + std::to_string(x)); });
      router.reg("used", [this](const std::string& row) { calls.push_back("used " + row); });
      router.regRelay("items", "use", "used");
      const std::string layout = kLayout;
      engine::Status loaded = engine::loadLayouts(
          scene, {engine::ContentFile{"test.json", layout.data(), layout.size()}}, &router);
      if (!loaded) qFatal("%s", loaded.message().c_str());
      window.resize(430, 900);
      view = std::make_unique<SceneView>(scene, router, &window);
      view->build();
      if (shown) window.show();
    }
    engine::Element& field(engine::FieldKind kind, int index) {
      const engine::FieldLists& lists = scene.fields("main");
      switch (kind) {
        case engine::FieldKind::Input:
          return *lists.inputs.at(index);
        case engine::FieldKind::Toggle:
          return *lists.toggles.at(index);
        case engine::FieldKind::Dropdown:
          return *lists.dropdowns.at(index);
        case engine::FieldKind::Button:
          return *lists.buttons.at(index);
        case engine::FieldKind::Text:
          return *lists.labels.at(index).element;
      }
      return *lists.labels.at(0).element;
    }
    template <typename W>
    W* widget(engine::FieldKind kind, int index) {
      QWidget* w = view->widgetFor(field(kind, index));
      if (auto* direct = qobject_cast<W*>(w)) return direct;
      return w->findChild<W*>();
    }
  };

 private slots:
  void tapsReachTheirHandlers() {
    Fixture f;
    QTest::mouseClick(f.widget<QPushButton>(engine::FieldKind::Button, 0), Qt::LeftButton);
    QCOMPARE(f.calls, std::vector<std::string>{"pressed 7"});

    auto* box = f.widget<QCheckBox>(engine::FieldKind::Toggle, 0);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QVERIFY(f.field(engine::FieldKind::Toggle, 0).checked());
    QCOMPARE(f.calls.back(), std::string("flipped 4"));

    auto* line = f.widget<QLineEdit>(engine::FieldKind::Input, 0);
    line->setFocus();
    QTest::keyClicks(line, "Ann");
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(f.field(engine::FieldKind::Input, 0).text(), std::string("Ann"));
    QCOMPARE(f.calls.back(), std::string("edited"));
  }

  void programWritesFireNoHandler() {
    Fixture f;
    f.field(engine::FieldKind::Input, 0).setText("Bob");
    f.field(engine::FieldKind::Toggle, 0).setChecked(true);
    f.field(engine::FieldKind::Dropdown, 0).setSelected(2);
    f.field(engine::FieldKind::Text, 0).setText("Note");
    f.view->refresh();
    QCoreApplication::processEvents();
    QVERIFY(f.calls.empty());
    QCOMPARE(f.widget<QLineEdit>(engine::FieldKind::Input, 0)->text(), QString("Bob"));
    QVERIFY(f.widget<QCheckBox>(engine::FieldKind::Toggle, 0)->isChecked());
    QCOMPARE(f.widget<QComboBox>(engine::FieldKind::Dropdown, 0)->currentIndex(), 2);
    QCOMPARE(f.widget<QLabel>(engine::FieldKind::Text, 0)->text(), QString("Note"));
  }

  void rowsFollowTheSceneAndRelayTheirName() {
    Fixture f;
    engine::Element& list = *f.scene.listParent("things");
    for (const char* name : {"Zed", "Amy"}) {
      f.scene.createRow(list, name);
    }
    f.view->refresh();
    engine::Element* zed = f.scene.findRow(list, "Zed");
    auto* use = qobject_cast<QPushButton*>(f.view->widgetFor(*f.scene.fields(*zed).buttons[0]));
    QVERIFY(use != nullptr && use->isVisible());
    QTest::mouseClick(use, Qt::LeftButton);
    QCOMPARE(f.calls.back(), std::string("used Zed"));

    f.scene.removeRow(*zed);
    f.view->refresh();
    QCOMPARE(f.scene.rows(list).size(), std::size_t{1});
    engine::Element* amy = f.scene.findRow(list, "Amy");
    QVERIFY(f.view->widgetFor(*amy)->isVisible());
  }

  void hiddenRowsTakeNoPlaceInABatch() {
    Fixture f;
    engine::Element& list = *f.scene.listParent("things");
    for (int i = 0; i < 100; ++i) f.scene.createRow(list, "Row" + std::to_string(i));
    f.view->refresh();
    // A search leaves one row far down the list.
    for (engine::Element* row : f.scene.rows(list)) row->setVisible(row->name() == "Row70");
    engine::Element* match = f.scene.findRow(list, "Row70");
    f.scene.fields(*match).labels[0].setText("Found");
    f.view->refresh();
    QCoreApplication::processEvents();
    QWidget* shown = f.view->widgetFor(*match);
    QVERIFY(shown != nullptr && shown->isVisible());
    QCOMPARE(
        qobject_cast<QLabel*>(f.view->widgetFor(*f.scene.fields(*match).labels[0].element))->text(),
        QString("Found"));
    QVERIFY(f.view->widgetFor(*f.scene.findRow(list, "Row0")) == nullptr);
  }

  // A long list builds the rows that fill the window, the next ones as the player scrolls
  // to the end; a row far down still acts, and removing rows keeps the rest in order.
  void longListsBuildRowsAsThePlayerScrolls() {
    Fixture f;
    engine::Element& list = *f.scene.listParent("things");
    for (int i = 0; i < 200; ++i) f.scene.createRow(list, "Row" + std::to_string(i));
    f.view->refresh();
    QCoreApplication::processEvents();
    auto built = [&] {
      std::size_t count = 0;
      for (engine::Element* row : f.scene.rows(list)) count += f.view->widgetFor(*row) ? 1 : 0;
      return count;
    };
    auto* scroll = qobject_cast<QScrollArea*>(f.view->widgetFor(*list.parent()));
    QVERIFY(scroll != nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    const std::size_t first = built();
    QVERIFY(first > 0 && first < 100);
    QVERIFY(bar->maximum() > 0);

    bar->setValue(bar->maximum() / 2);
    QCOMPARE(built(), first);
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    QVERIFY(built() > first);

    engine::Element* far = f.scene.findRow(list, "Row150");
    QVERIFY(f.view->widgetFor(*far) == nullptr);
    f.view->ensureBuilt(*far);
    QCoreApplication::processEvents();
    auto* use = qobject_cast<QPushButton*>(f.view->widgetFor(*f.scene.fields(*far).buttons[0]));
    QVERIFY(use != nullptr);
    QTest::mouseClick(use, Qt::LeftButton);
    QCOMPARE(f.calls, std::vector<std::string>{"used Row150"});

    f.scene.removeRow(*f.scene.findRow(list, "Row0"));
    f.scene.removeRow(*far);
    f.view->refresh();
    QCoreApplication::processEvents();
    auto* layout = f.view->widgetFor(list)->layout();
    std::vector<QString> shown;
    for (int i = 0; i < layout->count(); ++i) {
      QWidget* w = layout->itemAt(i)->widget();
      if (w != nullptr && w->property("row").toBool() && !w->isHidden()) {
        shown.push_back(w->objectName());
      }
    }
    const std::vector<engine::Element*> rows = f.scene.rows(list);
    QVERIFY(shown.size() == built() && shown.size() < rows.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      QVERIFY(shown[i].endsWith(QString::fromStdString("/" + rows[i]->name())));
    }
  }

  // Only rows with widgets are walked when the widgets follow the model: a row built later,
  // or one that moves up into the built batch, shows what was written to it meanwhile.
  void rowsShowTheirValuesWhetherBuiltBeforeOrAfterTheChange() {
    Fixture f;
    engine::Element& list = *f.scene.listParent("things");
    for (int i = 0; i < 40; ++i) f.scene.createRow(list, "Row" + std::to_string(i));
    f.view->refresh();
    QCoreApplication::processEvents();
    auto label = [&](const std::string& name) {
      const engine::Element& e = *f.scene.fields(*f.scene.findRow(list, name)).labels[0].element;
      auto* w = qobject_cast<QLabel*>(f.view->widgetFor(e));
      return w == nullptr ? QString("no widget") : w->text();
    };
    engine::Element* third = f.scene.findRow(list, "Row2");
    engine::Element* far = f.scene.findRow(list, "Row35");
    QVERIFY(f.view->widgetFor(*third) != nullptr && f.view->widgetFor(*far) == nullptr);
    QCOMPARE(label("Row35"), QString("no widget"));

    f.scene.fields(*third).labels[0].setText("Third");
    f.scene.fields(*third).buttons[1]->setVisible(false);
    f.scene.fields(*far).labels[0].setText("Far");
    for (int i = 0; i < 10; ++i)
      f.scene.fields(*f.scene.rows(list)[10 + i]).labels[0].setText("Next");
    f.view->refresh();
    QCOMPARE(label("Row2"), QString("Third"));
    QVERIFY(f.view->widgetFor(*f.scene.fields(*third).buttons[1])->isHidden());
    QVERIFY(!f.view->widgetFor(*f.scene.fields(*third).buttons[0])->isHidden());

    f.scene.removeRow(*f.scene.findRow(list, "Row0"));
    f.view->refresh();
    QCOMPARE(label("Row10"), QString("Next"));
    f.view->ensureBuilt(*far);
    QCoreApplication::processEvents();
    QCOMPARE(label("Row35"), QString("Far"));
  }

  void confirmationGatesTheAction() {
    Fixture f;
    engine::Element& list = *f.scene.listParent("things");
    f.scene.createRow(list, "Zed");
    f.view->refresh();
    engine::Element& drop = *f.scene.fields(*f.scene.findRow(list, "Zed")).buttons[1];
    f.view->press(drop);
    QVERIFY(f.scene.panel("canvasConfirmar")->shown());
    QCOMPARE(f.scene.fields("canvasConfirmar").labels[0].text(), std::string("Drop Zed?"));
    QVERIFY(f.calls.empty());
    f.view->press(*f.scene.fields("canvasConfirmar").buttons[0]);
    QVERIFY(!f.scene.panel("canvasConfirmar")->shown());
    QVERIFY(f.calls.empty());

    f.view->press(drop);
    f.view->press(*f.scene.fields("canvasConfirmar").buttons[1]);
    QCOMPARE(f.calls, std::vector<std::string>{"used Zed"});
  }

  void labelsShowMarkupAsTypedExceptItalics() {
    Fixture f;
    f.field(engine::FieldKind::Text, 0).setText("<b>bold</b> & <img src=x> <i>Augury</i>");
    f.view->refresh();
    auto* label = f.widget<QLabel>(engine::FieldKind::Text, 0);
    QCOMPARE(label->textFormat(), Qt::RichText);
    QCOMPARE(label->text(),
             QString("&lt;b&gt;bold&lt;/b&gt; &amp; &lt;img src=x&gt; <i>Augury</i>"));
    f.field(engine::FieldKind::Text, 0).setText("<a href=x>link</a>");
    f.view->refresh();
    QCOMPARE(label->textFormat(), Qt::PlainText);
  }

  // A megabyte of notes takes seconds to wrap; the label shows its beginning and says how
  // much more there is, while the field keeps every character.
  void aVeryLongLabelShowsItsBeginningAndSaysHowMuchMore() {
    Fixture f;
    QString words;
    while (words.size() < 3 * kShownLabelChars) words += QStringLiteral("drift star ");
    f.field(engine::FieldKind::Text, 0).setText(words.toStdString());
    f.view->refresh();
    auto* label = f.widget<QLabel>(engine::FieldKind::Text, 0);
    QVERIFY(label->text().size() < kShownLabelChars + 100);
    QVERIFY(words.startsWith(label->text().section(QStringLiteral("…"), 0, 0)));
    QVERIFY(label->text().endsWith(QStringLiteral("more characters; the editor shows them all)")));
    QCOMPARE(f.field(engine::FieldKind::Text, 0).text().size(), std::size_t(words.size()));

    const QString shortText = QStringLiteral("a short note");
    QCOMPARE(shownLabelText(shortText), shortText);
    const QString exact(kShownLabelChars, QLatin1Char('x'));
    QCOMPARE(shownLabelText(exact), exact);
  }

  void onlyWordsLongerThanAnyRuleTextWordMayBreakInside() {
    const QChar zeroWidthSpace(0x200B);
    const struct {
      const char* text;
      int breaks;  // places inside words where a line may end
    } cases[] = {
        {"Xenoarchaeologist theme, counterrevolutionary", 0},  // 17 and 20 letters
        {"Supercalifragilisticexpialidocious", 33},
        {"a note: Supercalifragilisticexpialidocious!", 34},
        {"", 0},
    };
    for (const auto& c : cases) {
      const QString shown = withBreakableLongWords(QString::fromUtf8(c.text));
      QCOMPARE(shown.count(zeroWidthSpace), c.breaks);
      QCOMPARE(QString(shown).remove(zeroWidthSpace), QString::fromUtf8(c.text));
    }
  }

  void tabsMarkTheShownPanel() {
    Fixture f;
    auto* tab = f.widget<QPushButton>(engine::FieldKind::Button, 1);
    QCOMPARE(tab->property("current").toBool(), false);
    engine::Element& page = *f.scene.panel("page");
    QVERIFY(f.view->widgetFor(*f.scene.fields(page).labels[0].element) == nullptr);
    page.setVisible(true);
    f.view->refresh();
    QCOMPARE(tab->property("current").toBool(), true);
    // A hidden panel gets its widgets once it is shown.
    QVERIFY(f.view->widgetFor(*f.scene.fields(page).labels[0].element) != nullptr);
  }

  void emptyFieldsShowTheirPlaceholderAsAHint() {
    Fixture f;
    engine::Element* hinted = nullptr;
    for (const engine::LabelRef& ref : f.scene.fields("main").labels) {
      if (ref.element->name() == "hinted") hinted = ref.element;
    }
    QVERIFY(hinted != nullptr);
    auto* label = qobject_cast<QLabel*>(f.view->widgetFor(*hinted));
    QCOMPARE(label->text(), QString("Nothing written yet"));
    QVERIFY(label->property("empty").toBool());
    hinted->setText("Written");
    f.view->refresh();
    QCOMPARE(label->text(), QString("Written"));
    QVERIFY(!label->property("empty").toBool());
    // The model keeps its own text: the hint is the view's.
    hinted->setText("");
    f.view->refresh();
    QCOMPARE(hinted->text(), std::string());
    QVERIFY(label->property("empty").toBool());

    auto* line = f.widget<QLineEdit>(engine::FieldKind::Input, 0);
    QVERIFY(line->property("empty").toBool());
    line->setFocus();
    QTest::keyClicks(line, "A");
    QVERIFY(!line->property("empty").toBool());
  }

  // Layers made before the window is shown wait for it, then show as the model has them
  // by then, laid out with their texts.
  void layersMadeBeforeTheWindowShowsFollowTheModel() {
    Fixture f(false);
    engine::Element& main = *f.scene.panel("main");
    engine::Element& confirm = *f.scene.panel("canvasConfirmar");
    QVERIFY(f.view->widgetFor(confirm) == nullptr);
    engine::Element& note = f.field(engine::FieldKind::Text, 0);
    note.setText("A note long enough to wrap onto a second line in a window this narrow.");
    f.scene.fields(confirm).labels.front().setText("Drop it?");
    confirm.setVisible(true);
    f.view->refresh();
    QWidget* mainLayer = f.view->widgetFor(main);
    QWidget* confirmLayer = f.view->widgetFor(confirm);
    QVERIFY(mainLayer != nullptr && confirmLayer != nullptr);
    QVERIFY(!mainLayer->isVisible() && !confirmLayer->isVisible());

    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QVERIFY(mainLayer->isVisible() && confirmLayer->isVisible());
    auto* label = f.widget<QLabel>(engine::FieldKind::Text, 0);
    QCOMPARE(label->text(), QString::fromStdString(note.text()));
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    QVERIFY(label->heightForWidth(label->width()) > label->fontMetrics().lineSpacing());

    confirm.setVisible(false);
    f.view->refresh();
    QVERIFY(!confirmLayer->isVisible());

    // Hidden again before the window shows, a layer stays hidden when it does.
    Fixture g(false);
    g.scene.panel("main")->setVisible(false);
    g.view->refresh();
    g.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.window));
    QVERIFY(!g.view->widgetFor(*g.scene.panel("main"))->isVisible());
  }

  void hiddenControlsCannotBePressed() {
    Fixture f;
    engine::Element& go = f.field(engine::FieldKind::Button, 0);
    go.setInteractable(false);
    f.view->refresh();
    QVERIFY(!f.widget<QPushButton>(engine::FieldKind::Button, 0)->isEnabled());
    f.view->press(go);
    f.scene.panel("main")->setVisible(false);
    go.setInteractable(true);
    f.view->press(go);
    QVERIFY(f.calls.empty());
  }
};

}  // namespace
}  // namespace driftlog::ui

QTEST_MAIN(driftlog::ui::SceneViewTest)
#include "scene_view_test.moc"
