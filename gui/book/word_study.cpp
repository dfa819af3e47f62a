/*
 * Maps the pages of Hebrew book windows back to tagged words and uses them for tooltips,
 * word-study menu entries and lemma searches into the results window. A click position in the
 * rendered document is turned into a verse and a byte of its text: a paragraph holding a run in a
 * non-Hebrew face starts a verse, and the Hebrew runs of the verse's paragraphs, each reversed,
 * add up to the verse text. The byte then leads through the book's tags to a word. The
 * lexicon-mode part shows a Strong's record, appends an occurrence line to a rendered record and
 * lists the occurrences in the tagged book.
 */
#include "gui/book/word_study.h"

#include <QTextBlock>
#include <QToolTip>

#include "gui/book/book_windows.h"
#include "gui/hebrew_fonts.h"
#include "gui/lexicon/lexicon_view.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "resources/strings.h"
#include "text/codepage.h"
#include "words/morph.h"

namespace selin::gui {
namespace {

// Fills the message's arguments and converts the UTF-8 result.
QString idText(Msg id, std::vector<MessageArg> args) {
  return fromUtf8(fillMessage(stringText(id), args));
}

// Characters at the start of a paragraph drawn in a Hebrew face, and whether a character in
// another face (a verse's reference) follows them.
struct BlockText {
  int hebrew = 0;
  bool reference = false;
};
BlockText blockText(const QTextBlock& b) {
  BlockText t;
  // Counting stops at the first fragment with no family or a non-Hebrew one: twelve Hebrew
  // characters followed by a reference give hebrew 12 and reference true.
  for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    const QStringList families = f.charFormat().fontFamilies().toStringList();
    if (families.isEmpty() || !isHebrewFamily(families.first())) {
      t.reference = true;
      break;
    }
    t.hebrew += int(f.length());
  }
  return t;
}

// The tagged word at `place` in a verse of book `slot`.
struct TaggedWord {
  const WordTags* tags = nullptr;
  size_t word = 0;
  std::string verseText;
};
std::optional<TaggedWord> taggedWordAt(AppState& state, Ui& ui, int slotIndex,
                                       const std::optional<PagePlace>& place) {
  if (!place) return std::nullopt;
  // Null when the book has no tags, and then there is no word.
  const WordTags* tags = state.words.tags(state.books[size_t(slotIndex)], ui);
  if (!tags) return std::nullopt;
  const VersePosition& p = place->record.position;
  const std::optional<size_t> verse = tags->findVerse(p.book, p.chapter, p.verse);
  if (!verse) return std::nullopt;
  // wordAtOffset turns the byte within the verse into a word index, or none.
  const std::optional<size_t> word = wordAtOffset(*tags, *verse, place->byte);
  if (!word) return std::nullopt;
  return TaggedWord{tags, *word, place->record.text};
}

}  // namespace

std::optional<PagePlace> PlaceInPage(const QTextDocument& doc, const BookSlot& slot, int pos,
                                     const std::function<int64_t(int)>& verseOffset) {
  // Only Hebrew slots with a file have places.
  if (!slot.hebrew || !slot.hasFile()) return std::nullopt;
  const QTextBlock clicked = doc.findBlock(pos);
  if (!clicked.isValid()) return std::nullopt;
  // The paragraphs of the verse that holds the clicked one, and which verse of the page it is.
  int verseIndex = -1;
  QTextBlock verseStart;
  // Counts the reference paragraphs from the top up to and including the clicked one, so the last
  // one counted starts its verse; a click above the first reference leaves -1 and no place.
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (blockText(b).reference) {
      ++verseIndex;
      verseStart = b;
    }
    if (b == clicked) break;
  }
  if (verseIndex < 0) return std::nullopt;
  PagePlace place;
  // verseOffset turns the verse's index on the page into a file offset; 0 means no verse.
  place.record.offset = verseOffset(verseIndex);
  if (place.record.offset == 0 || !readVerse(slot, place.record)) return std::nullopt;
  // Each paragraph holds the next piece of the verse, reversed; they must add up to the text.
  size_t begin = 0;
  std::optional<size_t> byte;
  for (QTextBlock b = verseStart; b.isValid(); b = b.next()) {
    const BlockText t = blockText(b);
    if (b != verseStart && t.reference) break;
    const size_t end = begin + size_t(t.hebrew);
    const int column = pos - b.position();
    // Each piece is reversed: with pieces of 6 and 4 characters, column 1 of the second (begin 6,
    // end 10) is byte 10 - 1 - 1 = 8.
    if (b == clicked && column >= 0 && column < t.hebrew) byte = end - 1 - size_t(column);
    begin = end;
  }
  // A click outside the Hebrew runs, or pieces that do not add up to the verse text, give no
  // place.
  if (!byte || begin != place.record.text.size()) return std::nullopt;
  place.byte = *byte;
  return place;
}

std::optional<PagePlace> PlaceInBookPage(const QTextDocument& doc, const BookSlot& slot, int pos) {
  // StepVerse from a copy of the slot's position and its offset, verseIndex verses on, gives the
  // offset of that verse without moving the slot.
  return PlaceInPage(doc, slot, pos, [&slot](int verseIndex) {
    VersePosition at = slot.position;
    return StepVerse(slot, at, slot.offset, verseIndex);
  });
}

int TaggedBookSlot(AppState& state, Ui& ui) {
  const int active = activeBookSlot(state);
  auto tagged = [&](int i) {
    const BookSlot& s = state.books[size_t(i)];
    return s.enabled && s.hasFile() && s.hebrew && state.words.tags(s, ui) != nullptr;
  };
  // The active slot is preferred, then the lowest tagged index; -1 when none is tagged.
  if (tagged(active)) return active;
  for (int i = 0; i < kBookSlots; ++i)
    if (tagged(i)) return i;
  return -1;
}

// ---- book windows ---------------------------------------------------------------------------

QString BookWindow::wordTipAt(const QPoint& viewPos) {
  MainWindow& main = owner_.main();
  const int pos = text_->cursorForPosition(viewPos).position();
  const std::optional<TaggedWord> w = taggedWordAt(
      main.state(), main.ui(), slot_, PlaceInBookPage(*text_->document(), bookSlot(), pos));
  if (!w) return {};
  // The tip is built from the tags, the verse text and the lexicons, then converted from UTF-8.
  return fromUtf8(
      wordTipText(main.state().words, *w->tags, w->word, w->verseText, main.state().lex));
}

bool BookWindow::wordTip(const QPoint& viewPos, const QPoint& globalPos) {
  const QString tip = wordTipAt(viewPos);
  if (tip.isEmpty()) {
    QToolTip::hideText();
    return false;
  }
  // Left to right whatever script a line starts with; the word itself larger.
  QStringList lines = tip.split(QLatin1Char('\n'));
  // Each line is escaped because the tooltip is shown as rich text.
  for (QString& line : lines) line = line.toHtmlEscaped();
  lines.front() = QStringLiteral("<span style=\"font-size:18pt\">%1</span>").arg(lines.front());
  QToolTip::showText(globalPos,
                     QStringLiteral("<div dir=\"ltr\" style=\"white-space:pre\">%1</div>")
                         .arg(lines.join(QStringLiteral("<br>"))),
                     text_->viewport());
  return true;
}

WordStudyEntries AddWordStudyEntries(QMenu& menu, BookWindows& books, int slot,
                                     const std::optional<PagePlace>& place) {
  WordStudyEntries e;
  AppState& state = books.state();
  const std::optional<TaggedWord> w = taggedWordAt(state, books.main().ui(), slot, place);
  if (!w) return e;
  const WordTags& tags = *w->tags;
  const TagWord word = tags.word(w->word);
  const LemmaEntry* numbered = nullptr;
  // The first lemma entry with a positive number is used; entries with 0 are skipped, and with
  // none there are no entries.
  for (const LemmaEntry& entry : tags.lemmaEntries(word.lemma))
    if (entry.number > 0 && !numbered) numbered = &entry;
  if (!numbered) return e;
  // The label is H and the number, e.g. H430 for number 430.
  const std::string label = "H" + std::to_string(numbered->number);
  menu.addSeparator();
  e.record = menu.addAction(idText(Msg::LexiconEntryOf, {label}));
  // The first lexicon slot holding a Strong record for the number is used; when none has it the
  // record entry stays disabled.
  for (int i = 0; i < kLexiconSlots && e.lexicon < 0; ++i)
    if (auto rec = state.words.strongRecord(state.lex[size_t(i)], numbered->number)) {
      e.lexicon = i;
      e.recordNumber = rec->number;
    }
  e.record->setEnabled(e.lexicon >= 0);
  e.lemmaQuery.number = numbered->number;
  e.lemma = menu.addAction(idText(Msg::AllLemmaOccurrences, {label}));
  const std::string_view morph = tags.morph(word);
  const std::vector<std::string_view> segments = morphSegments(morph);
  // The form entry appears only when the morph code has a segment at the lemma's position; its
  // pattern is the morph's first character followed by that segment.
  if (size_t(numbered->position) < segments.size()) {
    e.formQuery.number = numbered->number;
    e.formQuery.morphPattern =
        std::string(1, morph[0]) + std::string(segments[size_t(numbered->position)]);
    e.form = menu.addAction(idText(Msg::LemmaInForm, {label, e.formQuery.morphPattern}));
  }
  return e;
}

bool RunWordStudyEntry(const WordStudyEntries& e, QAction* chosen, BookWindows& books, int slot) {
  // A dismissed menu or a null action is none of these entries.
  if (!chosen) return false;
  if (chosen == e.record) {
    books.main().showStrongRecord(e.lexicon, e.recordNumber);
    return true;
  }
  if (chosen == e.lemma || chosen == e.form) {
    // Both entries run the same lemma search, with the number alone or with the form pattern.
    books.lemmaSearch(slot, chosen == e.lemma ? e.lemmaQuery : e.formQuery);
    return true;
  }
  return false;
}

bool BookWindows::lemmaSearch(int slot, const LemmaQuery& query) {
  AppState& s = state();
  const BookSlot& book = s.books[size_t(slot)];
  const WordTags* tags = s.words.tags(book, main_.ui());
  if (!tags) return false;
  VersePosition from, to;
  // The search covers the book's whole file.
  wholeFileRange(book, from, to);
  // The results are shown on hits and hidden otherwise; true only says the book had tags.
  if (runLemmaSearch(s.bookSearch, s.books, slot, *tags, query, from, to, main_.ui()) ==
      SearchOutcome::Hits)
    showNewResults();
  else
    results_->hide();
  return true;
}

// ---- lexicon mode ---------------------------------------------------------------------------

void MainWindow::showStrongRecord(int lexicon, int recordNumber) {
  // An index outside the lexicon slots, including -1 from an unfound record, beeps.
  if (lexicon < 0 || lexicon >= kLexiconSlots) {
    ui_.beep();
    return;
  }
  MainWindowState& m = state_.main;
  // Switches to that lexicon first; if the switch did not happen, nothing more is done.
  if (!m.lexiconMode() || m.activeSlot != lexicon) {
    selectLexicon(lexicon);
    if (!m.lexiconMode() || m.activeSlot != lexicon) return;
  }
  // When the record number is not found, the list and record are left as they were.
  if (!lexiconGoToNumber(state_.lex[size_t(lexicon)], state_.lexList, recordNumber)) return;
  refreshList();
  showCurrentRecord();
}

// The Strong's number of the record shown in lexicon mode and the tagged book it is counted
// in, or 0.
int MainWindow::shownStrongNumber(int& bookSlot) {
  bookSlot = -1;
  // 0 when not in lexicon mode or no record is current.
  if (!state_.main.lexiconMode() || state_.current.number == 0) return 0;
  const int number = strongNumberOfItem(state_.current.items[0]);
  // A tagged slot is looked up only for a positive number, and the number is returned only when
  // one was found.
  if (number > 0) bookSlot = TaggedBookSlot(state_, ui_);
  return bookSlot >= 0 ? number : 0;
}

std::string MainWindow::withOccurrenceLine(const RtfOutput& rendered) {
  int slot = -1;
  const int number = shownStrongNumber(slot);
  const OccurrenceTable* counts =
      number > 0 ? state_.words.occurrences(state_.books[size_t(slot)], ui_) : nullptr;
  const std::string_view doc = rendered.document();
  // The line goes before the last closing brace of the RTF document.
  const size_t close = doc.rfind('}');
  // Without counts or a closing brace the document is returned unchanged.
  if (!counts || close == std::string_view::npos) return std::string(doc);
  // The line goes last, as a paragraph of its own in the record's Latin font.
  const std::string title =
      latinToUtf8(state_.books[size_t(slot)].title, state_.settings.FontC_charset);
  // The book title is converted from its Latin charset to UTF-8, joined with the counts, then
  // converted to the active lexicon's code page.
  const std::string line = utf8ToLatin(occurrenceText(counts->of(number)) + "  (" + title + ")",
                                       activeLexicon(state_).codePage);
  RtfOutput out;
  out.append(doc.substr(0, close));
  // A new paragraph, reset to plain formatting, in font 3 at fs22, which RTF counts in half points
  // as 11 point, bold.
  out.append("\\par\\pard\\plain\\f3\\fs22\\b ");
  // appendEscaped returns how many bytes it consumed, and the loop advances by that.
  for (size_t i = 0; i < line.size();) i += out.appendEscaped(line, i);
  out.append("\\par}");
  return std::string(out.document());
}

bool MainWindow::listStrongOccurrences() {
  int slot = -1;
  const int number = shownStrongNumber(slot);
  // No number or no book windows gives a beep.
  if (number == 0 || !bookWindows_) {
    ui_.beep();
    return false;
  }
  LemmaQuery q;
  q.number = number;
  return bookWindows_->lemmaSearch(slot, q);
}

QString MainWindow::occurrenceEntryText() {
  int slot = -1;
  const int number = shownStrongNumber(slot);
  // An empty string when the shown record has no number in a tagged book.
  return number > 0 ? idText(Msg::ListEntryOccurrences, {"H" + std::to_string(number)}) : QString();
}

}  // namespace selin::gui
