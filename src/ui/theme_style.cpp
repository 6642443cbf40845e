#include "ui/theme_style.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <algorithm>

#include "ui/layer_widget.h"
#include "ui/rounded_box.h"
#include "ui/text_lines.h"

namespace driftlog::ui {
namespace {

// The colours and sizes of content/theme.qss for what the home screen holds; a change
// there is made here too (the theme test compares the two drawings).
const QColor kBackground(0x0b, 0x14, 0x26);
const QColor kText(0xe6, 0xec, 0xf5);
const QColor kWhite(0xff, 0xff, 0xff);
const QColor kMuted(0x8f, 0xa3, 0xc4);
const QColor kHint(0x5f, 0x71, 0x90);
const QColor kCard(0x15, 0x22, 0x3b);
const QColor kRowBorder(0x1f, 0x2f, 0x4f);
const QColor kBar(0x10, 0x1b, 0x31);
const QColor kBarLine(0x22, 0x32, 0x4f);
const QColor kBannerFrom(0x1a, 0x2c, 0x52);
const QColor kBannerTo(0x2b, 0x1a, 0x4a);
const QColor kHandle(0x2f, 0x44, 0x68);
constexpr int kFontPx = 15;
constexpr int kButtonMinHeight = 40;
constexpr int kButtonPadding = 16;
constexpr int kScrollBarWidth = 8;
constexpr int kHandleMinLength = 30;

struct LabelLook {
  int px = kFontPx;
  bool bold = false;
  QColor color = kText;
  bool upper = false;
  int padTop = 0;
};

LabelLook labelLook(const QString& role) {
  if (role == "title") return {22, true, kWhite};
  if (role == "section") return {13, true, kMuted, true, 6};
  if (role == "caption" || role == "rowKind" || role == "empty") return {13, false, kMuted};
  if (role == "rowTitle") return {kFontPx, true};
  if (role == "message") return {16};
  return {};
}

struct ButtonLook {
  QColor background;
  QColor border;
  QColor text;
  QColor hover;
  QColor pressed;
  bool bold = false;
  // Only plain buttons look disabled: the accent and danger rules come later in the sheet.
  bool dims = false;
};

ButtonLook buttonLook(const QString& role) {
  if (role == "accent") {
    const QColor accent(0x2f, 0xb8, 0xc9);
    return {accent, accent, QColor(0x06, 0x20, 0x2a), QColor(0x46, 0xca, 0xd9), accent, true};
  }
  if (role == "danger") {
    return {Qt::transparent, QColor(0x7a, 0x34, 0x46), QColor(0xff, 0x8f, 0xa3),
            QColor(0x3a, 0x18, 0x22), Qt::transparent};
  }
  return {QColor(0x22, 0x32, 0x4f),
          QColor(0x2f, 0x44, 0x68),
          kText,
          QColor(0x2a, 0x3d, 0x60),
          QColor(0x1b, 0x29, 0x42),
          false,
          true};
}

// What a scroll area holds: a scroll area fills it with the window colour unless told not to.
bool isScrolledContent(const QWidget* w) {
  const QWidget* viewport = w->parentWidget();
  const auto* scroll =
      viewport != nullptr ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
  return scroll != nullptr && scroll->viewport() == viewport;
}

QString roleOf(const QWidget* w) { return w->property("role").toString(); }

const QScrollBar* verticalBar(const QWidget* w) {
  const auto* bar = qobject_cast<const QScrollBar*>(w);
  return bar != nullptr && bar->orientation() == Qt::Vertical ? bar : nullptr;
}

}  // namespace

bool ThemeStyle::owns(const QWidget* widget) const {
  return widget != nullptr && widget->style() == this;
}

void ThemeStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (!owns(widget)) return;
  if (widget->property("layer").isValid()) {
    QFont font;
    font.setPixelSize(kFontPx);
    widget->setFont(font);
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(role, kText);
    }
    widget->setPalette(palette);
    // Its background is the opaque fill below, so the window needs none under it.
    if (auto* layer = dynamic_cast<LayerWidget*>(widget)) layer->setOpaqueBackground(true);
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    const LabelLook look = labelLook(roleOf(label));
    const bool empty = label->property("empty").toBool();
    QFont font;
    font.setPixelSize(look.px);
    if (look.bold) font.setWeight(QFont::DemiBold);
    if (look.upper) font.setCapitalization(QFont::AllUppercase);
    if (empty) font.setItalic(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, empty ? kHint : look.color);
    label->setPalette(palette);
    // Padding gives a label a frame in the sheet, and a framed label indents its text.
    label->setContentsMargins(0, look.padTop, 0, 0);
    label->setIndent(look.padTop > 0 ? QFontMetrics(label->font()).horizontalAdvance('x') / 2 : -1);
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    const ButtonLook look = buttonLook(roleOf(button));
    button->setAttribute(Qt::WA_Hover);
    if (look.bold) {
      QFont font;
      font.setWeight(QFont::DemiBold);
      button->setFont(font);
    }
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, look.text);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     look.dims ? QColor(0x5d, 0x6d, 0x88) : look.text);
    button->setPalette(palette);
  } else if (auto* scroll = qobject_cast<QScrollArea*>(widget)) {
    scroll->viewport()->setAutoFillBackground(false);
  } else if (isScrolledContent(widget)) {
    widget->setAutoFillBackground(false);
  } else if (widget->property("row").toBool()) {
    widget->setContentsMargins(1, 1, 1, 1);
  } else if (roleOf(widget) == "bottomBar") {
    widget->setContentsMargins(0, 1, 0, 0);
  }
}

void ThemeStyle::unpolish(QWidget* widget) {
  if (auto* layer = dynamic_cast<LayerWidget*>(widget)) layer->setOpaqueBackground(false);
  QProxyStyle::unpolish(widget);
}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  if (!owns(widget)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const bool isButton = qobject_cast<const QPushButton*>(widget) != nullptr;
  switch (element) {
    case PE_Widget: {
      const QRect& r = option->rect;
      const QString role = roleOf(widget);
      if (widget->objectName() == "window" || widget->property("layer").isValid()) {
        painter->fillRect(r, kBackground);
      } else if (role == "banner") {
        QLinearGradient gradient(0, 0, 1, 1);
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, kBannerFrom);
        gradient.setColorAt(1, kBannerTo);
        paintRoundedBox(painter, r, 14, gradient, QColor(), 0);
      } else if (widget->property("row").toBool()) {
        paintRoundedBox(painter, r, 12, kCard, kRowBorder, 12);
      } else if (role == "bottomBar") {
        painter->fillRect(r, kBar);
        painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), kBarLine);
      }
      return;
    }
    case PE_PanelButtonCommand:
      if (isButton) {
        drawButtonPanel(option, painter, widget);
        return;
      }
      break;
    case PE_FrameFocusRect:
      // The sheet's buttons show no focus frame either.
      if (isButton) return;
      break;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ThemeStyle::drawButtonPanel(const QStyleOption* option, QPainter* painter,
                                 const QWidget* button) const {
  const ButtonLook look = buttonLook(roleOf(button));
  QColor background = look.background;
  QColor border = look.border;
  if (!(option->state & State_Enabled) && look.dims) {
    background = QColor(0x18, 0x24, 0x3b);
    border = QColor(0x1f, 0x2d, 0x47);
  } else if (option->state & State_Sunken) {
    background = look.pressed;
    // The sheet's hover rule for a coloured button outweighs its pressed rule.
    if (!look.dims && (option->state & State_MouseOver)) background = look.hover;
  } else if (option->state & State_MouseOver) {
    background = look.hover;
  }
  paintRoundedBox(painter, option->rect, 10, background, border, 9.5);
}

void ThemeStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  const bool ownButton = owns(widget) && qobject_cast<const QPushButton*>(widget) != nullptr;
  if (ownButton && element == CE_PushButtonBevel) {
    drawButtonPanel(option, painter, widget);
    return;
  }
  if (ownButton && element == CE_PushButtonLabel && drawCaption(option, painter)) return;
  QProxyStyle::drawControl(element, option, painter, widget);
}

bool ThemeStyle::drawCaption(const QStyleOption* option, QPainter* painter) const {
  // Fusion centres the text in the contents' box, never shifted when pressed, in the
  // palette's button text colour; drawText shapes it again at every paint.
  const auto* caption = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (caption == nullptr || baseStyle()->name() != QLatin1String("fusion") ||
      !caption->icon.isNull() || (caption->features & QStyleOptionButton::HasMenu) ||
      caption->text.contains(u'&') || caption->text.contains(u'\t') ||
      painter->layoutDirection() == Qt::RightToLeft ||
      !TextLines::handles(caption->text, painter->font())) {
    return false;
  }
  std::shared_ptr<TextLines> lines =
      TextLines::shared(caption->text, painter->font(), painter->device(), false);
  std::erase(captions_, lines);
  captions_.push_back(lines);
  constexpr std::size_t kKept = 16;
  if (captions_.size() > kKept) captions_.pop_front();
  const QPen pen = painter->pen();
  painter->setPen(QPen(caption->palette.brush(QPalette::ButtonText), pen.widthF()));
  lines->paint(*painter, caption->rect, Qt::AlignCenter);
  painter->setPen(pen);
  return true;
}

void ThemeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
  if (control == CC_ScrollBar && owns(widget) && verticalBar(widget) != nullptr) {
    const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
    if (handle.isValid()) {
      paintRoundedBox(painter, handle, kScrollBarWidth / 2, kHandle, QColor(), 0);
    }
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect ThemeStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const {
  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || slider == nullptr || !owns(widget) ||
      verticalBar(widget) == nullptr) {
    return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
  // No arrows: the groove is the whole bar and the handle's length shows the page.
  const QRect groove = option->rect;
  const int length = groove.height();
  const qint64 range = qint64(slider->maximum) - slider->minimum;
  int handle = length;
  if (range > 0) {
    handle = static_cast<int>(qint64(slider->pageStep) * length / (range + slider->pageStep));
    handle = std::clamp(handle, std::min(kHandleMinLength, length), length);
  }
  const int start =
      sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition,
                              length - handle, slider->upsideDown);
  const QRect handleRect(groove.left(), groove.top() + start, groove.width(), handle);
  switch (subControl) {
    case SC_ScrollBarGroove:
      return groove;
    case SC_ScrollBarSlider:
      return handleRect;
    case SC_ScrollBarSubPage:
      return QRect(groove.topLeft(), QPoint(groove.right(), handleRect.top() - 1));
    case SC_ScrollBarAddPage:
      return QRect(QPoint(groove.left(), handleRect.bottom() + 1), groove.bottomRight());
    default:
      return {};
  }
}

QSize ThemeStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
  if (owns(widget)) {
    if (type == CT_PushButton) {
      // Padding left and right, a one-pixel border, and at least the sheet's height.
      return {size.width() + 2 * kButtonPadding + 2, std::max(size.height(), kButtonMinHeight) + 2};
    }
    if (type == CT_ScrollBar && verticalBar(widget) != nullptr) return size;
  }
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int ThemeStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
  if (owns(widget)) {
    if (metric == PM_ScrollBarExtent && verticalBar(widget) != nullptr) return kScrollBarWidth;
    if (metric == PM_ScrollBarSliderMin && verticalBar(widget) != nullptr) {
      return kHandleMinLength;
    }
    if (metric == PM_ScrollView_ScrollBarSpacing) return 0;
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

int ThemeStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
  if (hint == SH_ScrollView_FrameOnlyAroundContents && owns(widget)) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace driftlog::ui
