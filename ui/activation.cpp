#include "activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

namespace bloomscout {

WindowActivation::WindowActivation(QObject* parent) : QObject(parent) {
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
          &WindowActivation::FocusWindowChanged);
}

void WindowActivation::Claim(QWidget* window) {
  QWindow* handle = window->windowHandle();
  if (handle == nullptr || handle == last_) return;
  last_ = handle;
  emit activated(window);
}

void WindowActivation::FocusWindowChanged(QWindow* window) {
  // Another application (no focus window), a message box (modal) or a menu (a popup) does not
  // count: the program's active window stays what it was.
  if (window == nullptr || window->modality() != Qt::NonModal) return;
  const Qt::WindowType type = window->type();
  if (type != Qt::Window && type != Qt::Dialog) return;
  if (window == last_) return;
  last_ = window;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() == window) {
      emit activated(widget);
      return;
    }
  }
}

}  // namespace bloomscout
