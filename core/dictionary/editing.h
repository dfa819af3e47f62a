// Adding, changing and deleting words: the OK actions of the word input window.
//
// A new word goes to its collation place, before every record that collates equal to it: at
// the end of the file it is written in place, anywhere else the file is rebuilt through
// a temporary file. A change adds the new record and marks the old one deleted in the same step, so
// a failed rebuild loses neither. Deleting only marks the record; a rebuild removes it later.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/dictionary_file.h"
#include "dictionary/word_list.h"

namespace selin {

// The three fields of the word input window: field 1 is the key of the slot's direction
// (Hebrew in visual order from Hebrew), field 2 the translation, field 3 the type.
struct WordInput {
  std::string key;
  std::string value;
  uint8_t type = 0;
};

enum class EditResult {
  Done,     // stored; the list shows the word in row 0
  Stay,     // the person answered No or the input was refused (BadWord): the window stays open
  Refused,  // not possible in this state (slot not usable, read-only, no such record): beep
  Failed,   // the file could not be read or written (CannotReadFile, CannotOpenTempFile...); it
            // is as it was
};

// The fields of the change and delete modes: row 0's key, value and type.
WordInput inputFromRow(const WordListRow& row);

// Asks DoubledVowel or LeadingVowel (with the beep, No by default) when the Hebrew word has a
// doubled or a leading vowel; false when the person answers No.
bool confirmHebrewWord(Ui& ui, std::string_view visual);

// The record number a new word with this stored key goes to: after the last record that sorts
// before it, so before every record equal to it.
int findInsertPosition(const DictionarySlot& slot, std::string_view storedKey);

// OK in add mode.
EditResult addWord(WordList& list, DictionarySlot& slot, const WordInput& input, Ui& ui);
// OK in change mode: `current` is the record shown in row 0.
EditResult changeWord(WordList& list, DictionarySlot& slot, int current, const WordInput& input,
                      Ui& ui);
// OK in delete mode: marks record `current` deleted and shows the list from its key.
EditResult deleteWord(WordList& list, DictionarySlot& slot, int current, Ui& ui);

}  // namespace selin
