// The three lexicon slots in the file-slots dialog ("Otevřít lexikony"), a group "Lexikon n"
// each, over the core's lexicon/open_dialog.h. In lexicon mode the main window shows the
// active lexicon from its first record afterwards.
#pragma once

#include <array>

#include "app/app_state.h"
#include "gui/dialogs/file_slots_dialog.h"
#include "lexicon/open_dialog.h"

namespace selin::gui {

class LexiconFileSlots : public FileSlots {
 public:
  // Closes every lexicon file.
  explicit LexiconFileSlots(AppState& state);

  QString windowTitle() const override;
  std::vector<Group> groups() const override;
  RowTexts rowTexts(int slot) const override { return {2651 + slot, 2681 + slot}; }
  int okText() const override { return 2691; }
  int cancelText() const override { return 2690; }

  int count() const override { return kLexiconSlotCount; }
  Field field(int slot) const override;
  void setField(int slot, bool checked, const std::string& name) override;
  bool browse(int slot, Ui& ui) override;
  bool confirm(Ui& ui) override;
  void cancel() override;

 private:
  AppState& state_;
  LexiconDialogFields fields_;
  std::array<int, kLexiconSlotCount> codePages_{};
};

}  // namespace selin::gui
