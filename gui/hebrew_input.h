// Keyboard input for widgets that hold Hebrew: turns a Qt key press into the byte the key map
// expects, with the Shift and Ctrl state of that moment.
//
// The key map works on the character codes of an ordinary Latin keyboard: letters and
// punctuation as typed, Ctrl+letter as the control codes 0x01..0x1A (computed from the key, not
// from the platform's text, which differs between platforms), backspace as 0x08, and the bytes
// 0xE0..0xFA that a Hebrew keyboard layout produces in code page 1255. The QLineEdit-based
// HebrewLineEdit uses this, and so can a QTextEdit region that holds Hebrew.
#pragma once

#include <QKeyEvent>
#include <cstdint>
#include <optional>

namespace selin::gui {

struct TypedKey {
  uint8_t byte = 0;
  bool shift = false;
  bool ctrl = false;
};

// The character a key press types, or nothing for keys that type no character (arrows,
// function keys, Alt combinations, characters outside the 8-bit range).
std::optional<TypedKey> typedKey(const QKeyEvent& event);

// The character table's one-shot flag: when set, the next character typed into a Hebrew field
// is inserted untranslated. One flag for the whole program: the application state's, once the
// main window has bound it (null unbinds it).
bool& rawNextChar();
void bindRawNextChar(bool* flag);

}  // namespace selin::gui
