#include "tools/char_table.h"

namespace selin {

namespace {

constexpr std::array<CharTableCell, kCharTableCells> kCells = {{
    // Row 1: alef .. vav, each with its dagesh form on Shift.
    {64, 99},
    {65, 100},
    {66, 101},
    {67, 102},
    {68, 103},
    {69, 104},
    // Row 2: zayin .. lamed.
    {70, 105},
    {71, 106},
    {72, 107},
    {73, 108},
    {75, 109},
    {76, 110},
    // Row 3: mem .. tsade.
    {78, 111},
    {80, 112},
    {81, 113},
    {82, 114},
    {84, 115},
    {86, 116},
    // Row 4: qof, resh, sin, tav, holam vav, shuruk.
    {87, 117},
    {88, 118},
    {89, 119},
    {90, 120},
    {93, 0},
    {104, 0},
    // Row 5: shin, sin, the three final kaf variants, the final-letter switch.
    {91, 121},
    {92, 122},
    {94, 0},
    {95, 0},
    {96, 0},
    {kFinalLetterToggle, 0},
    // Rows 6 and 7: the vowel points and the maqaf.
    {161, 0},
    {162, 0},
    {163, 0},
    {164, 0},
    {165, 0},
    {166, 0},
    {167, 0},
    {168, 0},
    {169, 0},
    {170, 0},
    {171, 0},
    {45, 0},
}};

}  // namespace

const std::array<CharTableCell, kCharTableCells>& charTableCells() { return kCells; }

int charTableCellAt(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0 || x < 0 || y < 0) return -1;
  const int column = int(x / (width / double(kCharTableColumns)));
  const int row = int(y / (height / double(kCharTableRows)));
  if (column >= kCharTableColumns || row >= kCharTableRows) return -1;
  return row * kCharTableColumns + column;
}

uint8_t charTableCode(int cell, bool shift) {
  if (cell < 0 || cell >= kCharTableCells) return 0;
  const CharTableCell& c = kCells[size_t(cell)];
  return shift && c.shiftCode != 0 ? c.shiftCode : c.code;
}

CharTableGlyphPlace charTableGlyphPlace(int cell) {
  if (cell < 0 || cell >= kCharTableCells) return {};
  const int row = cell / kCharTableColumns, column = cell % kCharTableColumns;
  CharTableGlyphPlace p;
  p.centreX = (2 * column + 1) * kCharTableNominalWidth / (2 * kCharTableColumns);
  p.centreY = (2 * row + 1) * kCharTableNominalHeight / (2 * kCharTableRows);
  p.fontHeight = row < 5 ? 38 : 50;
  return p;
}

}  // namespace selin
