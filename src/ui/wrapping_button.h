#pragma once
// A push button whose text of several words takes a second line when the button is given
// less room than the text needs on one, so a long caption in a narrow window is shown whole
// instead of pushing its card past the window's edge.

#include <QPushButton>

namespace driftlog::ui {

class WrappingButton : public QPushButton {
 public:
  explicit WrappingButton(QWidget* parent);

  // At least as wide as the longer line of its text broken in two.
  QSize minimumSizeHint() const override;
  // The text as it is drawn at the button's width.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The text broken at the space that leaves the shorter longest line.
  QString twoLines() const;
  int textRoom() const;
};

}  // namespace driftlog::ui
