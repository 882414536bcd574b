// The least a Qt program does to show a window: one empty window, ending as soon as it is
// active. The floor that bloomscout_bench_startup measures the main window against. With
// --text the window shows one label, which adds what the font system costs at start.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  if (argc > 1 && QByteArray(argv[1]) == "--text") {
    new QLabel(QStringLiteral("Flower variable choices"), &window);
  }
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &app, [&](QWindow* focus) {
    if (focus == window.windowHandle()) QTimer::singleShot(0, &app, [&] { app.exit(0); });
  });
  window.resize(706, 438);
  window.show();
  return app.exec();
}
