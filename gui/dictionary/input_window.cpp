/*
 * Implements the word input window, whose three HebrewLineEdit fields are event-filtered by the
 * window for Enter, Escape and Tab. applyViewMode decides which field holds Hebrew. openFor fills
 * the fields from list row 0 and records the mode in state_.main.inputMode. confirm validates the
 * Latin texts and calls addWord, changeWord or deleteWord; only on Done does it clear the mode,
 * hide the window and emit finished(true).
 */
#include "gui/dictionary/input_window.h"

#include <QKeyEvent>

#include "dictionary/editing.h"
#include "gui/qt_text.h"
#include "text/codepage.h"

namespace selin::gui {

InputWindow::InputWindow(AppState& state, Ui& ui, QWidget* parent)
    : InputWindowBase(state, ui, parent, QStringLiteral("wordInputWindow"), QSize(300, 130)) {
  const char* names[3] = {"keyField", "translationField", "typeField"};
  for (int i = 0; i < 3; ++i) {
    fields_[size_t(i)] = new HebrewLineEdit(this);
    fields_[size_t(i)]->setObjectName(QString::fromLatin1(names[i]));
    fields_[size_t(i)]->installEventFilter(this);
  }
  // The type field holds one character, which readInput stores as a single byte.
  fields_[2]->setMaxLength(1);
  addOkCancel();
  const SettingsRect& r = state_.settings.Win_input;
  // Saved geometry is reused, but with a width of at least 300 and a height of at least 130; a
  // stored rectangle 200 wide becomes 300 wide.
  setGeometry(r.left, r.top, std::max(300, r.right - r.left), std::max(130, r.bottom - r.top));
}

void InputWindow::applyViewMode(const QFont& latinFont, int charset, bool script, int hebrewHeight,
                                int direction, bool autoFinal) {
  direction_ = direction;
  charset_ = charset;
  rowHeight_ = hebrewHeight;
  for (int i = 0; i < 3; ++i) {
    HebrewLineEdit* f = fields_[size_t(i)];
    f->setAutoFinal(autoFinal);
    if (i == hebrewField()) {
      // The Hebrew font is 8 smaller than the row height, but never below 8: a height of 30 gives
      // 22, and 12 gives 8.
      f->setHebrew(script, std::max(8, hebrewHeight - 8));
    } else {
      f->setLatin(latinFont, charset);
      f->setAlignment(i == 2 ? Qt::AlignHCenter : Qt::AlignRight);
    }
  }
  // Relayout is needed because rowHeight_ has just changed.
  layoutControls();
}

void InputWindow::clearFields() {
  for (HebrewLineEdit* f : fields_) f->clear();
}

void InputWindow::openFor(InputMode mode) {
  if (mode == InputMode::Edit || mode == InputMode::Delete) {
    const WordListRow& row = state_.list.rows[0];
    fields_[0]->setBytes(row.key);
    fields_[1]->setBytes(row.value);
    const char type = char(row.type);
    // A type byte of 0x20 or less is shown as an empty field.
    fields_[2]->setBytes(row.type > 0x20 ? std::string(1, type) : std::string());
  }
  const int caption = mode == InputMode::Add ? 2040 : mode == InputMode::Edit ? 2041 : 2042;
  setWindowTitle(uiText(caption));
  state_.main.inputMode = mode;
  show();
  raise();
  activateWindow();
  fields_[0]->setFocus();
}

WordInput InputWindow::readInput() const {
  WordInput in;
  in.key = fields_[0]->bytes();
  in.value = fields_[1]->bytes();
  const std::string type = fields_[2]->bytes();
  in.type = type.empty() ? 0 : uint8_t(type[0]);
  // An empty field or a byte below 0x20 gives type 0.
  if (in.type < 0x20) in.type = 0;
  return in;
}

void InputWindow::confirm() {
  const InputMode mode = state_.main.inputMode;
  // With no mode open, Enter does nothing.
  if (mode == InputMode::None) return;
  // Latin text the file's code page cannot hold is refused; the window keeps its texts.
  if (mode != InputMode::Delete) {
    for (int i = 0; i < 3; ++i)
      if (i != hebrewField() &&
          !checkCodePageText(ui_, toUtf8(fields_[size_t(i)]->text()), charset_))
        return;
  }
  DictionarySlot& slot = activeDictionary(state_);
  // The edited or deleted entry is the one in list row 0, the row openFor copied from.
  const int current = state_.list.rows[0].index;
  EditResult result = EditResult::Refused;
  switch (mode) {
    case InputMode::Add: result = addWord(state_.list, slot, readInput(), ui_); break;
    case InputMode::Edit: result = changeWord(state_.list, slot, current, readInput(), ui_); break;
    case InputMode::Delete: result = deleteWord(state_.list, slot, current, ui_); break;
    case InputMode::None: break;
  }
  // A refused input or a file that could not be written keeps the window and its texts.
  if (result != EditResult::Done) return;
  state_.main.inputMode = InputMode::None;
  hide();
  emit finished(true);
}

void InputWindow::typeCharacter(int c) {
  HebrewLineEdit* f = fields_[size_t(hebrewField())];
  // The value 1 toggles the final letter without moving focus; any other value first focuses the
  // Hebrew field and is then typed as a raw glyph.
  if (c == 1) {
    f->toggleFinalLetter();
    return;
  }
  f->setFocus();
  f->typeRawGlyph(uint8_t(c));
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Ctrl combinations are returned unhandled so the field receives them.
  if (key->modifiers() & Qt::ControlModifier) return false;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: confirm(); return true;
    case Qt::Key_Escape: cancel(); return true;
    case Qt::Key_Tab: {
      // Word -> translation -> type -> word.
      for (int i = 0; i < 3; ++i)
        if (watched == fields_[size_t(i)]) {
          // Tab cycles through the fields, so from the type field, (2+1)%3 moves focus to the key
          // field.
          fields_[size_t((i + 1) % 3)]->setFocus(Qt::TabFocusReason);
          break;
        }
      return true;
    }
    default: return false;
  }
}

void InputWindow::layoutControls() {
  const int w = width(), h = height();
  // The row height is capped at the window height minus 60, but is at least 20: with h = 130 and a
  // row height of 90, it becomes 70.
  const int rowH = std::min(rowHeight_, std::max(20, h - 60));
  const int typeWidth = 25;
  // With w = 300, half = (300-20-25-10)/2 = 122, so the key field spans 10-132, the translation
  // field 137-259 and the type field 265-290.
  const int half = std::max(10, (w - 20 - typeWidth - 10) / 2);
  fields_[0]->setGeometry(10, 10, half, rowH);
  fields_[1]->setGeometry(15 + half, 10, half, rowH);
  fields_[2]->setGeometry(w - 10 - typeWidth, 10, typeWidth, rowH);
  // Both buttons sit 10 pixels above the bottom edge, with Storno 10 pixels from the right edge.
  ok_->setGeometry(w - 140, h - 40, 60, 30);
  cancel_->setGeometry(w - 70, h - 40, 60, 30);
}

}  // namespace selin::gui
