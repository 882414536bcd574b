#include "form4.h"

#include <QApplication>
#include <QPalette>

#include "controls.h"
#include "layout.h"

namespace bloomscout {
QString CreditsText() {
  // The data base was written for this project, so the credits name the project's own field
  // notes (data/species.txt). Each line fits the window's width.
  return QStringList{
      QStringLiteral("  The data base of flowers was originally from the"),
      QStringLiteral("  Bloomscout Field Notes, by its contributors, "),
      QStringLiteral("  the Bloomscout project, 2026, from which an automated retrieval"),
      QStringLiteral("  system for wild flower identification has been constructed"),
      QStringLiteral("  by the Bloomscout developers"),
      QStringLiteral("  The Bloomscout structure is the work of its developers"),
  }
      .join(QLatin1Char('\n'));
}

Form4::Form4()
    : PrintSurface(FontOf(kComic, form4::kPrintPoints),
                   QApplication::palette().color(QPalette::WindowText)) {
  setWindowTitle(QString::fromLatin1(form4::kCaption));
  setObjectName(QStringLiteral("Form4"));
  setAccessibleName(windowTitle());
  setAttribute(Qt::WA_DeleteOnClose);
  resize(form4::kClient);
  command1_ = MakeButton(this, form4::kCommand1);
  connect(command1_, &QPushButton::clicked, this, [this] {
    hide();
    emit returned();
  });
}

void Form4::PrintCredits() { Print(CreditsText()); }

}  // namespace bloomscout
