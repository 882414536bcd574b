#include "form3.h"

#include "activation.h"
#include "controls.h"
#include "encoding.h"
#include "layout.h"

namespace bloomscout {
Form3::Form3(const Selection& selection, WindowActivation& activation)
    : PrintSurface(FontOf(kTimes, form3::kPrintPoints), Qt::black), selection_(selection) {
  setWindowTitle(QString::fromLatin1(form3::kCaption));
  setObjectName(QStringLiteral("Form3"));
  setAccessibleName(windowTitle());
  setAttribute(Qt::WA_DeleteOnClose);  // closed by its title bar, it starts afresh next time
  resize(form3::kClient);
  command1_ = MakeButton(this, form3::kCommand1);
  connect(command1_, &QPushButton::clicked, this, [this] {
    Clear();
    hide();
    emit returned();
  });
  connect(&activation, &WindowActivation::activated, this, [this](QWidget* window) {
    if (window == this) PrintReport();
  });
}

void Form3::PrintReport() {
  for (const std::string& line : ReportLines(selection_)) {
    Print(QString::fromStdString(Cp1252ToUtf8(line)));
  }
}

}  // namespace bloomscout
