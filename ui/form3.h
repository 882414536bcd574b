#pragma once

#include <QPushButton>

#include "printsurface.h"
#include "report.h"

namespace bloomscout {

class WindowActivation;

// The characteristics window: prints the report of the current selection every time it becomes
// the program's active window; Return clears it and hides it.
class Form3 : public PrintSurface {
  Q_OBJECT
 public:
  Form3(const Selection& selection, WindowActivation& activation);

  QPushButton* command1() const { return command1_; }

 signals:
  void returned();

 private:
  void PrintReport();

  const Selection& selection_;
  QPushButton* command1_;
};

}  // namespace bloomscout
