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

namespace selin::gui {

class InputWindow : public QWidget {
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

  // OK (command 10) and Storno (command 11).
  void confirm();
  void cancel();

  // The character message: 1 switches the final letter of the Hebrew field, any other value is
  // typed there untranslated.
  void typeCharacter(int c);

  HebrewLineEdit* field(int i) const { return fields_[size_t(i)]; }
  // The field that holds Hebrew in the current direction (0 or 1).
  int hebrewField() const { return direction_ == kFromHebrew ? 0 : 1; }

 signals:
  // OK changed the dictionary (the list shows the new state) or Storno closed the window.
  void finished(bool changed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  WordInput readInput() const;
  void layoutControls();

  AppState& state_;
  Ui& ui_;
  std::array<HebrewLineEdit*, 3> fields_{};
  QPushButton* ok_;
  QPushButton* cancel_;
  int direction_ = kFromHebrew;
  int charset_ = 238;
  int rowHeight_ = 38;
};

}  // namespace selin::gui
