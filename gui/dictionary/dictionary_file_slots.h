// The six dictionary slots in the file-slots dialog ("Otevřít slovníky"): into Hebrew pairs
// 1-3, then from Hebrew pairs 1-3, over the core's beginOpenDialog, browseDictionaryFile,
// confirmOpenDialog and cancelOpenDialog. The main window refreshes its list afterwards (in
// dictionary mode from record 0), its menu and its status bar.
#pragma once

#include <array>

#include "app/app_state.h"
#include "dictionary/open_dialog.h"
#include "gui/dialogs/file_slots_dialog.h"

namespace selin::gui {

class DictionaryFileSlots : public FileSlots {
 public:
  // Closes every dictionary file.
  explicit DictionaryFileSlots(AppState& state);

  QString windowTitle() const override;
  std::vector<Group> groups() const override;
  RowTexts rowTexts(int slot) const override;
  int okText() const override { return 2638; }
  int cancelText() const override { return 2637; }

  int count() const override { return kDictionarySlots; }
  Field field(int slot) const override;
  void setField(int slot, bool checked, const std::string& name) override;
  bool browse(int slot, Ui& ui) override;
  bool confirm(Ui& ui) override;
  void cancel() override;

 private:
  AppState& state_;
  OpenDialogFields fields_;
  std::array<int, kDictionarySlots> codePages_{};
};

}  // namespace selin::gui
