/*
 * Turns Qt key presses into the single bytes the key map works on, and keeps the program-wide
 * raw-next-character flag behind a pointer that the main window can rebind.
 */
#include "gui/hebrew_input.h"

namespace selin::gui {

std::optional<TypedKey> typedKey(const QKeyEvent& event) {
  Qt::KeyboardModifiers mods = event.modifiers();
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  TypedKey k;
  k.shift = mods & Qt::ShiftModifier;
  k.ctrl = mods & Qt::ControlModifier;
  int key = event.key();
  if (k.ctrl) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
      // Computed from the key code: Ctrl+A gives 0x01 and Ctrl+Z gives 0x1A. Any other Ctrl key
      // types nothing.
      k.byte = uint8_t(key - Qt::Key_A + 1);
      return k;
    }
    return std::nullopt;
  }
  switch (key) {
    case Qt::Key_Backspace: k.byte = 0x08; return k;
    case Qt::Key_Tab: k.byte = 0x09; return k;
    case Qt::Key_Return:
    case Qt::Key_Enter: k.byte = 0x0D; return k;
    case Qt::Key_Escape: k.byte = 0x1B; return k;
    default: break;
  }
  QString text = event.text();
  if (text.size() != 1) return std::nullopt;
  char16_t c = text.at(0).unicode();
  if (c >= 0x20 && c <= 0xFF && c != 0x7F) {
    k.byte = uint8_t(c);
  } else if (c >= 0x05D0 && c <= 0x05EA) {
    k.byte = uint8_t(0xE0 + (c - 0x05D0));  // a Hebrew layout's letter, as code page 1255 has it
  } else {
    return std::nullopt;
  }
  return k;
}

namespace {

// Until a flag is bound, the pointer targets this private fallback, so rawNextChar always returns
// a usable reference. Binding null returns to the fallback.
bool unboundFlag = false;
bool* boundFlag = &unboundFlag;

}  // namespace

bool& rawNextChar() { return *boundFlag; }

void bindRawNextChar(bool* flag) { boundFlag = flag ? flag : &unboundFlag; }

}  // namespace selin::gui
