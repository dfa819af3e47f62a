// The "Otevřít slovníky" dialog (2600): for each of the six dictionary slots an "Otevřít" box,
// the file's title, its file-name field and a "..." button. It only shows the fields; opening,
// checking and loading the slots are the core's (beginOpenDialog, browseDictionaryFile,
// confirmOpenDialog, cancelOpenDialog).
//
// While the dialog exists no dictionary file is open. OK that passes every check loads the slots
// and closes the dialog; a refused OK leaves the dialog open and the slots as they were; "Storno"
// and the closing box reopen the files that were open.
//
// The main window runs it with OpenDictionariesDialog::run(parent, state, ui) and afterwards
// refreshes its list (in dictionary mode from record 0), menu and status bar.
#pragma once

#include <array>

#include "app/app_state.h"
#include "gui/dialogs/file_slot_rows.h"

namespace selin::gui {

class OpenDictionariesDialog : public QDialog {
  Q_OBJECT

 public:
  // Closes every dictionary file and fills the fields from the slots.
  OpenDictionariesDialog(AppState& state, Ui& ui, QWidget* parent = nullptr);
  // A dialog that ends without OK or "Storno" reopens the files as "Storno" does.
  ~OpenDictionariesDialog() override;

  // Runs the dialog modally; true when OK loaded the slots.
  static bool run(QWidget* parent, AppState& state, Ui& ui);

  // Field i: into Hebrew pairs 0..2 (controls 2601.., 2611.., 2621.., 2631..), then from
  // Hebrew pairs 0..2 (2604.., 2614.., 2624.., 2634..).
  QCheckBox* openBox(int i) const { return rows_[size_t(i)].box; }
  QLabel* titleLabel(int i) const { return rows_[size_t(i)].title; }
  QLineEdit* nameField(int i) const { return rows_[size_t(i)].name; }
  QPushButton* browseButton(int i) const { return rows_[size_t(i)].browse; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  void accept() override;
  void reject() override;

 private:
  using Row = FileSlotRow;
  void browse(int i);
  void readFields();
  void showFields();

  AppState& state_;
  Ui& ui_;
  OpenDialogFields fields_;
  std::array<int, kDictionarySlots> codePages_{};
  std::array<Row, kDictionarySlots> rows_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool done_ = false;
};

}  // namespace selin::gui
