/*
 * Puts a QLineEdit between Qt events and the core's HebrewField rules. In Hebrew mode each edit
 * reads the widget into a HebrewField, hands it to a core function, and writes the result back
 * through applyField. The HebrewField carries text as glyph bytes plus caret, anchor and last key.
 * Copy, paste, the mouse selection clipboard and the context menu go through the clipboard
 * helpers, so no glyph characters leave the field unconverted. In Latin mode most events fall
 * through to QLineEdit.
 */
#include "gui/hebrew_line_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMouseEvent>

#include "text/word_at.h"
#include "gui/hebrew_clipboard.h"
#include "gui/hebrew_fonts.h"
#include "gui/hebrew_input.h"
#include "gui/qt_text.h"

namespace selin::gui {

HebrewLineEdit::HebrewLineEdit(QWidget* parent) : QLineEdit(parent) {
  // Glyph text is drawn left to right exactly as stored; no bidi.
  setLayoutDirection(Qt::LeftToRight);
}

void HebrewLineEdit::setHebrew(bool script, int fontHeight) {
  setHebrew(hebrewFont(script, fontHeight));
}

void HebrewLineEdit::setHebrew(const QFont& font) {
  // The bytes are read in the old mode and written back in the new one, so the stored content
  // survives the switch.
  std::string keep = bytes();
  hebrew_ = true;
  setAcceptDrops(false);  // dropped text would bypass the key map
  setFont(font);
  setAlignment(Qt::AlignRight);
  setBytes(keep);
}

void HebrewLineEdit::setLatin(const QFont& font, int charset) {
  std::string keep = bytes();
  hebrew_ = false;
  setAcceptDrops(true);
  charset_ = charset;
  setFont(font);
  setAlignment(Qt::AlignLeft);
  setBytes(keep);
}

std::string HebrewLineEdit::bytes() const {
  return hebrew_ ? toGlyphs(text()) : toLatin(text(), charset_);
}

void HebrewLineEdit::setBytes(std::string_view bytes) {
  setText(hebrew_ ? fromGlyphs(bytes) : fromLatin(bytes, charset_));
}

HebrewField HebrewLineEdit::readField() const {
  HebrewField f;
  // Offsets map one-to-one because each glyph byte is shown as one Latin-1 character.
  f.text = toGlyphs(text());
  f.caret = size_t(cursorPosition());
  f.anchor = f.caret;
  if (hasSelectedText()) {
    size_t start = size_t(selectionStart());
    size_t end = start + size_t(selectedText().size());
    // The anchor is whichever selection end the caret is not at. Example: a selection starting at
    // 2 with 3 characters and the caret at 2 gives anchor 5. With the caret at 5 the anchor is 2.
    f.anchor = f.caret == start ? end : start;
  }
  f.lastKey = lastKey_;
  return f;
}

void HebrewLineEdit::applyField(const HebrewField& field) {
  lastKey_ = field.lastKey;
  QString t = fromGlyphs(field.text);
  // Unchanged text is not reset, so the widget's own state is not disturbed when only the caret
  // moved.
  if (t != text()) setText(t);
  // A negative length selects backwards, so the caret ends at field.caret and the anchor stays at
  // field.anchor.
  if (field.anchor != field.caret)
    setSelection(int(field.anchor), int(field.caret) - int(field.anchor));
  else
    setCursorPosition(int(field.caret));
}

void HebrewLineEdit::typeByte(uint8_t byte, bool shift, bool ctrl) {
  HebrewField f = readField();
  // The program-wide raw flag is passed to the core, which decides whether this byte is mapped.
  // The core's verdict then picks one of the four actions.
  switch (typeIntoHebrewField(f, byte, shift, ctrl, rawNextChar(), autoFinal_)) {
    case FieldKeyResult::Changed: applyField(f); break;
    case FieldKeyResult::Copy: copySelection(); break;
    case FieldKeyResult::Paste: pasteClipboard(); break;
    // Even an ignored key keeps the core's record of the last key.
    case FieldKeyResult::Ignored: lastKey_ = f.lastKey; break;
  }
}

void HebrewLineEdit::typeRawGlyph(uint8_t glyph) {
  // Setting the program-wide flag first makes the core take this byte untranslated.
  rawNextChar() = true;
  typeByte(glyph, false, false);
}

void HebrewLineEdit::toggleFinalLetter() {
  HebrewField f = readField();
  applyFinalLetters(f.text, autoFinal_, true);
  // The caret and anchor are clamped in case the letter change altered the text length.
  f.caret = std::min(f.caret, f.text.size());
  f.anchor = std::min(f.anchor, f.text.size());
  applyField(f);
}

void HebrewLineEdit::copySelection() {
  if (!hasSelectedText()) return;
  if (!hebrew_) {
    copy();
    return;
  }
  // The selected glyph characters are turned back into bytes. The clipboard helper then adds the
  // Unicode reading-order text beside them.
  putOnClipboard(hebrewMimeData(toGlyphs(selectedText())));
}

void HebrewLineEdit::pasteClipboard() {
  if (!hebrew_) {
    paste();
    return;
  }
  if (isReadOnly()) return;
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  const std::optional<std::string> glyphs = mime ? glyphsFromMimeData(*mime) : std::nullopt;
  // A missing clipboard or text that is not Hebrew is refused with a beep. The field is left
  // untouched.
  if (!glyphs) {
    QApplication::beep();
    return;
  }
  HebrewField f = readField();
  // The pasted glyphs replace the selection, and the caret lands after them. Example: caret 4,
  // anchor 1 and two pasted bytes replace positions 1 to 4, and the caret ends at 3.
  size_t lo = std::min(f.caret, f.anchor), hi = std::max(f.caret, f.anchor);
  f.text.replace(lo, hi - lo, *glyphs);
  f.caret = f.anchor = lo + glyphs->size();
  f.lastKey = HebrewField::None;
  hebrewFieldChanged(f, autoFinal_);
  applyField(f);
}

void HebrewLineEdit::keyPressEvent(QKeyEvent* event) {
  // Copy is checked before the mode and read-only tests, so read-only and Latin fields can still
  // copy.
  if (event->matches(QKeySequence::Copy)) {
    copySelection();
    return;
  }
  if (!hebrew_ || isReadOnly()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const int key = event->key();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !ctrl) {
    emit confirmed();
    QLineEdit::keyPressEvent(event);  // returnPressed for owners that listen to it
    return;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) {
    // Ignored events travel to the parent window, which handles focus changes and cancelling.
    event->ignore();  // the owner's keys: next field, cancel
    return;
  }
  if (key == Qt::Key_Delete) {
    deleteKey();
    return;
  }
  // Recorded before typeByte, because readField passes lastKey_ on to the core.
  if (key == Qt::Key_Backspace) lastKey_ = HebrewField::Backspace;
  if (std::optional<TypedKey> k = typedKey(*event)) {
    typeByte(k->byte, k->shift, k->ctrl);
    return;
  }
  // Caret movement and selection keep their usual meaning; nothing else edits the field.
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: QLineEdit::keyPressEvent(event); return;
    // Up, Down, Page keys and the like are ignored here and passed to the parent; they never reach
    // QLineEdit.
    default: event->ignore();
  }
}

void HebrewLineEdit::deleteKey() {
  HebrewField f = readField();
  hebrewFieldKeyDown(f, HebrewField::Delete, autoFinal_);
  applyField(f);
}

void HebrewLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!hebrew_) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Text composed by an input method is typed character by character like keys; nothing is
  // shown while it is being composed.
  for (QChar c : event->commitString()) {
    // Each committed character is wrapped in a key event with no modifiers, so typedKey applies
    // the same byte rules. Characters it refuses are dropped, and pre-edit text is never shown.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    if (std::optional<TypedKey> k = typedKey(key)) typeByte(k->byte, false, false);
  }
  event->accept();
}

void HebrewLineEdit::mousePressEvent(QMouseEvent* event) {
  // Swallowing the middle button in Hebrew mode blocks QLineEdit from pasting raw text from the
  // selection clipboard.
  if (hebrew_ && event->button() == Qt::MiddleButton) return;  // no selection paste
  QLineEdit::mousePressEvent(event);
}

void HebrewLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (hebrew_ && event->button() == Qt::MiddleButton) return;
  QLineEdit::mouseReleaseEvent(event);
  // The base class left the glyph characters on the selection clipboard.
  if (hebrew_ && hasSelectedText()) putOnSelectionClipboard(toGlyphs(selectedText()));
}

void HebrewLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!hebrew_ || event->button() != Qt::LeftButton) {
    QLineEdit::mouseDoubleClickEvent(event);
    return;
  }
  // The base double-click is skipped in Hebrew mode, so only the program's word rule chooses the
  // selection.
  selectWordAt(cursorPositionAt(event->position().toPoint()));
  if (hasSelectedText()) putOnSelectionClipboard(toGlyphs(selectedText()));
}

void HebrewLineEdit::selectWordAt(int pos) {
  const QString t = text();
  // Each UTF-16 unit becomes one element; a negative position is clamped to 0.
  const std::vector<uint32_t> chars(t.utf16(), t.utf16() + t.size());
  const TextSpan span =
      findWordAt(chars, std::vector<int>(chars.size(), 0), size_t(std::max(pos, 0)));
  if (span.found) setSelection(int(span.start), int(span.length));
}

void HebrewLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // Copy and paste go through this field's own conversions.
  for (QAction* action : menu->actions()) {
    // Actions are matched by QLineEdit's standard object names. Copy is rewired in both modes,
    // because copySelection itself falls back to copy() in Latin mode.
    if (action->objectName() == QLatin1String("edit-copy")) {
      disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, &HebrewLineEdit::copySelection);
    } else if (action->objectName() == QLatin1String("edit-paste") && hebrew_) {
      disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, &HebrewLineEdit::pasteClipboard);
    } else if (action->objectName() == QLatin1String("edit-delete") && hebrew_) {
      disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, &HebrewLineEdit::deleteKey);
    } else if (hebrew_ && (action->objectName() == QLatin1String("edit-cut") ||
                           action->objectName() == QLatin1String("edit-undo") ||
                           action->objectName() == QLatin1String("edit-redo"))) {
      action->setEnabled(false);  // these would bypass the Hebrew field rules
    }
  }
  // popup does not block, so the menu deletes itself once it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace selin::gui
