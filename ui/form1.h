#pragma once

// The main window and the program's one application state.
//
// Form1 owns the species table and the selection for the life of the process. Each time it
// becomes the program's active window after another of the program's windows (and at start) it
// reloads the data file, so species appended in the entry window (Form2) become searchable.
// Search scores the table against the ticked boxes and lists the best; a double-click on a name
// selects it and shows the characteristics window (Form3), which prints its report; Help > About
// shows the About window (Form4). The other windows are hidden by their Return buttons, never
// closed by the program; closing one by its title bar discards it.

#include <QCheckBox>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

#include "activation.h"
#include "catalogue.h"
#include "datafile.h"
#include "report.h"
#include "services.h"

class QAction;
class QMenu;
class QPushButton;

namespace bloomscout {

class Form2;
class Form3;
class Form4;
class PictureBox;

class Form1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit Form1(Services services);
  ~Form1() override;

  const SpeciesTable& table() const { return *table_; }
  const Selection& selection() const { return selection_; }

  const std::array<QCheckBox*, kTraitCount>& check1() const { return check1_; }
  QPushButton* command1() const { return command1_; }
  QPushButton* command2() const { return command2_; }
  QPushButton* command3() const { return command3_; }
  QPushButton* command4() const { return command4_; }
  QListWidget* list1() const { return list1_; }
  PictureBox* picture1() const { return picture1_; }
  PictureBox* picture2() const { return picture2_; }
  QMenu* mnu1() const { return mnu1_; }
  QAction* mnu2() const { return mnu2_; }
  QAction* mnu3() const { return mnu3_; }

  // The other windows, while they exist.
  Form2* form2() const;
  Form3* form3() const;
  Form4* form4() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Reload();
  void Search();
  void Reset();
  void ChooseSpecies();
  void ShowSpeciesCount();
  void ShowHelp();
  void ShowAbout();
  void ShowEntryWindow();
  void ShowCharacteristics();
  void ComeBack();

  Services services_;
  std::unique_ptr<SpeciesTable> table_;
  Selection selection_;
  WindowActivation activation_;

  std::array<QCheckBox*, kTraitCount> check1_{};
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  QListWidget* list1_ = nullptr;
  PictureBox* picture1_ = nullptr;
  PictureBox* picture2_ = nullptr;
  QMenu* mnu1_ = nullptr;
  QAction* mnu2_ = nullptr;
  QAction* mnu3_ = nullptr;

  bool started_ = false;
  QPointer<Form2> form2_;
  QPointer<Form3> form3_;
  QPointer<Form4> form4_;
};

}  // namespace bloomscout
