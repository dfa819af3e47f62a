// The "Změnit popis aktuálního slovníku/lexikonu" dialog (2800): shows the current title
// ("Původní text:") and a field for the new one ("Nový text:") that starts with it. OK writes
// the new title (at most 39 characters) into the active dictionary, or in lexicon mode the
// active lexicon, through the core (changeDictionaryTitle, changeLexiconTitle).
//
// The main window runs it with TitleDialog::run(parent, state, ui) and refreshes its status
// line and menu afterwards. "Storno" and the closing box change nothing.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_state.h"

namespace selin::gui {

class TitleDialog : public QDialog {
  Q_OBJECT

 public:
  TitleDialog(AppState& state, Ui& ui, QWidget* parent = nullptr);

  // Runs the dialog modally; true when the title was written.
  static bool run(QWidget* parent, AppState& state, Ui& ui);

  QLabel* oldTitle() const { return old_; }              // 2840
  QLineEdit* newTitle() const { return new_; }           // 2850
  QPushButton* okButton() const { return ok_; }          // 2810
  QPushButton* cancelButton() const { return cancel_; }  // 2820

  void accept() override;

 private:
  AppState& state_;
  Ui& ui_;
  int codePage_ = 238;
  QLabel* old_;
  QLineEdit* new_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace selin::gui
