#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "catalogue.h"
#include "services.h"

namespace bloomscout {

// The species entry window: the user ticks a new species' traits, types its name and appends it
// to the data file. Ticks and name stay after Append and between showings.
class Form2 : public QWidget {
  Q_OBJECT
 public:
  explicit Form2(const Services& services);

  const std::array<QCheckBox*, kTraitCount>& check1() const { return check1_; }
  QLineEdit* text1() const { return text1_; }
  QPushButton* command1() const { return command1_; }
  QPushButton* command2() const { return command2_; }

 signals:
  void returned();

 private:
  void Append();

  const Services& services_;
  std::array<QCheckBox*, kTraitCount> check1_;
  QLineEdit* text1_;
  QPushButton* command1_;
  QPushButton* command2_;
};

}  // namespace bloomscout
