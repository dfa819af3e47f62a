// The Hebrew character table: the 6 x 7 grid of letters, vowel points and signs of the Hebrew
// display font, what a click on a cell types, and where each glyph is drawn.
//
// A plain click types the cell's glyph code, a Shift-click its alternative code where the cell
// has one. Code 1 (the "END" cell) is no glyph: it asks the receiving field to switch its last
// letter between the normal and the final form. Glyph places are fixed client pixels, so a
// larger window moves the grid lines and not the glyphs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace selin {

inline constexpr int kCharTableColumns = 6;
inline constexpr int kCharTableRows = 7;
inline constexpr int kCharTableCells = kCharTableColumns * kCharTableRows;
// Tooltip of cell i: string 4000 + i.
inline constexpr int kCharTableToolTipBase = 4000;
// The code of the "END" cell: switch the last letter to or from its final form.
inline constexpr uint8_t kFinalLetterToggle = 1;
inline constexpr int kFinalToggleCell = 29;

struct CharTableCell {
  uint8_t code = 0;       // typed on a plain click
  uint8_t shiftCode = 0;  // typed on a Shift-click; 0 when the cell has none
};

// The cells in row-major order: cell = (row - 1) * 6 + (column - 1).
const std::array<CharTableCell, kCharTableCells>& charTableCells();

// The cell under client point (x, y) of a client area of width x height: column =
// x / (width / 6.0), row = y / (height / 7.0), both truncated. -1 outside the grid or for an
// empty client area.
int charTableCellAt(int x, int y, int width, int height);

// The code a click on `cell` types; with Shift the cell's alternative code when it has one.
// 0 for a cell outside the table.
uint8_t charTableCode(int cell, bool shift);

// Where the glyph of a cell is drawn: the left and top of its text in client pixels, and the
// font height (38 for the letters of rows 1-5, 50 for the signs of rows 6-7).
struct CharTableGlyphPlace {
  int x = 0;
  int top = 0;
  int fontHeight = 0;
};
CharTableGlyphPlace charTableGlyphPlace(int cell);

// The "END" text of the final-letter cell: its left and top, and its font.
inline constexpr int kEndTextX = 135, kEndTextY = 106, kEndTextHeight = 14, kEndTextWeight = 600;

}  // namespace selin
