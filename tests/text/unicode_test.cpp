#include "text/unicode.h"

#include <gtest/gtest.h>

#include "support/recording_ui.h"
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

TEST(Unicode, PasteIntoAHebrewFieldTakesOnlyHebrew) {
  struct Case {
    const char* text;
    std::optional<std::string> glyphs;
  } cases[] = {
      {"שָׁלוֹם", std::string("\x4D\x5D\x4C\xA1\x5B")},  // visual order, vowels kept
      {"אב 12, ג?", std::string("?\x42 ,21 \x41\x40")},    // blanks, digits and punctuation pass
      {"abc", std::nullopt},
      {"אב x", std::nullopt},                      // one Latin letter spoils it
      {"ěšč", std::nullopt},
      {"אב\nגד", std::nullopt},                   // line ends cannot be typed either
      {"@", std::nullopt},                        // ASCII the key map does not pass through
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(hebrewFieldPaste(c.text), c.glyphs) << c.text;
}

TEST(CodePage, TextThatDoesNotFitIsRefusedNamingTheCharacters) {
  EXPECT_EQ(unrepresentableChars("příliš žluťoučký", 238), "");
  EXPECT_EQ(unrepresentableChars("ěščřů ěê", 0), "ě č ř ů");
  EXPECT_EQ(unrepresentableChars("ʼâb ĕ", 238), "ʼ ĕ");
  EXPECT_EQ(unrepresentableChars("ok", 0), "");

  test::RecordingUi ui;
  EXPECT_TRUE(checkCodePageText(ui, "otec", 0));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(checkCodePageText(ui, "dům ěščř", 0));
  ASSERT_EQ(ui.ids(), std::vector<int>{5100});
  EXPECT_NE(ui.messages[0].text.find("ů ě č ř"), std::string::npos);
  EXPECT_NE(ui.messages[0].text.find(" 0 "), std::string::npos);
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
