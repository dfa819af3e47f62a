// The "Připojit soubor ke slovníku" dialog (2700): appends another dictionary file to the
// current dictionary. The file field is read-only and filled by "..."; the result width is the
// larger one or the current dictionary's (the default); repeated records are removed (the
// default) or kept. The checks and the rebuild are the core's (chooseAppendFile,
// appendDictionary), which also show the information box 2059.
//
// The main window asks the 2052 question (confirmAppend) before it runs the dialog with
// AppendDialog::run(parent, state, ui), and refreshes its list afterwards. OK without an
// accepted file only beeps; "Storno" and the closing box change nothing.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/app_state.h"
#include "dictionary/maintenance.h"

namespace selin::gui {

class AppendDialog : public QDialog {
  Q_OBJECT

 public:
  // For the active dictionary (active direction and pair) of `state`.
  AppendDialog(AppState& state, Ui& ui, QWidget* parent = nullptr);

  // Runs the dialog modally; true when the file was appended.
  static bool run(QWidget* parent, AppState& state, Ui& ui);

  QLineEdit* fileField() const { return file_; }            // 2712
  QPushButton* browseButton() const { return browse_; }     // 2711
  QRadioButton* largerWidth() const { return larger_; }     // 2721
  QRadioButton* currentWidth() const { return current_; }   // 2722
  QRadioButton* removeRepeated() const { return remove_; }  // 2731
  QRadioButton* keepRepeated() const { return keep_; }      // 2732
  QPushButton* okButton() const { return ok_; }             // 2750
  QPushButton* cancelButton() const { return cancel_; }     // 2740

  void accept() override;

 private:
  void browse();

  AppState& state_;
  Ui& ui_;
  AppendChoice choice_;
  QLineEdit* file_;
  QPushButton* browse_;
  QRadioButton* larger_;
  QRadioButton* current_;
  QRadioButton* remove_;
  QRadioButton* keep_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace selin::gui
