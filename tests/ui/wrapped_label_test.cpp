// A wrapped label that keeps its measures answers as a fresh QLabel would, at every width,
// in any order of asking, and measures again when its text, font or margins change. A
// plain text, which it shapes once and lays out itself, also paints pixel for pixel as a
// QLabel paints it, in every look and box size.

#include "ui/wrapped_label.h"

#include <QImage>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "ui/label_markup.h"

namespace driftlog::ui {
namespace {

struct Look {
  const char* name;
  int px;
  bool bold;
  bool upper;
  int padTop;
};

const Look kLooks[] = {
    {"plain", 13, false, false, 0},
    {"title", 16, true, false, 0},
    {"section", 13, true, true, 6},
};

const char* const kTexts[] = {
    "Sheet 3",
    "Character · Android · Mechanic 2 / Technomancer 4 · Level 6",
    "Zhaneel Ixtarrowin of the Ninth Shard-Cluster Expedition to the Drift Beacon",
    "Averyveryveryverylongunbrokennamethatcannotwrapanywhereatall",
    "Two lines\nof text",
    "",
};

void apply(QLabel& label, const Look& look, const QString& text, Qt::TextFormat format) {
  QFont font;
  font.setPixelSize(look.px);
  if (look.bold) font.setWeight(QFont::DemiBold);
  if (look.upper) font.setCapitalization(QFont::AllUppercase);
  label.setFont(font);
  label.setContentsMargins(0, look.padTop, 0, 0);
  label.setIndent(look.padTop > 0 ? 4 : -1);
  label.setWordWrap(true);
  label.setTextFormat(format);
  label.setText(text);
}

// Every width from below zero to wider than the text, each asked twice, in a shuffled order.
std::vector<int> widths(unsigned seed) {
  std::vector<int> all(460);
  std::iota(all.begin(), all.end(), -30);
  all.insert(all.end(), all.begin(), all.end());
  std::shuffle(all.begin(), all.end(), std::mt19937(seed));
  return all;
}

// Looks beyond the theme's: frames (which indent the text), margins, alignments, italics.
struct Frame {
  const char* name;
  int px;
  bool italic;
  int frameWidth;
  int margin;
  Qt::Alignment alignment;
};

const Frame kFrames[] = {
    {"boxed", 15, false, 2, 0, Qt::AlignLeft | Qt::AlignVCenter},
    {"italic, margin, right", 14, true, 0, 3, Qt::AlignRight | Qt::AlignTop},
    {"centred", 16, false, 1, 2, Qt::AlignCenter},
    {"bottom", 13, true, 0, 0, Qt::AlignHCenter | Qt::AlignBottom},
};

// Plain texts with what a line breaker may trip on: tabs, carriage returns, runs of
// spaces, glyphs whose ink passes their advance, long words broken anywhere, letters from
// fallback fonts, several paragraphs.
QStringList plainTexts() {
  return {
      "Staff of fifty-five cliffs affluent",
      "Tab\tseparated\ttext, and more of it",
      "Carriage\r\nreturn lines\r\n",
      "  leading and trailing spaces  ",
      "multiple     spaces     between words",
      withBreakableLongWords("Supercalifragilisticexpialidociousnessxyzzy the Unbroken"),
      QString::fromUtf8("Ünïcödé ñame — with dashes · and dots · Level 20"),
      QString::fromUtf8("星の旅人 🚀 Voyager of the Drift"),
      "First paragraph of a note.\n\nSecond one, longer, wrapping over a few lines when the "
      "box is narrow.\nThird.",
      "x",
  };
}

void applyFrame(QLabel& label, const Frame& look, const QString& text) {
  QFont font;
  font.setPixelSize(look.px);
  font.setItalic(look.italic);
  label.setFont(font);
  label.setFrameStyle(look.frameWidth > 0 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  label.setLineWidth(std::max(look.frameWidth, 1));
  label.setMargin(look.margin);
  label.setAlignment(look.alignment);
  label.setWordWrap(true);
  label.setTextFormat(Qt::PlainText);
  label.setText(text);
}

QImage picture(QLabel& label, QSize size) {
  label.resize(size);
  return label.grab().toImage();
}

class WrappedLabelTest : public QObject {
  Q_OBJECT

 private:
  // Compares every measure with a fresh QLabel's; the first difference fails with its place.
  static void expectSameMeasures(const WrappedLabel& label, const QLabel& fresh, unsigned seed) {
    QCOMPARE(label.sizeHint(), fresh.sizeHint());
    QCOMPARE(label.minimumSizeHint(), fresh.minimumSizeHint());
    for (int width : widths(seed)) {
      const int expected = fresh.heightForWidth(width);
      if (label.heightForWidth(width) != expected) {
        QFAIL(qPrintable(QString("\"%1\" at width %2: %3, not %4")
                             .arg(label.text())
                             .arg(width)
                             .arg(label.heightForWidth(width))
                             .arg(expected)));
      }
    }
  }

 private slots:
  void measuresAsAFreshLabelDoes() {
    unsigned seed = 1;
    for (const Look& look : kLooks) {
      for (const char* text : kTexts) {
        for (Qt::TextFormat format : {Qt::PlainText, Qt::RichText}) {
          WrappedLabel label(nullptr);
          QLabel fresh;
          apply(label, look, QString::fromUtf8(text), format);
          apply(fresh, look, QString::fromUtf8(text), format);
          expectSameMeasures(label, fresh, ++seed);
          if (QTest::currentTestFailed()) qWarning("look %s", look.name);
        }
      }
    }
  }

  void measuresPlainTextsInEveryLookAsAFreshLabelDoes() {
    unsigned seed = 100;
    for (const Frame& look : kFrames) {
      for (const QString& text : plainTexts()) {
        WrappedLabel label(nullptr);
        QLabel fresh;
        applyFrame(label, look, text);
        applyFrame(fresh, look, text);
        expectSameMeasures(label, fresh, ++seed);
        if (QTest::currentTestFailed()) qWarning("look %s", look.name);
      }
    }
  }

  // Painted at its height for a width, in a box too short for it (cut, and centred on what
  // fits) and in one taller (centred or at the bottom), and narrower than a word.
  void paintsAsALabelDoes() {
    std::vector<const Look*> themed;
    for (const Look& look : kLooks) themed.push_back(&look);
    const QStringList texts =
        plainTexts() + QStringList{QString::fromUtf8(kTexts[1]), QString::fromUtf8(kTexts[3])};
    for (std::size_t lookIndex = 0; lookIndex < std::size(kFrames) + themed.size(); ++lookIndex) {
      for (const QString& text : texts) {
        WrappedLabel label(nullptr);
        QLabel fresh;
        if (lookIndex < std::size(kFrames)) {
          applyFrame(label, kFrames[lookIndex], text);
          applyFrame(fresh, kFrames[lookIndex], text);
        } else {
          apply(label, *themed[lookIndex - std::size(kFrames)], text, Qt::PlainText);
          apply(fresh, *themed[lookIndex - std::size(kFrames)], text, Qt::PlainText);
        }
        for (int width : {12, 45, 97, 150, 213, 300, 430}) {
          const int height = fresh.heightForWidth(width);
          for (int tall : {height, height / 2, height + 17, 3}) {
            const QSize size(width, std::max(tall, 1));
            if (picture(label, size) != picture(fresh, size)) {
              QFAIL(qPrintable(QString("\"%1\" in look %2 at %3x%4 is painted otherwise")
                                   .arg(text)
                                   .arg(lookIndex)
                                   .arg(size.width())
                                   .arg(size.height())));
            }
          }
        }
      }
    }
  }

  // Lines that fit unbroken at one width are kept for every wider one: measured and painted
  // in a shuffled order of widths, wider and narrower than the text, and of box heights
  // that cut it short or not, it still paints as a fresh label does.
  void paintsAsALabelDoesBetweenMeasuresAtOtherWidths() {
    const QStringList texts =
        plainTexts() + QStringList{QString::fromUtf8(kTexts[0]), QString::fromUtf8(kTexts[1])};
    unsigned seed = 300;
    for (const QString& text : texts) {
      WrappedLabel label(nullptr);
      QLabel fresh;
      applyFrame(label, kFrames[2], text);
      applyFrame(fresh, kFrames[2], text);
      std::vector<int> order = {8, 30, 61, 97, 140, 180, 233, 310, 420, 600};
      std::shuffle(order.begin(), order.end(), std::mt19937(++seed));
      for (std::size_t i = 0; i < order.size(); ++i) {
        label.heightForWidth(order[(i + 3) % order.size()]);
        const int width = order[i];
        const int height = fresh.heightForWidth(width);
        for (int tall : {height, height / 2}) {
          const QSize size(width, std::max(tall, 1));
          if (picture(label, size) != picture(fresh, size)) {
            QFAIL(qPrintable(QString("\"%1\" at %2x%3 is painted otherwise")
                                 .arg(text)
                                 .arg(size.width())
                                 .arg(size.height())));
          }
        }
      }
    }
  }

  // Labels showing the same words share their shaping only in the same font: each measures
  // and paints as a fresh label in its own look, as the others change font or words.
  void labelsShareShapingOnlyInTheSameFont() {
    const QString text = QString::fromUtf8(kTexts[1]);
    WrappedLabel plain(nullptr);
    WrappedLabel title(nullptr);
    WrappedLabel second(nullptr);
    QLabel freshPlain;
    QLabel freshTitle;
    apply(plain, kLooks[0], text, Qt::PlainText);
    apply(title, kLooks[1], text, Qt::PlainText);
    apply(second, kLooks[0], text, Qt::PlainText);
    apply(freshPlain, kLooks[0], text, Qt::PlainText);
    apply(freshTitle, kLooks[1], text, Qt::PlainText);
    // Each label beside the fresh one in its look.
    auto expectLooks = [&](QLabel& asPlain, QLabel& asSecond, unsigned seed) {
      expectSameMeasures(plain, asPlain, seed);
      expectSameMeasures(title, freshTitle, seed + 1);
      expectSameMeasures(second, asSecond, seed + 2);
      for (int width : {45, 150, 430}) {
        const QSize size(width, freshTitle.heightForWidth(width));
        QCOMPARE(picture(plain, size), picture(asPlain, size));
        QCOMPARE(picture(title, size), picture(freshTitle, size));
        QCOMPARE(picture(second, size), picture(asSecond, size));
      }
    };
    expectLooks(freshPlain, freshPlain, 20);
    // One of two labels in the same font takes the other font, then the first other words.
    apply(second, kLooks[1], text, Qt::PlainText);
    expectLooks(freshPlain, freshTitle, 23);
    QLabel otherWords;
    apply(otherWords, kLooks[0], QString::fromUtf8(kTexts[2]), Qt::PlainText);
    apply(plain, kLooks[0], QString::fromUtf8(kTexts[2]), Qt::PlainText);
    apply(second, kLooks[0], text, Qt::PlainText);
    expectLooks(otherWords, freshPlain, 26);
  }

  // What it cannot lay out itself (rich text, a disabled label's etched look) it leaves to
  // QLabel, and that looks the same too.
  void leavesOtherTextsToTheLabel() {
    for (bool disabled : {false, true}) {
      WrappedLabel label(nullptr);
      QLabel fresh;
      apply(label, kLooks[0], "Sheet <i>3</i> of the &amp; drift", Qt::RichText);
      apply(fresh, kLooks[0], "Sheet <i>3</i> of the &amp; drift", Qt::RichText);
      label.setDisabled(disabled);
      fresh.setDisabled(disabled);
      QCOMPARE(picture(label, QSize(90, 60)), picture(fresh, QSize(90, 60)));
      apply(label, kLooks[1], QString::fromUtf8(kTexts[2]), Qt::PlainText);
      apply(fresh, kLooks[1], QString::fromUtf8(kTexts[2]), Qt::PlainText);
      QCOMPARE(picture(label, QSize(140, 90)), picture(fresh, QSize(140, 90)));
    }
  }

  // A label shown, measured, then given a new text, font or margins measures afresh.
  void measuresAgainAfterAChange() {
    WrappedLabel label(nullptr);
    label.resize(200, 40);
    label.show();
    apply(label, kLooks[0], "Sheet 3", Qt::PlainText);
    for (int width : widths(7)) label.heightForWidth(width);
    label.sizeHint();

    QLabel fresh;
    apply(fresh, kLooks[0], QString::fromUtf8(kTexts[2]), Qt::PlainText);
    label.setText(QString::fromUtf8(kTexts[2]));
    expectSameMeasures(label, fresh, 8);

    apply(fresh, kLooks[1], QString::fromUtf8(kTexts[2]), Qt::PlainText);
    QFont bigger = label.font();
    bigger.setPixelSize(kLooks[1].px);
    bigger.setWeight(QFont::DemiBold);
    label.setFont(bigger);
    expectSameMeasures(label, fresh, 9);

    fresh.setContentsMargins(0, 6, 0, 0);
    fresh.setIndent(4);
    label.setContentsMargins(0, 6, 0, 0);
    label.setIndent(4);
    expectSameMeasures(label, fresh, 10);

    fresh.setMinimumWidth(120);
    label.setMinimumWidth(120);
    expectSameMeasures(label, fresh, 11);
  }
};

}  // namespace
}  // namespace driftlog::ui

QTEST_MAIN(driftlog::ui::WrappedLabelTest)
#include "wrapped_label_test.moc"
