#include "form2.h"

#include "controls.h"
#include "datafile.h"
#include "encoding.h"
#include "error.h"
#include "layout.h"

namespace bloomscout {

Form2::Form2(const Services& services) : services_(services) {
  using namespace form2;
  setWindowTitle(QString::fromLatin1(kCaption));
  setObjectName(QStringLiteral("Form2"));
  setAccessibleName(windowTitle());
  setAttribute(Qt::WA_DeleteOnClose);  // closed by its title bar, it starts afresh next time
  resize(kClient);

  ApplyRow(new ShapeOutline(this), kShape1);
  MakeLabel(this, kLabel1);
  check1_ = MakeTraitBoxes(this, kBoxWidths, kShape1.rect.right() - ShapeOutline::BorderPixels);
  MakeLabel(this, kLabel2);
  text1_ = new QLineEdit(this);
  ApplyRow(text1_, kText1);
  MakeLabel(this, kLabel3);
  command1_ = MakeButton(this, kCommand1);
  command2_ = MakeButton(this, kCommand2);

  // Boxes from the last to the first, then Append, the name, Return.
  QWidget* previous = check1_.back();
  for (auto box = check1_.rbegin() + 1; box != check1_.rend(); ++box) {
    setTabOrder(previous, *box);
    previous = *box;
  }
  setTabOrder(previous, command1_);
  setTabOrder(command1_, text1_);
  setTabOrder(text1_, command2_);
  check1_.back()->setFocus();

  connect(command1_, &QPushButton::clicked, this, &Form2::Append);
  connect(command2_, &QPushButton::clicked, this, [this] {
    hide();
    emit returned();
  });
}

void Form2::Append() {
  try {
    const std::string name = Utf8ToCp1252(text1_->text().toStdString());
    AppendEntry(name, BuildTraitString(ReadTicks(check1_)));
  } catch (const DataError& error) {
    ReportDataError(services_, this, error);
    return;
  }
  services_.beep();
  services_.message(this, QString::fromLatin1(kAppTitle),
                    QStringLiteral("Your entry has been appended"));
}

}  // namespace bloomscout
