// A one-line entry field that holds either Hebrew or Latin text as stored bytes.
//
// In Hebrew mode every typed character goes through the key map with the Shift and Ctrl state,
// the automatic final letters are applied after each change and the caret steps one place left
// after each insertion, so a word is entered right to left and held in visual order; the core's
// HebrewField functions decide all of that and the widget only applies their result. The text
// is drawn in a Hebrew display font, right-aligned, as the Latin-1 characters of the glyph
// bytes. Copying puts Unicode Hebrew in reading order on the clipboard; a double click selects
// a whole Hebrew word. A read-only field only shows and copies.
//
// In Latin mode it is an ordinary left-aligned field whose bytes are text in the file's Windows
// character set.
#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

#include "text/hebrew.h"

namespace selin::gui {

class HebrewLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit HebrewLineEdit(QWidget* parent = nullptr);

  // Hebrew mode with the regular or script face at the settings' Hebrew font height.
  void setHebrew(bool script, int fontHeight);
  // Hebrew mode with a given Hebrew font.
  void setHebrew(const QFont& font);
  // Latin mode with the given font and Windows character set.
  void setLatin(const QFont& font, int charset);
  bool isHebrew() const { return hebrew_; }

  // The automatic final-letter option.
  void setAutoFinal(bool on) { autoFinal_ = on; }

  // Stored bytes: glyph codes in visual order in Hebrew mode, 8-bit text in Latin mode.
  std::string bytes() const;
  void setBytes(std::string_view bytes);

  // Types one glyph code sent by the character table: inserted untranslated.
  void typeRawGlyph(uint8_t glyph);
  // Alt+N: switches the first final-capable letter from the left between its two forms.
  void toggleFinalLetter();

  // Copies the selection; in Hebrew mode as Unicode in reading order plus the glyph bytes.
  void copySelection();
  // Pastes the clipboard at the caret. In Hebrew mode only Hebrew is taken (as glyph bytes);
  // other text is refused with the system beep.
  void pasteClipboard();
  // Selects the word at character position `pos` by the program's word rule (Hebrew mode).
  void selectWordAt(int pos);

 signals:
  // Enter without Ctrl in Hebrew mode (the owner confirms).
  void confirmed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  HebrewField readField() const;
  void applyField(const HebrewField& field);
  void typeByte(uint8_t byte, bool shift, bool ctrl);
  void deleteKey();

  bool hebrew_ = false;
  bool autoFinal_ = true;
  int charset_ = 238;
  HebrewField::LastKey lastKey_ = HebrewField::None;
};

}  // namespace selin::gui
