/*
 * Editing window for one lexicon record: a headword field plus a rich-text record editor. Hebrew
 * is held in brace-delimited runs inside Latin text. RecordTextEdit treats the plain text as one
 * byte per character and asks the core where runs lie, how keys map and which letter forms apply.
 * Whenever the text changes, it rewrites changed glyphs and reapplies the Hebrew and Latin
 * formats. openFor fills the window from the list's first record and sets the input mode. confirm
 * stores through the core, looks the headword up again and emits finished. typeCharacter routes
 * character-table input to whichever control had focus last.
 */
#include "gui/lexicon/lexicon_input_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTextCursor>

#include "gui/hebrew_clipboard.h"
#include "gui/hebrew_fonts.h"
#include "gui/hebrew_input.h"
#include "gui/qt_text.h"
#include "gui/rtf_view.h"
#include "lexicon/edit.h"
#include "lexicon/render.h"
#include "text/codepage.h"
#include "text/hebrew.h"

namespace selin::gui {

// ---- record text ----------------------------------------------------------------------------

RecordTextEdit::RecordTextEdit(QWidget* parent) : RtfView(parent) {
  setObjectName(QStringLiteral("recordText"));
  // RtfView serves as a display elsewhere; here it is made editable.
  setReadOnly(false);
}

void RecordTextEdit::setFormats(const QTextCharFormat& hebrew, const QTextCharFormat& latin,
                                bool autoFinal) {
  hebrew_ = hebrew;
  latin_ = latin;
  autoFinal_ = autoFinal;
}

std::string RecordTextEdit::positionBytes() const { return toGlyphs(toPlainText()); }

void RecordTextEdit::applyFormats() {
  const std::string bytes = positionBytes();
  QTextCursor keep = textCursor();
  QTextCursor c(document());
  // The edit block makes the reformatting one undo step. The saved cursor is restored afterwards,
  // because the formatting cursor moves over every span.
  c.beginEditBlock();
  for (const EditorFormatSpan& span : lexiconEditorFormats(bytes)) {
    c.setPosition(int(span.start));
    c.setPosition(int(span.start + span.length), QTextCursor::KeepAnchor);
    c.setCharFormat(span.format == EditorFormat::Hebrew ? hebrew_ : latin_);
  }
  c.endEditBlock();
  setTextCursor(keep);
}

// Writes the bytes of `after` that differ from `before` (the same length: only letter forms
// changed) into the document as Hebrew text.
void RecordTextEdit::replaceChanged(const std::string& before, const std::string& after) {
  // Any length change means more than letter forms changed, so nothing is written.
  if (before.size() != after.size()) return;
  QTextCursor r(document());
  for (size_t i = 0; i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    r.setPosition(int(i));
    r.setPosition(int(i + 1), QTextCursor::KeepAnchor);
    // Each changed byte is replaced by exactly one character, so later positions do not shift.
    r.insertText(fromGlyphs(std::string_view(&after[i], 1)), hebrew_);
  }
}

void RecordTextEdit::insertHebrewRun() {
  std::string bytes = positionBytes();
  size_t caret = size_t(textCursor().position());
  const size_t at = caret;
  // The core only computes where the caret belongs inside the new run. The document itself gets
  // the braces at the old caret position.
  insertEditorRun(bytes, caret);
  QTextCursor c = textCursor();
  c.setPosition(int(at));
  c.insertText(QStringLiteral("{}"), latin_);
  c.setPosition(int(caret));
  setTextCursor(c);
  applyFormats();
}

void RecordTextEdit::finishRunChange(bool deleting) {
  std::string bytes = positionBytes();
  const std::string before = bytes;
  size_t caret = size_t(textCursor().position());
  if (applyEditorRunChange(bytes, caret, autoFinal_, deleting)) replaceChanged(before, bytes);
  QTextCursor c = textCursor();
  // characterCount includes the document's final paragraph separator, so the largest valid caret
  // position is one less.
  c.setPosition(int(std::min(caret, size_t(document()->characterCount() - 1))));
  setTextCursor(c);
  applyFormats();
}

void RecordTextEdit::typeIntoRun(uint8_t byte, bool shift, bool ctrl, bool raw) {
  // Raw input skips the key map. A mapped result of 0 means the key types nothing.
  const uint8_t glyph = raw ? byte : mapKey(byte, shift, ctrl);
  if (glyph == 0) return;
  QTextCursor c = textCursor();
  // The run is located before inserting, and it decides both the format and whether letter forms
  // are updated afterwards.
  const EditorRun run = findEditorRun(positionBytes(), size_t(c.position()));
  c.insertText(QString(QChar(glyph)), run.inside ? hebrew_ : latin_);
  setTextCursor(c);
  if (run.inside) finishRunChange(false);
}

bool RecordTextEdit::toggleFinalInRun() {
  std::string bytes = positionBytes();
  const std::string before = bytes;
  const int caret = textCursor().position();
  // False when the core finds no letter to toggle. The caller then knows nothing changed.
  if (!toggleEditorRunFinal(bytes, size_t(caret))) return false;
  replaceChanged(before, bytes);
  QTextCursor c = textCursor();
  c.setPosition(caret);
  setTextCursor(c);
  return true;
}

void RecordTextEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  // Ctrl+Backspace opens a new Hebrew run instead of deleting.
  if (key == Qt::Key_Backspace && ctrl) {
    insertHebrewRun();
    return;
  }
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
    // Inside a run with no selection, whole letters are deleted by the core's rule. Otherwise Qt
    // deletes, and the run's letter forms are recomputed.
    if (!textCursor().hasSelection() && deleteLetterInRun(key == Qt::Key_Backspace)) return;
    QTextEdit::keyPressEvent(event);
    finishRunChange(true);
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
    QTextEdit::keyPressEvent(event);
    return;
  }
  const std::optional<TypedKey> typed = typedKey(*event);
  if (!typed) {
    QTextEdit::keyPressEvent(event);
    return;
  }
  const EditorRun run = findEditorRun(positionBytes(), size_t(textCursor().position()));
  if (run.inside) {
    // The one-shot flag is read and cleared here, so only this character is taken untranslated.
    const bool raw = rawNextChar();
    rawNextChar() = false;
    typeIntoRun(typed->byte, typed->shift, typed->ctrl, raw);
    return;
  }
  // Outside a run the character is Latin text as typed, whatever format is beside it.
  const QString text = event->text();
  // Empty text and control characters go to the default handling.
  if (text.isEmpty() || text.at(0).unicode() < 0x20) {
    QTextEdit::keyPressEvent(event);
    return;
  }
  textCursor().insertText(text, latin_);
  // A brace can open or close a run, so the formats of the whole text are recomputed.
  if (text.contains(QLatin1Char('{')) || text.contains(QLatin1Char('}'))) applyFormats();
}

bool RecordTextEdit::deleteLetterInRun(bool backspace) {
  const std::string bytes = positionBytes();
  const size_t caret = size_t(textCursor().position());
  const EditorRun run = findEditorRun(bytes, caret);
  if (!run.inside) return false;
  const std::string_view interior = std::string_view(bytes).substr(run.start, run.end - run.start);
  // Letter ranges are relative to the run's interior, so they are shifted by run.start below.
  const ByteRange letter = backspace ? letterBeforeCaret(interior, caret - run.start)
                                     : letterAfterCaret(interior, caret - run.start);
  // No letter on that side: the key is still consumed, so Qt does not delete a brace.
  if (letter.empty()) return true;
  QTextCursor c = textCursor();
  c.setPosition(int(run.start + letter.first));
  c.setPosition(int(run.start + letter.last), QTextCursor::KeepAnchor);
  c.removeSelectedText();
  setTextCursor(c);
  finishRunChange(true);
  return true;
}

void RecordTextEdit::insertFromMimeData(const QMimeData* source) {
  // The paste target is judged at the selection's start.
  const EditorRun run = findEditorRun(positionBytes(), size_t(textCursor().selectionStart()));
  if (!run.inside) {
    QTextEdit::insertFromMimeData(source);
    applyFormats();
    return;
  }
  const std::optional<std::string> glyphs = glyphsFromMimeData(*source);
  // Inside a run only Hebrew is accepted; anything else beeps and changes nothing.
  if (!glyphs) {
    QApplication::beep();
    return;
  }
  textCursor().insertText(fromGlyphs(*glyphs), hebrew_);
  finishRunChange(true);
}

// ---- the window -----------------------------------------------------------------------------

LexiconInputWindow::LexiconInputWindow(AppState& state, Ui& ui, QWidget* parent)
    : InputWindowBase(state, ui, parent, QStringLiteral("lexiconInputWindow"), QSize(350, 250)) {
  headword_ = new HebrewLineEdit(this);
  headword_->setObjectName(QStringLiteral("headword"));
  text_ = new RecordTextEdit(this);
  he_ = new QPushButton(uiText(2095), this);
  addOkCancel();
  // Tab order follows the buttons' order on screen: He, Storno, OK.
  setTabOrder(he_, cancel_);  // "{He}", Storno, OK: the buttons' order on the window
  setTabOrder(cancel_, ok_);
  headword_->installEventFilter(this);
  text_->installEventFilter(this);
  connect(he_, &QPushButton::clicked, this, [this] {
    // In Delete mode the record text is not editable, so the He button does nothing.
    if (state_.main.inputMode == InputMode::Delete) return;
    text_->setFocus();
    text_->insertHebrewRun();
  });
  applyViewMode(false, 38, 238, true);
}

void LexiconInputWindow::applyViewMode(bool script, int hebrewHeight, int charset, bool autoFinal) {
  rowHeight_ = hebrewHeight;
  charset_ = charset;
  // The headword font is 8 px smaller than the row, but never below 6.
  headword_->setHebrew(script, std::max(6, hebrewHeight - 8));
  headword_->setAutoFinal(autoFinal);
  const FontWorkingCopy& fonts = state_.fonts;
  QTextCharFormat hebrew;
  hebrew.setFontFamilies({hebrewFamily(script)});
  hebrew.setFontStyleStrategy(QFont::NoFontMerging);
  // Heights are halved into point sizes. Example: a Hebrew height of 24 gives 12 pt.
  hebrew.setFontPointSize(std::max(1, fonts.hebrewHeight) / 2.0);
  hebrew.setForeground(QColor(0, 0, 255));
  QTextCharFormat latin;
  latin.setFontFamilies({QString::fromLatin1(state_.settings.FontC_name.c_str())});
  latin.setFontPointSize(std::max(1, fonts.latinHeight) / 2.0);
  text_->setFormats(hebrew, latin, autoFinal);
  text_->setLatinCharset(charset);
  layoutControls();
}

void LexiconInputWindow::openFor(InputMode mode) {
  LexiconSlot& slot = activeLexicon(state_);
  if (!slot.usable()) {
    ui_.beep();
    return;
  }
  // The frame is rebuilt only when the lexicon's code page differs from the one it was built for.
  if (state_.lexFrameCharset != slot.codePage) rebuildLexiconFrame(state_);
  RtfOutput out;
  if (mode == InputMode::Add) {
    renderEmptyLexiconRecord(slot, state_.lexFrame, out);
    headword_->clear();
    offset_ = 0;
  } else {
    LexiconRecord record;
    // Edit and Delete always work on the first row of the lexicon list.
    record.offset = state_.lexList.rows[0].offset;
    if (!readLexiconRecord(slot, record, ReadDirection::Forward, true)) {
      ui_.beep();
      return;
    }
    renderLexiconRecord(slot, record, state_.lexFrame, state_.settings.Opt_script == 1,
                        LexiconRenderMode::Editor, out);
    headword_->setBytes(record.key);
    offset_ = record.offset;
  }
  fillDocumentFromRtf(*text_->document(), out.document());
  // The record opens at its first line, the caret there.
  text_->moveCursor(QTextCursor::Start);
  // The headword can be typed only when adding. The record text is locked only when deleting.
  headword_->setEnabled(mode == InputMode::Add);
  text_->setEnabled(mode != InputMode::Delete);
  const int caption = mode == InputMode::Add ? 2040 : mode == InputMode::Edit ? 2041 : 2042;
  setWindowTitle(uiText(caption));
  // The mode is set before showing, because cancel and confirm test it.
  state_.main.inputMode = mode;
  show();
  raise();
  activateWindow();
  if (mode == InputMode::Edit) {
    text_->setFocus();
    textFocusedLast_ = true;
  } else {
    headword_->setFocus();
    textFocusedLast_ = false;
  }
}

void LexiconInputWindow::restoreControls() {
  headword_->setEnabled(true);
  text_->setEnabled(true);
}

void LexiconInputWindow::confirm() {
  const InputMode mode = state_.main.inputMode;
  if (mode == InputMode::None) return;
  LexiconSlot& slot = activeLexicon(state_);
  // Latin text the lexicon's code page cannot hold is refused; the window keeps it.
  if (mode != InputMode::Delete &&
      !checkCodePageText(ui_, latinTextOf(*text_->document()), charset_))
    return;
  const std::string head = headword_->bytes();
  const std::string text = captureText(*text_->document(), charset_, kMaxEditorText);
  LexiconEditResult result = LexiconEditResult::Refused;
  switch (mode) {
    case InputMode::Add: result = lexiconAddRecord(slot, ui_, head, text); break;
    case InputMode::Edit: result = lexiconEditRecord(slot, ui_, offset_, head, text); break;
    case InputMode::Delete: result = lexiconDeleteRecord(slot, ui_, offset_, head); break;
    case InputMode::None: break;
  }
  // A refused edit keeps the window open with its contents.
  if (result != LexiconEditResult::Done) return;
  state_.main.inputMode = InputMode::None;
  hide();
  restoreControls();
  // The headword is looked up again so that the list shows the new state before finished is
  // emitted.
  lexiconLookup(slot, state_.lexList, ui_, head, {}, state_.main.search);
  emit finished(true);
}

void LexiconInputWindow::typeCharacter(int c) {
  // Code 1 from the character table toggles a final letter in whichever control had focus last.
  if (c == 1) {
    if (textFocusedLast_)
      text_->toggleFinalInRun();
    else
      headword_->toggleFinalLetter();
    return;
  }
  // Characters go to the control that had focus last, if it is enabled, and are typed raw.
  if (textFocusedLast_ && text_->isEnabled()) {
    text_->setFocus();
    text_->typeIntoRun(uint8_t(c), false, false, true);
  } else if (headword_->isEnabled()) {
    headword_->setFocus();
    headword_->typeRawGlyph(uint8_t(c));
  }
}

bool LexiconInputWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == text_) textFocusedLast_ = true;
    if (watched == headword_) textFocusedLast_ = false;
  } else if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    // Escape is caught in both controls before they handle it. Enter confirms only from the
    // headword, so Enter in the text still starts a new line.
    if (key->key() == Qt::Key_Escape && !ctrl) {
      cancel();
      return true;
    }
    if (watched == headword_ && !ctrl &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      confirm();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void LexiconInputWindow::layoutControls() {
  const int w = width(), h = height(), s = rowHeight_;
  headword_->setGeometry(10, 10, std::max(0, w - 20), s);
  // Example: at 350 by 250 with rows of 38, the headword is 330 by 38 at y 10, the text starts at
  // y 53 and is 147 high, and the buttons sit at y 210.
  text_->setGeometry(10, s + 15, std::max(0, w - 20), std::max(0, h - 15 - s - 50));
  he_->setGeometry(10, h - 40, 60, 30);
  cancel_->setGeometry(w - 140, h - 40, 60, 30);
  ok_->setGeometry(w - 70, h - 40, 60, 30);
}

}  // namespace selin::gui
