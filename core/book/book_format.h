// The layout of book files (.dbk), shared by the reader, the writer, the tests and the fuzzers.
//
// A book file is a 1024-byte header, a table of books (52 bytes a row) and the verse records
// back to back. Integers are little-endian; texts are NUL-padded fields.
#pragma once

namespace selin::book {

inline constexpr char kMagic[4] = {'h', 'b', 'b', 'k'};
inline constexpr int kVersionOffset = 4;     // must be 1
inline constexpr int kScriptOffset = 5;      // 1 Hebrew, 0 Latin-script text
inline constexpr int kCharsetOffset = 14;    // int32, Windows character set of Latin text
inline constexpr int kHasTableOffset = 18;   // int32, 1 = the book table is present
inline constexpr int kBookCountOffset = 22;  // int32
inline constexpr int kTitleOffset = 984;     // 40 bytes, NUL-padded
inline constexpr int kTitleSize = 40;
inline constexpr int kHeaderSize = 1024;  // the book table starts here

// Book table row: name, sync code, byte length, first record offset, chapter count.
inline constexpr int kEntrySize = 52;
inline constexpr int kNameSize = 32;  // at offset 0
inline constexpr int kSyncCodeOffset = 32;
inline constexpr int kSyncCodeSize = 8;
inline constexpr int kLengthOffset = 40;       // int32, bytes of the book's records
inline constexpr int kFirstRecordOffset = 44;  // int32, file offset of the book's first record
inline constexpr int kChaptersOffset = 48;     // int32

// Verse record head: marker (4 zero bytes), book, chapter, verse (uint16), text length (int32),
// then the text.
inline constexpr int kMarkerSize = 4;
inline constexpr int kBookOffset = 4;
inline constexpr int kChapterOffset = 6;
inline constexpr int kVerseOffset = 8;
inline constexpr int kTextLengthOffset = 10;
inline constexpr int kRecordHeadSize = 14;
inline constexpr int kMaxVerseText = 32768;  // longer texts are cut to 32,767 characters

}  // namespace selin::book
