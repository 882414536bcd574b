#pragma once

#include <QPushButton>

#include "printsurface.h"

namespace bloomscout {

// The About window: the main window prints the credits on it each time it is shown; Return
// hides it without clearing, so the next credits are printed further down.
class Form4 : public PrintSurface {
  Q_OBJECT
 public:
  Form4();

  void PrintCredits();
  QPushButton* command1() const { return command1_; }

 signals:
  void returned();

 private:
  QPushButton* command1_;
};

// The six lines of credits, joined by line feeds.
QString CreditsText();

}  // namespace bloomscout
