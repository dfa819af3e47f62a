// The word input window: a small always-on-top tool window with the key word, its translation
// and the one-character type, through which words are added to, changed in and deleted from
// the active dictionary. The main window opens it in one of three modes; OK calls the core's
// add, change or delete and tells the main window to refresh, Storno just hides it.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <array>

#include "app/app_state.h"
#include "dictionary/editing.h"
#include "gui/hebrew_line_edit.h"
#include "gui/input_window_base.h"

namespace selin::gui {

class InputWindow : public InputWindowBase {
  Q_OBJECT

 public:
  InputWindow(AppState& state, Ui& ui, QWidget* parent);

  // Fonts and typing of the three fields for the active direction: the key field holds Hebrew
  // from Hebrew, the translation field into Hebrew; the type field is always Latin.
  void applyViewMode(const QFont& latinFont, int charset, bool script, int hebrewHeight,
                     int direction, bool autoFinal);

  // Opens the window in `mode`: Edit and Delete copy the three texts of list row 0 first, Add
  // keeps the fields as they are.
  void openFor(InputMode mode);
  void clearFields();
  void confirm() override;

  // The character message: 1 switches the final letter of the Hebrew field, any other value is
  // typed there untranslated.
  void typeCharacter(int c);

  HebrewLineEdit* field(int i) const { return fields_[size_t(i)]; }
  // The field that holds Hebrew in the current direction (0 or 1).
  int hebrewField() const { return direction_ == kFromHebrew ? 0 : 1; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WordInput readInput() const;
  void layoutControls() override;

  std::array<HebrewLineEdit*, 3> fields_{};
  int direction_ = kFromHebrew;
};

}  // namespace selin::gui
