#pragma once
// ThemeStyle draws the home screen the way content/theme.qss draws every other panel: the
// same colours, fonts, rounded cards and buttons, without a style sheet. A style sheet
// makes Qt polish and paint each widget through its rules, and for the home list that was
// most of the start-up. Widgets under a layer with a style sheet are left to the sheet: for
// them this style is the plain base style.

#include <QProxyStyle>
#include <deque>
#include <memory>

namespace driftlog::ui {

class TextLines;

class ThemeStyle : public QProxyStyle {
 public:
  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;

 private:
  // Whether this style draws `widget` itself (rather than a style sheet above it).
  bool owns(const QWidget* widget) const;
  void drawButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* button) const;
  // Draws a push button's caption as the base style draws it, from the lines kept for its
  // words and font, when it is plain text the kept lines show alike; false otherwise.
  bool drawCaption(const QStyleOption* option, QPainter* painter) const;

  // The captions drawn last, so the buttons that repaint them share their shaping.
  mutable std::deque<std::shared_ptr<TextLines>> captions_;
};

}  // namespace driftlog::ui
