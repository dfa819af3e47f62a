// The six book slots in the file-slots dialog ("Otevřít knihy"), over the core's
// beginOpenBooksDialog, browseBookFile, confirmOpenBooksDialog and cancelOpenBooksDialog. OK
// always closes the dialog; the slots whose first verse was found are then shown.
#pragma once

#include <vector>

#include "app/app_state.h"
#include "book/book_open.h"
#include "gui/dialogs/file_slots_dialog.h"

namespace selin::gui {

class BookFileSlots : public FileSlots {
 public:
  // Closes every book file.
  explicit BookFileSlots(AppState& state);

  QString windowTitle() const override;
  std::vector<Group> groups() const override;
  int groupColumns() const override { return 2; }
  RowTexts rowTexts(int slot) const override { return {4411 + slot, 4431 + slot}; }
  int okText() const override { return 4451; }
  int cancelText() const override { return 4450; }
  int maxNameLength() const override;

  int count() const override { return kBookSlots; }
  Field field(int slot) const override;
  void setField(int slot, bool checked, const std::string& name) override;
  bool browse(int slot, Ui& ui) override;
  bool confirm(Ui& ui) override;
  void cancel() override;

  // After OK: the slots whose first verse was found.
  const std::vector<int>& shown() const { return shown_; }

 private:
  AppState& state_;
  OpenBooksRows fields_;
  std::vector<int> shown_;
};

}  // namespace selin::gui
