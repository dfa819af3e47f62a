#include "text/unicode.h"

#include <gtest/gtest.h>

#include "text/codepage.h"

namespace selin {
namespace {

TEST(Unicode, GlyphsRoundTrip) {
  // Genesis 1:1 first word, pointed, in reading order: bet+shva ... with shin dot and dagesh.
  const std::string words[] = {
      "בְּרֵאשִׁית", "שָׁלוֹם", "מֶלֶךְ", "לֵךָ", "אֶרֶץ", "שׂדה", "ס-ב", "וּ", "כּל",
  };
  for (const auto& w : words) {
    GlyphConversion g = unicodeToGlyphs(w);
    EXPECT_EQ(g.droppedMarks, 0) << w;
    GlyphConversion again = unicodeToGlyphs(glyphsToUnicode(g.glyphs));
    EXPECT_EQ(again.glyphs, g.glyphs) << w;
  }
}

TEST(Unicode, SpecificCodes) {
  EXPECT_EQ(unicodeToGlyphs("אבו").glyphs, "\x40\x41\x45");
  EXPECT_EQ(unicodeToVisualGlyphs("אבו").glyphs, "\x45\x41\x40");
  EXPECT_EQ(unicodeToGlyphs("שׁ").glyphs, "\x5B");
  EXPECT_EQ(unicodeToGlyphs("שׂ").glyphs, "\x5C");
  EXPECT_EQ(unicodeToGlyphs("ש").glyphs, "\x59");
  EXPECT_EQ(unicodeToGlyphs("שּׁ").glyphs, "\x79");
  EXPECT_EQ(unicodeToGlyphs("וֹ").glyphs, "\x5D");
  EXPECT_EQ(unicodeToGlyphs("וּ").glyphs, "\x68");
  EXPECT_EQ(unicodeToGlyphs("ךְ").glyphs, "\x5E");
  EXPECT_EQ(unicodeToGlyphs("ךָ").glyphs, "\x5F");
  EXPECT_EQ(unicodeToGlyphs("ךּ").glyphs, "\x60");
  EXPECT_EQ(unicodeToGlyphs("בָּ").glyphs, "\x64\xA1");
  EXPECT_EQ(unicodeToGlyphs("א־ב׃").glyphs, "\x40-\x41:");
  // Cantillation (etnahta U+0591) and meteg (U+05BD) are dropped and counted.
  GlyphConversion g = unicodeToGlyphs("בָֽ֑");
  EXPECT_EQ(g.glyphs, "\x41\xA1");
  EXPECT_EQ(g.droppedMarks, 2);
  EXPECT_EQ(visualGlyphsToUnicode("\x45\x41\x40"), "אבו");
}

TEST(CodePage, Czech) {
  const std::string czech = "ěščřžýáíéůú ĚŠČŘŽ";
  std::string cp1250 = utf8ToLatin(czech, 238);
  EXPECT_EQ(cp1250.size(), 17u);
  EXPECT_EQ(uint8_t(cp1250[0]), 0xEC);
  EXPECT_EQ(latinToUtf8(cp1250, 238), czech);
  int bad = 0;
  EXPECT_EQ(utf8ToLatin("a\xE2\x82\xAC" "bא", 238, &bad), "a\x80" "b?");
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(latinToUtf8("\xE8", 0), "è");
}

}  // namespace
}  // namespace selin
