// The layout of dictionary files (.2he, .he2), shared by the reader, the writers, the tests and
// the fuzzers: a 1024-byte header followed by fixed-width records (key field, value field, type
// byte).
#pragma once

#include <cstddef>
#include <cstdint>

namespace selin::dict {

inline constexpr size_t kHeaderSize = 1024;
inline constexpr char kMagic[4] = {'h', 'b', 'd', 'i'};
inline constexpr size_t kFormatOffset = 4;     // format byte, 4 for a dictionary
inline constexpr size_t kDirectionOffset = 5;  // 0 into Hebrew, 1 from Hebrew
inline constexpr size_t kDateOffset = 6;       // "%04d%02d%02d", no terminator
inline constexpr size_t kDateSize = 8;
inline constexpr size_t kTitleOffset = 14;
inline constexpr size_t kTitleSize = 40;  // at most 39 characters and a NUL
inline constexpr size_t kLatinWidthOffset = 54;
inline constexpr size_t kHebrewWidthOffset = 55;
inline constexpr size_t kAlwaysOneOffset = 56;  // written as 1, never read
inline constexpr size_t kCountOffset = 57;      // int32, deleted records included
inline constexpr size_t kDeletedOffset = 61;    // int32
inline constexpr size_t kCodePageOffset = 65;   // int32, Windows character set 0..255
inline constexpr size_t kTieOffset = 480;       // 32 bytes of packed tie flags
inline constexpr size_t kOrderOffset = 512;     // 256 two-byte entries
inline constexpr uint8_t kFormat = 4;
inline constexpr uint8_t kDeletedType = 1;
inline constexpr int kMinWidth = 5, kMaxWidth = 100, kDefaultWidth = 30;

}  // namespace selin::dict
