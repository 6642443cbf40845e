#pragma once
// A push button whose text of several words takes a second line when the button is given
// less room than the text needs on one, so a long caption in a narrow window is shown whole
// instead of pushing its card past the window's edge.

#include <QFont>
#include <QPushButton>
#include <optional>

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
  // What the text measures in the button's font at its resolution. Layouts ask for the
  // minimum again and again, and each measure shapes the text anew.
  struct Measures {
    QString text;
    QFont font;
    int dpi = 0;
    // The widest line of the text as it is.
    int whole = 0;
    // The text broken at the space that leaves the shorter longest line, and that line.
    QString twoLines;
    int widest = 0;
  };
  const Measures& measures() const;
  int textRoom() const;

  mutable std::optional<Measures> measures_;
};

}  // namespace driftlog::ui
