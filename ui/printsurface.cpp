#include "printsurface.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

namespace bloomscout {

PrintSurface::PrintSurface(const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), font_(font), color_(color) {}

int PrintSurface::lineHeight() const { return QFontMetrics(font_, this).height(); }

void PrintSurface::Print(const QString& text) {
  const int line_height = lineHeight();
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (!line.isEmpty()) lines_.push_back({position_, line});
    position_ += line_height;
  }
  UpdateAccessibleText();
  update();
}

void PrintSurface::Clear() {
  lines_.clear();
  position_ = 0;
  UpdateAccessibleText();
  update();
}

QStringList PrintSurface::printedText() const {
  QStringList text;
  for (const Line& line : lines_) text << line.text;
  return text;
}

void PrintSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font_);
  painter.setPen(color_);
  const int ascent = QFontMetrics(font_, this).ascent();
  for (const Line& line : lines_) painter.drawText(0, line.top + ascent, line.text);
}

void PrintSurface::UpdateAccessibleText() {
  // A screen reader reads what the surface shows as the window's description.
  setAccessibleDescription(printedText().join(QLatin1Char('\n')));
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace bloomscout
