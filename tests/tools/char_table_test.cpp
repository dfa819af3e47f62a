// The character table: what a click on each part of the grid types, and where glyphs are drawn.
#include "tools/char_table.h"

#include <gtest/gtest.h>

#include <cctype>

#include "resources/strings.h"
#include "text/hebrew.h"

namespace selin {
namespace {

TEST(CharTable, ClickTypesTheCellsCode) {
  struct Case {
    int x, y;
    bool shift;
    int code;
  } cases[] = {
      {0, 0, false, 64},     // alef
      {0, 0, true, 99},      // alef with dagesh
      {164, 0, false, 69},   // last column of row 1: vav
      {120, 90, false, 93},  // holam vav: Shift types the plain code
      {120, 90, true, 93},
      {140, 120, false, kFinalLetterToggle},  // "END"
      {140, 120, true, kFinalLetterToggle},
      {0, 150, false, 161},   // qamats
      {164, 199, false, 45},  // maqaf, bottom-right pixel
      {164, 199, true, 45},
  };
  for (const Case& c : cases)
    EXPECT_EQ(charTableCode(charTableCellAt(c.x, c.y, 165, 200), c.shift), c.code)
        << c.x << "," << c.y << (c.shift ? " shift" : "");
}

TEST(CharTable, GridEdgesAndOutside) {
  // Columns are width / 6.0 wide: in a 100-pixel window 16.67, so x = 16 is column 0 and x = 17
  // column 1; the last pixel belongs to the last column.
  EXPECT_EQ(charTableCellAt(16, 0, 100, 70), 0);
  EXPECT_EQ(charTableCellAt(17, 0, 100, 70), 1);
  EXPECT_EQ(charTableCellAt(99, 69, 100, 70), 41);
  EXPECT_EQ(charTableCellAt(100, 0, 100, 70), -1);
  EXPECT_EQ(charTableCellAt(0, 70, 100, 70), -1);
  EXPECT_EQ(charTableCellAt(-1, 0, 100, 70), -1);
  EXPECT_EQ(charTableCellAt(0, 0, 0, 0), -1);
  EXPECT_EQ(charTableCode(-1, false), 0);
  EXPECT_EQ(charTableCode(42, true), 0);
}

// Each tooltip names the keys that type the cell's glyph ("[b, Shift+b]", "[Ctrl+q]"): the key
// map must give exactly the cell's codes for them.
TEST(CharTable, TooltipKeysTypeTheCellsCodes) {
  for (int i = 0; i < kCharTableCells; ++i) {
    if (i == kFinalToggleCell) continue;  // "[Alt+N]" is a command, not a key of the map
    const std::string tip(stringText(kCharTableToolTipBase + i));
    const size_t open = tip.rfind('['), close = tip.rfind(']');
    ASSERT_TRUE(open != std::string::npos && close > open) << i;
    std::string keys = tip.substr(open + 1, close - open - 1) + ",";
    int checked = 0;
    for (size_t start = 0, comma; (comma = keys.find(',', start)) != std::string::npos;
         start = comma + 1) {
      std::string key = keys.substr(start, comma - start);
      if (!key.empty() && key[0] == ' ') key.erase(0, 1);
      bool shift = false, ctrl = false;
      if (key.rfind("Shift+", 0) == 0) shift = true, key.erase(0, 6);
      if (key.rfind("Ctrl+", 0) == 0) ctrl = true, key.erase(0, 5);
      ASSERT_EQ(key.size(), 1u) << tip;
      // Shift types the capital letter; Ctrl the control code of the letter.
      uint8_t typed = uint8_t(key[0]);
      if (ctrl) typed = uint8_t(typed - 'a' + 1);
      if (shift) typed = uint8_t(std::toupper(typed));
      const CharTableCell& c = charTableCells()[size_t(i)];
      EXPECT_EQ(mapKey(typed, shift, ctrl), shift && c.shiftCode ? c.shiftCode : c.code) << tip;
      ++checked;
    }
    EXPECT_GT(checked, 0) << tip;
  }
  EXPECT_EQ(charTableCells()[kFinalToggleCell].code, kFinalLetterToggle);
}

TEST(CharTable, GlyphPlacesAreTheNominalCellCentres) {
  struct Case {
    int cell, x, y, height;
  } cases[] = {
      {0, 13, 14, 38}, {5, 151, 14, 38}, {29, 151, 128, 38}, {30, 13, 157, 50}, {41, 151, 185, 50},
  };
  for (const Case& c : cases) {
    CharTableGlyphPlace p = charTableGlyphPlace(c.cell);
    EXPECT_EQ(p.centreX, c.x) << c.cell;
    EXPECT_EQ(p.centreY, c.y) << c.cell;
    EXPECT_EQ(p.fontHeight, c.height) << c.cell;
    // Each centre lies in its own cell of the nominal client area.
    EXPECT_EQ(
        charTableCellAt(p.centreX, p.centreY, kCharTableNominalWidth, kCharTableNominalHeight),
        c.cell);
  }
}

}  // namespace
}  // namespace selin
