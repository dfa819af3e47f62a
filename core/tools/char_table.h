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
// Tooltip of cell i: the string-table text with this id plus i (letter name, value, keys).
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

// Where the glyph of a cell is drawn: the glyph's ink is centred on the centre of its cell in a
// client area of the nominal size (the default place of the window), whatever the window's size
// now, so resizing moves the grid lines and not the glyphs. Centring the ink rather than placing
// the text at fixed offsets keeps every glyph inside its cell whatever the metrics of the
// display font. Letters use a font of height 38, the vowel points and signs of rows 6-7 50.
inline constexpr int kCharTableNominalWidth = 165, kCharTableNominalHeight = 200;
struct CharTableGlyphPlace {
  int centreX = 0;
  int centreY = 0;
  int fontHeight = 0;
};
CharTableGlyphPlace charTableGlyphPlace(int cell);

// The "END" text of the final-letter cell: its font, drawn centred in the cell like a glyph.
inline constexpr int kEndTextHeight = 14, kEndTextWeight = 600;

}  // namespace selin
