// The layout of the handheld edition's dictionary file (.mdd), shared by its writer, the tests
// and the fuzzers: a 64-byte header, a 128-entry character table, the entries and an index of
// them sorted by translation. Integers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace selin::mdd {

inline constexpr char kMagic[3] = {'m', 'd', 'd'};
inline constexpr size_t kVersionOffset = 3;
inline constexpr uint8_t kVersion = 1;
inline constexpr size_t kTitleOffset = 5;
inline constexpr size_t kTitleSize = 40;          // 39 bytes, NULs made blanks, then a NUL
inline constexpr size_t kCountOffset = 45;        // int32: number of entries
inline constexpr size_t kIndexOffsetOffset = 49;  // int32: offset of the index
inline constexpr size_t kLastSlotOffset = 53;     // int32: offset of the last index slot
inline constexpr size_t kHeaderSize = 64;         // 57..63 are zero
inline constexpr int kTableSlots = 128;
inline constexpr size_t kTableRecordSize = 6;  // first, second, code low, code high, flag, 0
inline constexpr size_t kEntriesOffset = kHeaderSize + kTableSlots * kTableRecordSize;  // 832
inline constexpr size_t kEntryPrefix = 3;     // 0, entry length, headword length
inline constexpr size_t kIndexKeySize = 128;  // sort key of an index item: the translation
// The index is allocated as 132 bytes per record plus this reserve.
inline constexpr size_t kIndexItemSize = kIndexKeySize + 4;
inline constexpr size_t kIndexReserve = 135168;

}  // namespace selin::mdd
