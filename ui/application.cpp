#include "application.h"

#include <QApplication>
#include <QFont>

#include "layout.h"

namespace bloomscout {

void SetUpApplication(QApplication& app) {
  QCoreApplication::setApplicationName(QStringLiteral("bloomscout"));
  // The font configuration offers a far wider face for "MS Sans Serif"; Liberation Sans keeps the
  // metrics the captions were laid out for.
  QFont::insertSubstitution(QString::fromLatin1(kSansSerif), QStringLiteral("Liberation Sans"));
  QFont font(QString::fromLatin1(kSansSerif));
  font.setPointSizeF(kDefaultPoints);
  app.setFont(font);
}

}  // namespace bloomscout
