// Whole-file maintenance of the current dictionary: removing repeated records, building the
// opposite dictionary of a pair, appending another dictionary file, changing the title.
//
// Each operation writes the new file through a temporary file and renames it over the old one, so a
// failure at any point leaves the old file; the header (date, code page, sort order) travels
// with the copy unless the operation says otherwise.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_file.h"

namespace selin {

// Removes from a block of records (key field, value field, type byte) every live record equal
// to one of the 100 live records before it, and deleted records; returns the number of
// repeated records removed.
int removeRepeatedInBlock(std::vector<uint8_t>& data, int keyWidth, int valueWidth);

// Copies every live record that is not equal (key, value and type) to one of the 100 live
// records read just before it, and writes the counts. Returns the number removed, or nothing
// when the slot is not usable (beep) or the file could not be rewritten (CannotOpenTempFile).
std::optional<int> removeRepeatedRecords(DictionarySlot& slot, Ui& ui);

// Command "delete repeated words": sort, remove repeated records (one rebuild), then show
// DictionaryInfo with the word width, the records left and the number removed.
bool sortAndRemoveRepeated(DictionarySlot& slot, Ui& ui);

// The opposite dictionary's file name: the name up to its first "." and ".he2" (from an
// into-Hebrew file) or ".2he".
std::string oppositeFileName(std::string_view name, int direction);

// Builds the opposite dictionary of the slot at (direction, pair) after the
// OppositeDictionaryOverwrite question: every live record with key and translation swapped, sorted
// for the other direction, today's date, the source's title and order. The opposite slot of the
// pair, when it holds that file, is reloaded. Refuses a target that is the source file itself
// (FileInUse).
bool buildOppositeDictionary(DictionarySlots& slots, int direction, int pair, Ui& ui);

// The file accepted in the append dialog.
struct AppendChoice {
  std::string name;  // bare name; empty while none is accepted
  int width = 0;     // its word width (header byte 54)
};

// Asks AppendFileOverwrite before the append dialog opens; false on Cancel (with the beep).
bool confirmAppend(const DictionarySlot& slot, Ui& ui);

// The file dialog of the append dialog's browse button: "Slovníky" with "*.2he;*.he2".
FileChoice appendFileChoice();

// The dialog's browse button: takes the bare name of the chosen path and checks it (AppendFileInUse
// when a slot uses it, CannotOpenFile when it cannot be opened,
// FileDamaged/WrongDirection/WrongFormat by its header); a different width is told with
// AppendWidthsDiffer and accepted. Returns true when the choice was accepted.
bool chooseAppendFile(AppendChoice& choice, const DictionarySlots& slots, int direction, int pair,
                      const std::string& chosenPath, Ui& ui);

// The dialog's OK: appends the live records of the chosen file to the live records of the
// slot's file, every field cut or padded to the result width (the larger one, or the current
// one), sorts the result, optionally removes repeated records, and shows DictionaryInfo. With no
// file accepted only the beep.
bool appendDictionary(DictionarySlot& slot, const AppendChoice& choice, bool largerWidth,
                      bool removeRepeated, Ui& ui);

// The 40 title bytes of a title change: at most 39 characters, the terminator, blanks after it.
std::array<uint8_t, dict::kTitleSize> changedTitleField(std::string_view title);

// Writes a new title into the file's header (offset 14, 40 bytes) through a temporary file; used
// for dictionaries and lexicons alike. False when the file could not be rewritten.
bool rewriteFileTitle(const std::string& fileName, std::string_view title);

// Title change of the current dictionary; CannotOpenTempFile when the file could not be rewritten.
bool changeDictionaryTitle(DictionarySlot& slot, std::string_view title, Ui& ui);

}  // namespace selin
