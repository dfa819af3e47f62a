// Lexicon editing: the record editor's text (syntax check, splitting into fields, Hebrew-run
// detection and the format walk the editor view applies), adding, editing and deleting records,
// and the lexicon sort.
//
// The editor text is the record in editor mode read back as plain text: every item and the
// comment wrapped in "#", Hebrew runs in "{" "}". Every change of the file keeps the records in
// key order and their numbers consecutive. Every change, appending included, is one rewrite
// through a temporary file and a rename, so a failure or a crash leaves the old file or the new
// one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/lexicon_file.h"
#include "platform/limits.h"
#include "platform/ui.h"

namespace selin {

// The syntax check of the record text: "#" toggles a field and may not close one while a run is
// open; "{" only inside a field and outside a run; "}" only inside a field and a run; the text
// may not end inside a field.
bool checkLexiconEditorText(std::string_view text);

// Splits the record text into the record's items (each cut to `itemCap` bytes) and comment
// (cut to 32,767 bytes). Text outside the "#" pairs is ignored; a missing field leaves the rest
// empty.
void splitLexiconEditorText(std::string_view text, int itemCount, LexiconRecord& record,
                            size_t itemCap = size_t(lex::kMaxItemWidth));

// Whether the caret lies inside a Hebrew run of the record text: the nearest "{", "}" or "#"
// left of the caret is "{" and the nearest one at or right of it is "}". `start` is the first
// byte after "{", `end` the position of "}".
struct EditorRun {
  bool inside = false;
  size_t start = 0;
  size_t end = 0;
};
EditorRun findEditorRun(std::string_view text, size_t caret);

// After a change inside a Hebrew run: final letters (automatic rule when `autoFinal`) over the
// run's interior, and, unless the last key was Delete or Backspace, the caret one place left so
// that Hebrew is entered right to left. False, changing nothing, when the caret is in no run.
bool applyEditorRunChange(std::string& text, size_t& caret, bool autoFinal, bool deleting);

// Alt+N in the record text: toggles the final letter of the run under the caret.
bool toggleEditorRunFinal(std::string& text, size_t caret);

// "{HE}": inserts "{}" at the caret and puts the caret between the braces.
void insertEditorRun(std::string& text, size_t& caret);

// The character formats the record editor applies after a change, as ranges of the text:
// complete runs inside a "#" field are Hebrew; text after a "{" that is not closed (to the next
// "{" or the field's end) and text before a "}" that has no "{" (back to the previous "}" or
// "#") are Latin; everything else keeps its format.
enum class EditorFormat { Hebrew, Latin };
struct EditorFormatSpan {
  size_t start = 0;
  size_t length = 0;
  EditorFormat format = EditorFormat::Latin;
};
std::vector<EditorFormatSpan> lexiconEditorFormats(std::string_view text);

// What OK of the record editor did.
enum class LexiconEditResult {
  Done,      // the file was changed
  Refused,   // a check failed or the person said No; the editor stays open, nothing written
  Failed,    // the file could not be rewritten (the reason shown); it is as it was
  NotUsable  // no usable, writable lexicon (beep)
};

// OK in add mode: checks the text (RecordTextTooLong too long, UnpairedMarks) and the headword
// (DoubledVowel questions, BadWord when empty or holding "#"), then inserts the record in key order
// (an equal key goes before the existing one) and renumbers the records after it. `number` receives
// the new record's number.
LexiconEditResult lexiconAddRecord(LexiconSlot& slot, Ui& ui, std::string_view headword,
                                   std::string_view editorText, int* number = nullptr);

// OK in edit mode: replaces the record at `offset` with the headword and text, keeping its
// number and place.
LexiconEditResult lexiconEditRecord(LexiconSlot& slot, Ui& ui, int64_t offset,
                                    std::string_view headword, std::string_view editorText);

// OK in delete mode: removes the record at `offset` and renumbers the records after it.
LexiconEditResult lexiconDeleteRecord(LexiconSlot& slot, Ui& ui, int64_t offset,
                                      std::string_view headword);

// The lexicon sort: drops deleted records, renumbers the rest and orders them by the first
// min(keyWidth, 29) bytes of their keys. the failure message when the rewrite fails.
LexiconEditResult lexiconSort(LexiconSlot& slot, Ui& ui);

}  // namespace selin
