// The Hebrew character table window: a 6 x 7 grid of the letters, vowel points and signs of the
// Hebrew display font. A click types the cell's glyph (Shift: its alternative form) into the
// Hebrew field in use; the "END" cell switches that field's last letter to or from its final
// form. Hovering names the character, its numeric value and its key.
//
// The window only reports the click as characterTyped(code); whoever creates it connects the
// signal to the receiver (the main window routes it to the field in use). The cells, codes and
// glyph places come from core/tools/char_table.h.
#pragma once

#include <QPointer>
#include <QWidget>

namespace selin::gui {

class HebrewLineEdit;

class CharTableWindow : public QWidget {
  Q_OBJECT

 public:
  // A top-level tool window without a system menu, caption string 2003, white background.
  explicit CharTableWindow(QWidget* parent = nullptr);

  // The glyphs in the regular or the script face (Opt_script).
  void setScript(bool script);
  bool script() const { return script_; }
  // Kept above other windows (Opt_topmost).
  void setTopmost(bool topmost);
  // Tooltips on hovering (Opt_tooltip).
  void setToolTipsShown(bool on) { toolTips_ = on; }

  // The cell under a client point, -1 outside the grid.
  int cellAt(const QPoint& point) const;

 signals:
  // The character message: a glyph code to insert untranslated, or 1 (kFinalLetterToggle) to
  // switch the receiver's last letter between its normal and final form.
  void characterTyped(int code);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  bool script_ = false;
  bool toolTips_ = true;
};

// What a receiver does with the table's character: 1 switches the final letter of `field`,
// any other code is inserted untranslated at the caret, as if typed.
void typeIntoField(HebrewLineEdit& field, int code);

// A field that takes the table's characters before every other receiver while it is visible:
// the book search dialog registers its text field here while it is open (nullptr clears it).
void setPriorityCharReceiver(HebrewLineEdit* field);
HebrewLineEdit* priorityCharReceiver();

}  // namespace selin::gui
