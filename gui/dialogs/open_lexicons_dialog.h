// The "Otevřít lexikony" dialog (2650): for each of the three lexicon slots a group "Lexikon n"
// with an "Otevřít" box, the file-name field, a "..." button and the file's title. It only shows
// the fields; the checks and the opening are the core's (lexicon/open_dialog.h).
//
// While the dialog exists no lexicon file is open. OK that passes every check loads the slots
// and closes the dialog; a refused OK leaves the dialog open and the slots as they were;
// "Storno" and the closing box reopen the files that were open.
//
// The main window runs it with OpenLexiconsDialog::run(parent, state, ui) and afterwards, in
// lexicon mode, shows the active lexicon from its first record.
#pragma once

#include <array>

#include "app/app_state.h"
#include "gui/dialogs/file_slot_rows.h"
#include "lexicon/open_dialog.h"

namespace selin::gui {

class OpenLexiconsDialog : public QDialog {
  Q_OBJECT

 public:
  // Closes every lexicon file and fills the fields from the slots.
  OpenLexiconsDialog(AppState& state, Ui& ui, QWidget* parent = nullptr);
  ~OpenLexiconsDialog() override;

  // Runs the dialog modally; true when OK loaded the slots.
  static bool run(QWidget* parent, AppState& state, Ui& ui);

  // Slot k = 0..2: box 2651 + k, title 2661 + k, name field 2671 + k, browse 2681 + k.
  QCheckBox* openBox(int k) const { return rows_[size_t(k)].box; }
  QLabel* titleLabel(int k) const { return rows_[size_t(k)].title; }
  QLineEdit* nameField(int k) const { return rows_[size_t(k)].name; }
  QPushButton* browseButton(int k) const { return rows_[size_t(k)].browse; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  void accept() override;
  void reject() override;

 private:
  using Row = FileSlotRow;
  void browse(int k);
  void readFields();
  void showFields();

  AppState& state_;
  Ui& ui_;
  LexiconDialogFields fields_;
  std::array<int, kLexiconSlots> codePages_{};
  std::array<Row, kLexiconSlots> rows_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool done_ = false;
};

}  // namespace selin::gui
