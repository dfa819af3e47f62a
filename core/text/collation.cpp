#include "text/collation.h"

#include <cctype>
#include <cstring>

#include "platform/files.h"
#include "text/decimal.h"
#include "text/until_nul.h"

namespace selin {

int SortTable::size() const {
  for (int k = 0; k < kSortEntryCount; ++k)
    if (entries[2 * k] == 0 && entries[2 * k + 1] == 0) return k;
  return kSortEntryCount;
}

namespace {

// The rank of entry k: the index of the first unflagged entry from k on. A run of flags that
// reaches the last entry ends there.
int rankOf(const SortTable& t, int k) {
  while (k < kSortEntryCount - 1 && t.ties[k] != 0) ++k;
  return k;
}

// Finds the next listed character from position i; returns its rank (or -1 when the text runs
// out first) and moves i past the bytes consumed.
int nextRank(std::string_view s, size_t& i, const SortTable& t, int count) {
  while (i < s.size()) {
    uint8_t c = uint8_t(s[i]);
    if (i + 1 < s.size()) {
      uint8_t d = uint8_t(s[i + 1]);
      for (int k = 0; k < count; ++k) {
        if (t.entries[2 * k] == c && t.entries[2 * k + 1] == d) {
          i += 2;
          return rankOf(t, k);
        }
      }
    }
    for (int k = 0; k < count; ++k) {
      if (t.entries[2 * k] == c) {
        i += 1;
        return rankOf(t, k);
      }
    }
    ++i;  // not listed: ignored
  }
  return -1;
}

}  // namespace

int collate(std::string_view a, std::string_view b, const SortTable& table) {
  a = untilNul(a);
  b = untilNul(b);
  const int count = table.size();
  size_t i = 0, j = 0;
  for (;;) {
    bool aEnd = i >= a.size(), bEnd = j >= b.size();
    if (aEnd && bEnd) return 0;
    if (aEnd) return -1;
    if (bEnd) return 1;
    int ra = nextRank(a, i, table, count);
    int rb = nextRank(b, j, table, count);
    if (ra >= 0 && rb >= 0) {
      if (ra != rb) return ra < rb ? -1 : 1;
    } else if (ra >= 0) {
      return 1;
    } else if (rb >= 0) {
      return -1;
    }
  }
}

std::array<uint8_t, kPackedTieBytes> packTieFlags(const SortTable& table) {
  std::array<uint8_t, kPackedTieBytes> out{};
  for (int k = 0; k < kSortEntryCount; ++k)
    if (table.ties[k] != 0) out[k / 8] |= uint8_t(0x80 >> (k % 8));
  return out;
}

void unpackTieFlags(const uint8_t* packed, SortTable& table) {
  for (int k = 0; k < kSortEntryCount; ++k)
    table.ties[k] = (packed[k / 8] & (0x80 >> (k % 8))) ? 1 : 0;
}

SortTable sortTableFromHeader(const uint8_t* tieBytes, const uint8_t* entryBytes) {
  SortTable t;
  std::memcpy(t.entries.data(), entryBytes, kSortEntryBytes);
  unpackTieFlags(tieBytes, t);
  return t;
}

namespace {}  // namespace

SortTable parseSortTableText(std::string_view text, size_t* sectionTwoStart) {
  SortTable t;
  int k = 0;
  size_t pos = 0;
  while (pos < text.size() && k < kSortEntryCount) {
    size_t eol = text.find('\n', pos);
    size_t next = eol == std::string_view::npos ? text.size() : eol + 1;
    std::string_view line = text.substr(pos, next - pos);
    pos = next;
    size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    long long n[3];
    if (!scanDecimalList(line, n)) continue;  // blank, comment or malformed line
    if (n[0] < 0 || n[0] > 255 || n[1] < 0 || n[1] > 255) continue;
    t.entries[2 * k] = uint8_t(n[0]);
    t.entries[2 * k + 1] = uint8_t(n[1]);
    t.ties[k] = n[2] != 0 ? 1 : 0;
    ++k;
    if (n[0] == 0 && n[1] == 0) {
      // The terminator ends the order; its flag is meaningless and is not kept.
      t.ties[k - 1] = 0;
      break;
    }
  }
  if (sectionTwoStart) *sectionTwoStart = pos;
  return t;
}

std::optional<SortTable> loadSortTableText(const std::string& path) {
  std::string text;
  if (!readWholeFile(path, text)) return std::nullopt;
  return parseSortTableText(text);
}

CompiledSortTable compileSortTable(const SortTable& table) {
  CompiledSortTable c;
  c.single.fill(-1);
  c.pairSlot.fill(-1);
  const int count = table.size();
  // Walk backwards so the first matching entry in table order wins.
  for (int k = count - 1; k >= 0; --k) {
    uint8_t first = table.entries[2 * k], second = table.entries[2 * k + 1];
    int16_t rank = int16_t(rankOf(table, k));
    c.single[first] = rank;
    if (second != 0) {
      if (c.pairSlot[first] < 0) {
        c.pairSlot[first] = int16_t(c.pairRanks.size() / 256);
        c.pairRanks.resize(c.pairRanks.size() + 256, -1);
      }
      c.pairRanks[size_t(c.pairSlot[first]) * 256 + second] = rank;
    }
  }
  // A NUL byte ends a text, so it never ranks.
  c.single[0] = -1;
  bool used[257] = {};
  for (int16_t r : c.single)
    if (r >= 0) used[r] = true;
  for (int16_t r : c.pairRanks)
    if (r >= 0) used[r] = true;
  uint16_t d = 0;
  for (int r = 0; r < 257; ++r)
    if (used[r]) c.dense[r] = d++;
  c.wide = d > 253;
  for (int b = 0; b < 256; ++b)
    c.code[b] = c.single[b] < 0 ? 0 : uint16_t(c.dense[c.single[b]] + 2);
  return c;
}

size_t writeSortKey(std::string_view text, const CompiledSortTable& c, uint8_t* out) {
  text = untilNul(text);
  // Ranks become bytes 2 and up; a text that has bytes left after its last listed character
  // gets a final 1, which sorts after the end of a text and before any further character.
  uint8_t* const start = out;
  const size_t n = text.size();
  size_t i = 0, afterLast = 0;
  while (i < n) {
    const uint8_t ch = uint8_t(text[i++]);
    unsigned v = c.code[ch];
    if (c.pairSlot[ch] >= 0 && i < n) {
      int16_t r = c.pairRanks[size_t(c.pairSlot[ch]) * 256 + uint8_t(text[i])];
      if (r >= 0) {
        v = unsigned(c.dense[r]) + 2;
        ++i;
      }
    }
    if (v == 0) continue;
    afterLast = i;
    if (c.wide) *out++ = uint8_t(v >> 8);
    *out++ = uint8_t(v);
  }
  if (afterLast < n) {
    if (c.wide) *out++ = 0;
    *out++ = 1;
  }
  return size_t(out - start);
}

void appendSortKey(std::string_view text, const CompiledSortTable& c, std::string& out) {
  const size_t at = out.size();
  out.resize(at + sortKeyCapacity(text.size(), c));
  out.resize(at + writeSortKey(text, c, reinterpret_cast<uint8_t*>(out.data() + at)));
}

std::string sortKey(std::string_view text, const CompiledSortTable& table) {
  std::string out;
  appendSortKey(text, table, out);
  return out;
}

}  // namespace selin
