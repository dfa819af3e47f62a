// Word lookup by binary search under the slot's collation, the insertion position of a new
// word, and sorting whole dictionary files.
//
// Keys from Hebrew are stored in visual order and compared in reading order, so both sides are
// reversed before every comparison in direction 1. A lookup reads about log2(count) records
// plus the equal ones before the found place and the rows it fills. The sort turns every key
// into a sort key once (collation ranks as bytes) and sorts by plain byte comparison, which
// gives exactly collate's order; records with equal keys keep their file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "text/collation.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/word_list.h"

namespace selin {

// Compares two stored keys (visual order from Hebrew) under the order of `direction`.
int compareStoredKeys(std::string_view a, std::string_view b, int direction,
                      const SortTable& order);

// The record comparison of the sort: the key fields (keyWidth bytes, up to a NUL) of two raw
// records, reversed in direction 1, under `order`.
int compareRecords(const uint8_t* a, const uint8_t* b, int keyWidth, int direction,
                   const SortTable& order);

// The index of the first record whose key does not sort before `key` (a stored key), searching
// the slot's `count` records (deleted ones included); count when every record sorts before it.
int findFirstNotBefore(const DictionarySlot& slot, std::string_view storedKey);

// The key a lookup searches for: at most 49 characters; a key without any byte above 0x20
// becomes "A" into Hebrew or alef ("@") from Hebrew.
std::string lookupKey(std::string_view typed, int direction);

// Fills the list with up to 20 matching records from the first one whose key is not before the
// typed key (stored order: visual from Hebrew). Returns 0 with a beep when the slot is not
// usable.
int lookupWord(WordList& list, const DictionarySlot& slot, std::string_view typedKey, Ui& ui);

// The order of the records of `data` (count records of recordSize bytes each) by their key
// field, as compareRecords orders them, equal keys in their order: the record numbers in
// sorted order. Throws std::bad_alloc when the sort keys cannot be had.
std::vector<uint32_t> sortedRecordOrder(const uint8_t* data, size_t count, int recordSize,
                                        int keyWidth, int direction, const SortTable& order);

// Sorts the records of `data` (count records of recordSize bytes each) by their key field, as
// compareRecords orders them, keeping equal keys in their order. Throws std::bad_alloc when
// the sort keys cannot be had.
void sortRecordBlock(std::vector<uint8_t>& data, int recordSize, int keyWidth, int direction,
                     const SortTable& order);
// The same over `count` records at `data`, moved in place.
void sortRecords(uint8_t* data, size_t count, int recordSize, int keyWidth, int direction,
                 const SortTable& order);

// Sorts the slot's file: drops deleted records and a trailing partial record, sorts the rest
// by key and writes count and deleted count (0) into the header, through a temporary file.
// Fails with a beep when the slot is not usable or read-only, with CannotOpenTempFile when the new
// file cannot be written (the old one stays), and with SortOutOfMemory when the records do not fit
// in memory (more than memoryLimit bytes): the file is then only compacted.
bool sortDictionaryFile(DictionarySlot& slot, Ui& ui,
                        size_t memoryLimit = std::numeric_limits<size_t>::max());

}  // namespace selin
