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

  // Counts window as activated now, as its own activation would, unless it is already the
  // program's active window. The program's start is the main window's first activation even
  // where the window system gives a new window no focus.
  void Claim(QWidget* window);

 signals:
  // window is the top-level widget that became the program's active window.
  void activated(QWidget* window);

 private:
  void FocusWindowChanged(QWindow* window);

  QPointer<QWindow> last_;  // the last of the program's own windows to be active
};

}  // namespace bloomscout
