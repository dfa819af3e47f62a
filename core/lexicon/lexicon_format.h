// The layout of lexicon files (.lex), shared by the reader, the writer, the tests and the
// fuzzers: the 1024-byte header and the head of every record.
#pragma once

#include <cstddef>
#include <cstdint>

namespace selin::lex {

inline constexpr size_t kHeaderSize = 1024;
inline constexpr char kMagic[4] = {'h', 'b', 'l', 'x'};
inline constexpr size_t kFileKindOffset = 4;
inline constexpr uint8_t kFileKind = 2;  // a dictionary has 4
inline constexpr size_t kFormatVariantOffset = 5;
inline constexpr uint8_t kFormatVariant = 1;
inline constexpr size_t kDateOffset = 6;  // "%04d%02d%02d"
inline constexpr size_t kTitleOffset = 14;
inline constexpr size_t kTitleSize = 40;
inline constexpr size_t kKeyWidthOffset = 54;
inline constexpr size_t kRecordCountOffset = 55;
inline constexpr size_t kDeletedCountOffset = 59;
inline constexpr size_t kItemCountOffset = 63;
inline constexpr size_t kItemsOffset = 64;
inline constexpr size_t kItemDescriptorSize = 24;  // width, attribute, 2 reserved, label[20]
inline constexpr size_t kItemWidthOffset = 0;      // within an item descriptor
inline constexpr size_t kItemAttributeOffset = 1;
inline constexpr size_t kItemReservedOffset = 2;  // 2 bytes
inline constexpr size_t kItemLabelOffset = 4;
inline constexpr size_t kLabelSize = 20;
inline constexpr size_t kCodePageOffset = 304;

inline constexpr int kMaxItems = 10;
inline constexpr int kMaxItemWidth = 49;
inline constexpr int kMaxKeyWidth = 100;
inline constexpr int kStandardKeyWidth = 30;
// A comment holds fewer than 32,768 bytes; a whole record at most 32,768.
inline constexpr size_t kMaxComment = 32767;
inline constexpr size_t kMaxRecord = 32768;

// Record layout: marker, status, "%08d" length, "%08d" number, then key, items, comment.
inline constexpr char kMarker = '#';
inline constexpr uint8_t kStatusLive = 0;
inline constexpr uint8_t kStatusDeleted = 1;
inline constexpr size_t kLengthOffset = 2;
inline constexpr size_t kNumberOffset = 10;
inline constexpr size_t kRecordPrefix = 18;
// Record numbers are written as eight decimal digits.
inline constexpr int kMinRecordNumber = 1;
inline constexpr int kMaxRecordNumber = 99'999'999;
// Backward reads scan in chunks of at most this many bytes.
inline constexpr int64_t kBackwardChunk = 1024;

// Attribute values written by the creation dialog.
inline constexpr uint8_t kAttrBreak = 0;        // paragraph break after the item
inline constexpr uint8_t kAttrSpaces = 1;       // five spaces after the item
inline constexpr uint8_t kAttrSystemData = 16;  // stored, never shown or searched

}  // namespace selin::lex
