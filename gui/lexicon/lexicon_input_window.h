// The lexicon input window: a tool window with the headword field and the record text, in
// which every header item and the comment of a record appear as one marked-up text (fields
// wrapped in "#", Hebrew runs in "{" "}"). Typing inside a Hebrew run goes through the key map
// from right to left; OK hands the text to the core, which checks it and rewrites the lexicon.
#pragma once

#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include "app/app_state.h"
#include "gui/hebrew_line_edit.h"
#include "gui/input_window_base.h"
#include "gui/rtf_view.h"

namespace selin::gui {

// The record text: Hebrew runs are typed through the key map and right to left, Backspace and
// Delete remove whole letters there, paste into a run takes only Hebrew, and the character
// formats follow the braces after every change. Copying and word selection are the text view's.
class RecordTextEdit : public RtfView {
  Q_OBJECT

 public:
  explicit RecordTextEdit(QWidget* parent);

  void setFormats(const QTextCharFormat& hebrew, const QTextCharFormat& latin, bool autoFinal);
  // Re-applies the Hebrew and Latin formats of the whole text, keeping the caret.
  void applyFormats();
  // Inserts "{}" at the caret and puts the caret between the braces.
  void insertHebrewRun();
  // Types a glyph: into the run around the caret through the key map unless `raw`.
  void typeIntoRun(uint8_t byte, bool shift, bool ctrl, bool raw);
  // Alt+N: switches the final letter of the run around the caret.
  bool toggleFinalInRun();
  // The text as bytes, one per character position (for the run detection).
  std::string positionBytes() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Backspace or Delete without a selection inside a run; false when the caret is in no run.
  bool deleteLetterInRun(bool backspace);
  // After a change inside a run: final letters and, unless deleting, the caret one place left.
  void finishRunChange(bool deleting);
  void replaceChanged(const std::string& before, const std::string& after);

  QTextCharFormat hebrew_, latin_;
  bool autoFinal_ = true;
};

class LexiconInputWindow : public InputWindowBase {
  Q_OBJECT

 public:
  LexiconInputWindow(AppState& state, Ui& ui, QWidget* parent);

  void applyViewMode(bool script, int hebrewHeight, int charset, bool autoFinal);
  // Opens the window in `mode` for the record of list row 0 (Edit, Delete) or a new record.
  void openFor(InputMode mode);
  void confirm() override;
  void typeCharacter(int c);

  HebrewLineEdit* headword() const { return headword_; }
  RecordTextEdit* recordText() const { return text_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layoutControls() override;
  void cancelled() override { restoreControls(); }
  void restoreControls();

  HebrewLineEdit* headword_;
  RecordTextEdit* text_;
  QPushButton* he_;
  bool textFocusedLast_ = false;
  int64_t offset_ = 0;  // the record being edited or deleted
};

}  // namespace selin::gui
