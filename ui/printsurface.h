#pragma once

// A window area used as a line printer: each printed line is drawn at the print position, which
// then moves down by one line of the font; clearing erases everything and returns the position
// to the top. Printed lines are kept and painted again whenever the area is exposed.

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace bloomscout {

class PrintSurface : public QWidget {
  Q_OBJECT
 public:
  PrintSurface(const QFont& font, const QColor& color, QWidget* parent = nullptr);

  // Prints text at the print position; a line feed inside it starts a new line.
  void Print(const QString& text);
  void Clear();

  int printPosition() const { return position_; }
  // How far printing a line moves the print position down.
  int lineHeight() const;
  // The lines printed since the last clearing, top to bottom.
  QStringList printedText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Line {
    int top;
    QString text;
  };

  void UpdateAccessibleText();

  QFont font_;
  QColor color_;
  int position_ = 0;  // logical pixels from the top
  std::vector<Line> lines_;
};

}  // namespace bloomscout
