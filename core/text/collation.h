// Table-driven collation: the order of dictionary keys (and lexicon headwords).
//
// A SortTable lists characters (single bytes or two-byte digraphs) in their order; a tie flag
// says an entry ranks equal to the next one, and bytes the table does not list are ignored.
// `collate` is the reference comparison every lookup and insertion uses. Sorting whole files
// would call it millions of times, so a table can also be compiled (CompiledSortTable) and each
// text turned once into a sort key whose plain byte comparison gives exactly collate's order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selin {

inline constexpr int kSortEntryCount = 256;
// The header bytes that hold a table: 32 bytes of packed tie flags, then 256 two-byte entries.
inline constexpr size_t kPackedTieBytes = 32;
inline constexpr size_t kSortEntryBytes = 2 * kSortEntryCount;

struct SortTable {
  // Entry k is (entries[2k], entries[2k+1]): a single character when the second byte is 0, a
  // digraph otherwise. The list ends at the first entry whose both bytes are 0.
  std::array<uint8_t, kSortEntryBytes> entries{};
  // ties[k] != 0: entry k ranks equal to entry k + 1.
  std::array<uint8_t, kSortEntryCount> ties{};

  // Number of entries before the terminator (256 when there is none).
  int size() const;
  bool operator==(const SortTable&) const = default;
};

namespace detail {
constexpr SortTable buildLatinOrder() {
  SortTable t{};
  // cp1250: capital, small; accented letters follow their base letter as letters of their own.
  constexpr uint8_t pairs[][4] = {
      {'A', 0, 'a', 0},   {0xC1, 0, 0xE1, 0},   {'B', 0, 'b', 0},   {'C', 0, 'c', 0},
      {0xC8, 0, 0xE8, 0}, {'D', 0, 'd', 0},     {0xCF, 0, 0xEF, 0}, {'E', 0, 'e', 0},
      {0xC9, 0, 0xE9, 0}, {0xCC, 0, 0xEC, 0},   {'F', 0, 'f', 0},   {'G', 0, 'g', 0},
      {'H', 0, 'h', 0},   {'C', 'h', 'c', 'h'}, {'I', 0, 'i', 0},   {0xCD, 0, 0xED, 0},
      {'J', 0, 'j', 0},   {'K', 0, 'k', 0},     {'L', 0, 'l', 0},   {'M', 0, 'm', 0},
      {'N', 0, 'n', 0},   {0xD2, 0, 0xF2, 0},   {'O', 0, 'o', 0},   {0xD3, 0, 0xF3, 0},
      {'P', 0, 'p', 0},   {'Q', 0, 'q', 0},     {'R', 0, 'r', 0},   {0xD8, 0, 0xF8, 0},
      {'S', 0, 's', 0},   {0x8A, 0, 0x9A, 0},   {'T', 0, 't', 0},   {0x8D, 0, 0x9D, 0},
      {'U', 0, 'u', 0},   {0xDA, 0, 0xFA, 0},   {0xD9, 0, 0xF9, 0}, {'V', 0, 'v', 0},
      {'W', 0, 'w', 0},   {'X', 0, 'x', 0},     {'Y', 0, 'y', 0},   {0xDD, 0, 0xFD, 0},
      {'Z', 0, 'z', 0},   {0x8E, 0, 0x9E, 0},
  };
  int k = 0;
  for (const auto& p : pairs) {
    t.entries[2 * k] = p[0];
    t.entries[2 * k + 1] = p[1];
    t.ties[k] = 1;
    ++k;
    t.entries[2 * k] = p[2];
    t.entries[2 * k + 1] = p[3];
    ++k;
  }
  for (int d = 0; d < 10; ++d, ++k) t.entries[2 * k] = uint8_t('0' + d);
  return t;
}
constexpr SortTable buildHebrewOrder() {
  SortTable t{};
  // Groups of equal rank: digits, then each letter with its final, Shift and dotted forms.
  constexpr uint8_t groups[][7] = {
      {'0'},
      {'1'},
      {'2'},
      {'3'},
      {'4'},
      {'5'},
      {'6'},
      {'7'},
      {'8'},
      {'9'},
      {0x40, 0x63},                          // alef
      {0x41, 0x64},                          // bet
      {0x42, 0x65},                          // gimel
      {0x43, 0x66},                          // dalet
      {0x44, 0x67},                          // he
      {0x45, 0x5D, 0x68},                    // vav
      {0x46, 0x69},                          // zayin
      {0x47, 0x6A},                          // chet
      {0x48, 0x6B},                          // tet
      {0x49, 0x6C},                          // yod
      {0x4A, 0x5E, 0x5F, 0x60, 0x4B, 0x6D},  // kaf
      {0x4C, 0x6E},                          // lamed
      {0x4D, 0x4E, 0x6F},                    // mem
      {0x4F, 0x50, 0x70},                    // nun
      {0x51, 0x71},                          // samech
      {0x52, 0x72},                          // ayin
      {0x53, 0x54, 0x73},                    // pe
      {0x55, 0x56, 0x74},                    // tsade
      {0x57, 0x75},                          // qof
      {0x58, 0x76},                          // resh
      {0x59, 0x77, 0x5C, 0x7A, 0x5B, 0x79},  // sin and shin
      {0x5A, 0x78},                          // tav
  };
  int k = 0;
  for (const auto& g : groups) {
    int n = 0;
    while (n < 7 && g[n] != 0) ++n;
    for (int i = 0; i < n; ++i, ++k) {
      t.entries[2 * k] = g[i];
      t.ties[k] = i + 1 < n ? 1 : 0;
    }
  }
  return t;
}
}  // namespace detail

// The default order of dictionaries into Hebrew (94 entries, cp1250): letters without regard to
// case, accented letters after their base letter, the digraph ch after h, then the digits.
inline constexpr SortTable StandardLatinOrder = detail::buildLatinOrder();
// The order of Hebrew keys (67 entries of glyph codes): digits, then letters; every form of a
// letter ranks equal; vowels and punctuation are ignored.
inline constexpr SortTable HebrewOrder = detail::buildHebrewOrder();

// -1 when a sorts before b, 0 when equal, +1 after. A NUL byte ends a text.
int collate(std::string_view a, std::string_view b, const SortTable& table);

// Tie flags packed as header bytes: bit k is byte k/8, bit 7 - k%8 (most significant first).
std::array<uint8_t, kPackedTieBytes> packTieFlags(const SortTable& table);
void unpackTieFlags(const uint8_t* packed, SortTable& table);

// The table stored in a file header: 32 bytes of tie flags followed by the 512 entry bytes.
SortTable sortTableFromHeader(const uint8_t* tieBytes, const uint8_t* entryBytes);

// Reads the first section of a sort-table text: lines "first,second,tie" (comments from "#"),
// up to and including the line "0,0,0" or 256 lines. Blank lines, comment lines and lines that
// do not hold three numbers 0..255 are skipped. When sectionTwoStart is given it receives the
// offset of the text after the first section (the handheld export reads the rest).
SortTable parseSortTableText(std::string_view text, size_t* sectionTwoStart = nullptr);
// The same from a file; nothing when the file cannot be read.
std::optional<SortTable> loadSortTableText(const std::string& path);

// A table prepared for fast ranking: the rank of every single byte and of every digraph.
struct CompiledSortTable {
  std::array<int16_t, 256> single{};  // rank of the byte alone, -1 when not listed
  // Digraph ranks: pairs[first] indexes into pairRanks (256 slots per first byte that has
  // digraphs), or -1.
  std::array<int16_t, 256> pairSlot{};
  std::vector<int16_t> pairRanks;
  // Dense numbering of the ranks so a sort key can use one byte per character when possible.
  std::array<uint16_t, 257> dense{};
  bool wide = false;  // more than 253 distinct ranks: two bytes per character in sort keys
  // The sort key value of every byte alone (its dense rank + 2), 0 when it is not listed.
  std::array<uint16_t, 256> code{};
};

CompiledSortTable compileSortTable(const SortTable& table);

// Appends the sort key of text to out: comparing two keys with memcmp (a shorter prefix first)
// gives exactly the sign of collate on the texts.
void appendSortKey(std::string_view text, const CompiledSortTable& table, std::string& out);
std::string sortKey(std::string_view text, const CompiledSortTable& table);
// The most bytes the sort key of a text of `size` bytes can take.
inline size_t sortKeyCapacity(size_t size, const CompiledSortTable& table) {
  return (table.wide ? 2 : 1) * (size + 1);
}
// Writes the sort key of text to `out`, which has room for sortKeyCapacity(text.size()) bytes;
// returns its length. Keys padded with zero bytes to one width compare as the keys do: no key
// byte is 0 when the table is narrow, and no two-byte character is 0,0 when it is wide.
size_t writeSortKey(std::string_view text, const CompiledSortTable& table, uint8_t* out);

}  // namespace selin
