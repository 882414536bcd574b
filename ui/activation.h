#pragma once

// Tells a window when it becomes the program's active window after another of the program's own
// windows was. Coming back from another application to the window that was already active, or
// closing a message box or a menu, is no activation.

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace bloomscout {

class WindowActivation : public QObject {
  Q_OBJECT
 public:
  explicit WindowActivation(QObject* parent = nullptr);

 signals:
  // window is the top-level widget that became the program's active window.
  void activated(QWidget* window);

 private:
  void FocusWindowChanged(QWindow* window);

  QPointer<QWindow> last_;  // the last of the program's own windows to be active
};

}  // namespace bloomscout
