// The twenty-row list of record keys shown beside a lexicon record, with the three placements
// the lookup and the navigation use: set a row, insert at the top, append at the bottom with
// scroll. Each row keeps the record's number and file offset so the record can be read again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace selin {

struct LexiconListRow {
  std::string key;  // stored (visual) order
  int number = 0;   // 0 for an empty row
  int64_t offset = 0;
};

struct LexiconList {
  static constexpr int kRows = 20;
  std::array<LexiconListRow, kRows> rows{};
  int filled = 0;
  int visible = kRows;  // rows that fit in the window, 1..20

  void clear() {
    rows = {};
    filled = 0;
  }
  void set(int r, const LexiconListRow& row) { rows[size_t(r)] = row; }
  // Rows move down by one, the last falls off, the new row takes row 0.
  void insertAtTop(const LexiconListRow& row) {
    for (int r = kRows - 1; r > 0; --r) rows[size_t(r)] = rows[size_t(r - 1)];
    rows[0] = row;
  }
  // Rows 0..last move up by one (row 0 falls off) and the new row takes place `last`.
  void appendAtBottom(const LexiconListRow& row, int last = kRows - 1) {
    for (int r = 0; r < last; ++r) rows[size_t(r)] = rows[size_t(r + 1)];
    rows[size_t(last)] = row;
  }
};

}  // namespace selin
