// A wrapping button that keeps its measures answers as a fresh one would, after its text or
// font changes, at widths where its text fits on one line and where it takes two.

#include "ui/wrapping_button.h"

#include <QTest>
#include <memory>

namespace driftlog::ui {
namespace {

const char* const kTexts[] = {
    "Open",
    "Roll attack",
    "Edit resistances and damage reduction",
    "Averyveryverylongwordwithoutaspace",
    "Two\nlines",
    "",
};

QFont look(int px, bool bold) {
  QFont font;
  font.setPixelSize(px);
  if (bold) font.setWeight(QFont::DemiBold);
  return font;
}

class WrappingButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void keptMeasuresFollowTextAndFont() {
    QWidget window;
    auto* kept = new WrappingButton(&window);
    const QFont looks[] = {look(15, false), look(13, true), look(22, true)};
    for (const QFont& font : looks) {
      kept->setFont(font);
      for (const char* text : kTexts) {
        kept->setText(QString::fromUtf8(text));
        WrappingButton fresh(&window);
        fresh.setFont(font);
        fresh.setText(QString::fromUtf8(text));
        QCOMPARE(kept->minimumSizeHint(), fresh.minimumSizeHint());
        for (int width : {60, 120, 200, 420}) {
          kept->resize(width, 40);
          fresh.resize(width, 40);
          QCOMPARE(kept->shownText(), fresh.shownText());
        }
        // Asked again, the kept answers stay the same.
        QCOMPARE(kept->minimumSizeHint(), fresh.minimumSizeHint());
      }
    }
    // The same text in another font.
    kept->setText(QString::fromUtf8(kTexts[2]));
    for (const QFont& font : looks) {
      kept->setFont(font);
      WrappingButton fresh(&window);
      fresh.setFont(font);
      fresh.setText(kept->text());
      QCOMPARE(kept->minimumSizeHint(), fresh.minimumSizeHint());
    }
  }

  // Buttons share the measures of a caption, but only in the same font: the same words in
  // a larger font need more room, on one line and on two.
  void captionsInAnotherFontAreMeasuredAgain() {
    QWidget window;
    for (const char* text : {"Roll attack", "Edit resistances and damage reduction"}) {
      WrappingButton small(&window);
      small.setFont(look(13, false));
      small.setText(text);
      WrappingButton large(&window);
      large.setFont(look(22, true));
      large.setText(text);
      WrappingButton again(&window);
      again.setFont(look(13, false));
      again.setText(text);
      QVERIFY(large.minimumSizeHint().width() > small.minimumSizeHint().width());
      QCOMPARE(again.minimumSizeHint(), small.minimumSizeHint());
      for (WrappingButton* button : {&small, &large, &again}) {
        button->resize(button->minimumSizeHint().width(), 40);
      }
      QCOMPARE(large.shownText(), small.shownText());
      QCOMPARE(again.shownText(), small.shownText());
      large.resize(small.width(), 40);
      QVERIFY(large.shownText() != large.text());
    }
  }

  void aLongCaptionTakesTwoLinesOnlyWhenNarrow() {
    QWidget window;
    WrappingButton button(&window);
    button.setText("Edit resistances and damage reduction");
    button.resize(button.sizeHint());
    QCOMPARE(button.shownText(), button.text());
    button.resize(button.minimumSizeHint());
    QCOMPARE(button.shownText(), QString("Edit resistances and\ndamage reduction"));
    QVERIFY(button.minimumSizeHint().width() < button.sizeHint().width());
  }
};

}  // namespace
}  // namespace driftlog::ui

QTEST_MAIN(driftlog::ui::WrappingButtonTest)
#include "wrapping_button_test.moc"
