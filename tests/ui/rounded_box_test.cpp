// A rounded box painted in pieces (curved corners, straight rectangles between them) must
// look exactly as the whole box smoothed as one path, for every size, radius, fill and
// border the theme paints, including boxes too small to have straight parts.

#include "ui/rounded_box.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <QWidget>
#include <tuple>

namespace driftlog::ui {
namespace {

const QColor kBackground(0x0b, 0x14, 0x26);

QImage canvas() {
  QImage image(160, 720, QImage::Format_ARGB32_Premultiplied);
  image.fill(kBackground);
  return image;
}

// The box as one antialiased path: what the pieces must reproduce.
void paintAsOnePath(QPainter* p, const QRect& rect, qreal radius, const QBrush& fill,
                    const QColor& border, qreal borderRadius) {
  QPainterPath outline;
  outline.addRoundedRect(QRectF(rect), radius, radius);
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->fillPath(outline, fill);
  if (border.isValid()) {
    p->setPen(QPen(border, 1));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), borderRadius, borderRadius);
  }
  p->restore();
}

QBrush banner() {
  QLinearGradient gradient(0, 0, 1, 1);
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  gradient.setColorAt(0, QColor(0x1a, 0x2c, 0x52));
  gradient.setColorAt(1, QColor(0x2b, 0x1a, 0x4a));
  return gradient;
}

// Where a painted picture differs from the expected one, or "" where it does not.
QString firstDifference(const QImage& painted, const QImage& expected) {
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (expected.pixel(x, y) != painted.pixel(x, y)) {
        return QString("pixel (%1, %2) is %3, the path gives %4")
            .arg(x)
            .arg(y)
            .arg(painted.pixel(x, y), 8, 16)
            .arg(expected.pixel(x, y), 8, 16);
      }
    }
  }
  return {};
}

// What lies under a box before it is painted.
enum class Under { Plain, OtherColour, Stripe };

void paintUnder(QImage& image, Under under) {
  if (under == Under::OtherColour) image.fill(QColor(0x15, 0x22, 0x3b));
  if (under == Under::Stripe) {
    QPainter p(&image);
    p.fillRect(QRect(0, 8, image.width(), 2), QColor(0x2f, 0x44, 0x68));
  }
}

// A widget that paints one box, for painting through a widget's own repaint.
class BoxWidget : public QWidget {
 public:
  BoxWidget(QRect box, QColor fill) : box_(box), fill_(fill) { resize(160, 120); }
  void setBox(QRect box) { box_ = box; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    paintRoundedBox(&p, box_, 12, fill_, QColor(0x1f, 0x2f, 0x4f), 12);
  }

 private:
  QRect box_;
  QColor fill_;
};

}  // namespace

class RoundedBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void paintsAsOnePath_data() {
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<QBrush>("fill");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<qreal>("borderRadius");
    QTest::addColumn<QRect>("clip");
    const QColor card(0x15, 0x22, 0x3b);
    const QColor rowBorder(0x1f, 0x2f, 0x4f);
    const QRect none;
    QTest::newRow("home row card")
        << QRect(4, 3, 150, 86) << 12.0 << QBrush(card) << rowBorder << 12.0 << none;
    QTest::newRow("button") << QRect(10, 20, 96, 42) << 10.0 << QBrush(QColor(0x22, 0x32, 0x4f))
                            << QColor(0x2f, 0x44, 0x68) << 9.5 << none;
    QTest::newRow("fractional radii") << QRect(13, 17, 101, 57) << 7.3 << QBrush(card)
                                      << QColor(250, 250, 250, 90) << 6.8 << none;
    QTest::newRow("see-through button") << QRect(10, 20, 96, 42) << 10.0 << QBrush(Qt::transparent)
                                        << QColor(0x7a, 0x34, 0x46) << 9.5 << none;
    QTest::newRow("half-transparent fill and border")
        << QRect(7, 9, 120, 300) << 12.0 << QBrush(QColor(200, 40, 90, 120))
        << QColor(250, 250, 250, 90) << 12.0 << none;
    QTest::newRow("long scroll handle")
        << QRect(150, 0, 8, 700) << 4.0 << QBrush(QColor(0x2f, 0x44, 0x68)) << QColor() << 0.0
        << none;
    QTest::newRow("shortest scroll handle")
        << QRect(150, 40, 8, 30) << 4.0 << QBrush(QColor(0x2f, 0x44, 0x68)) << QColor() << 0.0
        << none;
    QTest::newRow("gradient banner")
        << QRect(5, 5, 150, 120) << 14.0 << banner() << QColor() << 0.0 << none;
    QTest::newRow("tall gradient")
        << QRect(0, 0, 60, 700) << 14.0 << banner() << QColor() << 0.0 << none;
    QTest::newRow("corners meet") << QRect(20, 20, 24, 24) << 12.0 << QBrush(card) << rowBorder
                                  << 12.0 << none;
    QTest::newRow("smaller than its corners")
        << QRect(20, 20, 9, 50) << 12.0 << QBrush(card) << rowBorder << 12.0 << none;
    QTest::newRow("narrow and bordered")
        << QRect(20, 20, 8, 200) << 4.0 << QBrush(card) << rowBorder << 3.5 << none;
    QTest::newRow("flat and bordered")
        << QRect(0, 600, 150, 14) << 10.0 << QBrush(card) << rowBorder << 9.5 << none;
    QTest::newRow("one pixel wide and bordered")
        << QRect(20, 20, 1, 40) << 4.0 << QBrush(card) << rowBorder << 0.0 << none;
    QTest::newRow("narrow, fractional radii")
        << QRect(31, 40, 9, 120) << 4.4 << QBrush(card) << QColor(250, 250, 250, 90) << 3.9 << none;
    QTest::newRow("flat, fractional radii") << QRect(3, 650, 120, 15) << 7.3 << QBrush(card)
                                            << QColor(250, 250, 250, 90) << 6.8 << none;
    QTest::newRow("one pixel wide")
        << QRect(20, 20, 1, 40) << 4.0 << QBrush(card) << QColor() << 0.0 << none;
    QTest::newRow("painted under a clip") << QRect(4, 3, 150, 300) << 12.0 << QBrush(card)
                                          << rowBorder << 12.0 << QRect(0, 100, 90, 150);
    QTest::newRow("gradient under a clip")
        << QRect(5, 5, 150, 300) << 14.0 << banner() << QColor() << 0.0 << QRect(30, 0, 100, 200);
  }

  void paintsAsOnePath() {
    QFETCH(QRect, rect);
    QFETCH(qreal, radius);
    QFETCH(QBrush, fill);
    QFETCH(QColor, border);
    QFETCH(qreal, borderRadius);
    QFETCH(QRect, clip);
    QImage expected = canvas();
    QImage painted = canvas();
    {
      QPainter p(&expected);
      if (clip.isValid()) p.setClipRect(clip);
      paintAsOnePath(&p, rect, radius, fill, border, borderRadius);
    }
    {
      QPainter p(&painted);
      if (clip.isValid()) p.setClipRect(clip);
      paintRoundedBox(&p, rect, radius, fill, border, borderRadius);
      // What the caller set stays set.
      QCOMPARE(p.hasClipping(), clip.isValid());
      QVERIFY(!p.testRenderHint(QPainter::Antialiasing));
      QCOMPARE(p.pen().style(), Qt::SolidLine);
    }
    const QString difference = firstDifference(painted, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // A corner painted once is copied the next time, but only onto what it was first painted
  // on, and only from a painting that reached all of it. Each case has a fill of its own, so
  // none finds the corners of another.
  void cornersAreCopiedOnlyWhereTheyFit_data() {
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<int>("firstUnder");
    QTest::addColumn<QRect>("firstClip");
    QTest::addColumn<qreal>("firstScale");
    QTest::addColumn<int>("secondUnder");
    const QRect none;
    const int plain = static_cast<int>(Under::Plain);
    const int other = static_cast<int>(Under::OtherColour);
    const int stripe = static_cast<int>(Under::Stripe);
    auto card = [](int shade) { return QColor(0x15, 0x22, 0x30 + shade); };
    QTest::newRow("same background") << card(0) << plain << none << 1.0 << plain;
    QTest::newRow("another colour under it") << card(1) << plain << none << 1.0 << other;
    QTest::newRow("first on a stripe") << card(2) << stripe << none << 1.0 << plain;
    QTest::newRow("then on a stripe") << card(3) << plain << none << 1.0 << stripe;
    QTest::newRow("first cut by a clip") << card(4) << plain << QRect(0, 0, 12, 12) << 1.0 << plain;
    QTest::newRow("first scaled") << card(5) << plain << none << 2.0 << plain;
  }

  void cornersAreCopiedOnlyWhereTheyFit() {
    QFETCH(QColor, fill);
    QFETCH(int, firstUnder);
    QFETCH(QRect, firstClip);
    QFETCH(qreal, firstScale);
    QFETCH(int, secondUnder);
    const QRect rect(4, 3, 150, 86);
    const qreal radius = 12;
    const QColor rowBorder(0x1f, 0x2f, 0x4f);
    for (auto [under, clip, scale] :
         {std::tuple{firstUnder, firstClip, firstScale}, std::tuple{secondUnder, QRect(), 1.0}}) {
      QImage expected = canvas();
      QImage painted = canvas();
      for (QImage* image : {&expected, &painted}) paintUnder(*image, Under(under));
      for (QImage* image : {&expected, &painted}) {
        QPainter p(image);
        if (clip.isValid()) p.setClipRect(clip);
        p.scale(scale, scale);
        if (image == &expected) {
          paintAsOnePath(&p, rect, radius, fill, rowBorder, radius);
        } else {
          paintRoundedBox(&p, rect, radius, fill, rowBorder, radius);
        }
      }
      const QString difference = firstDifference(painted, expected);
      QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
  }

  // A window's repaint of a part of it paints only that part: a corner it cuts through is
  // not kept as painted, so the next whole painting still matches.
  void aPartialRepaintKeepsNoCutCorner() {
    const QRect box(10, 10, 120, 80);
    const QColor fill(0x15, 0x22, 0x40);
    BoxWidget widget(QRect(), fill);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setBox(box);
    widget.repaint(QRect(0, 0, 16, 16));
    const QImage whole =
        widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage expected(widget.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(kBackground);
    {
      QPainter p(&expected);
      paintAsOnePath(&p, box, 12, fill, QColor(0x1f, 0x2f, 0x4f), 12);
    }
    const QString difference = firstDifference(whole, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }
};

}  // namespace driftlog::ui

QTEST_MAIN(driftlog::ui::RoundedBoxTest)
#include "rounded_box_test.moc"
