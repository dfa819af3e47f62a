#include "text/unicode.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <iterator>

#include "support/recording_ui.h"
#include "text/codepage.h"

namespace selin {
namespace {

TEST(Unicode, GlyphsRoundTrip) {
  // Genesis 1:1 first word, pointed, in reading order: bet+shva ... with shin dot and dagesh.
  const std::string words[] = {
      "בְּרֵאשִׁית", "שָׁלוֹם", "מֶלֶךְ", "לֵךָ", "אֶרֶץ", "שׂדה", "ס-ב", "וּ", "כּל",
      "מִצְוֺת",  // a consonantal vav with holam (U+05BA) stays one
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
  // Holam after a plain vav is the consonant's vowel, not the vowel letter holam male.
  EXPECT_EQ(glyphsToUnicode("\x45\xAB"), "\u05D5\u05BA");
  EXPECT_EQ(glyphsToUnicode("\x41\xAB"), "\u05D1\u05B9");
}

TEST(Unicode, PasteIntoAHebrewFieldTakesOnlyHebrew) {
  struct Case {
    const char* text;
    std::optional<std::string> glyphs;
  } cases[] = {
      {"שָׁלוֹם", std::string("\x4D\x5D\x4C\xA1\x5B")},     // visual order, vowels kept
      {"אב 12, ג?", std::string("?\x42 ,21 \x41\x40")},  // blanks, digits and punctuation pass
      {"abc", std::nullopt},
      {"אב x", std::nullopt},  // one Latin letter spoils it
      {"ěšč", std::nullopt},
      {"אב\nגד", std::nullopt},  // line ends cannot be typed either
      {"@", std::nullopt},       // ASCII the key map does not pass through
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
  EXPECT_EQ(utf8ToLatin("a\xE2\x82\xAC"
                        "bא",
                        238, &bad),
            "a\x80"
            "b?");
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(latinToUtf8("\xE8", 0), "è");
}

// Characters are converted through a memo of what iconv answered for each one; every result
// must be iconv's for that character alone: random text of ASCII, letters of several scripts,
// characters no code page holds, malformed and overlong sequences, in single-byte and
// multi-byte code pages, converted twice (the second time from the memo).
TEST(CodePage, ConversionEqualsIconvPerCharacter) {
  const char* pieces[] = {"a",
                          " ",
                          "\x7F",
                          "é",
                          "ě",
                          "Ř",
                          "ß",
                          "€",
                          "д",
                          "Ж",
                          "λ",
                          "א",
                          "漢",
                          "\xF0\x9F\x98\x80",  // outside the BMP
                          "\xC0\x80",
                          "\xE0\x81\x81",
                          "\xE0\x83\xA9",  // overlong forms
                          "\xC3",
                          "\x80",
                          "\xED\xA0\x80",  // cut, stray, surrogate
                          "\xEF\xBF\xBD"};
  uint32_t seed = 3;
  for (int charset : {238, 0, 204, 161, 177, 128}) {
    iconv_t cd = iconv_open(codePageName(charset), "UTF-8");
    ASSERT_NE(cd, iconv_t(-1)) << charset;
    for (int n = 0; n < 400; ++n) {
      std::string text;
      for (int k = 0; k < 12; ++k) {
        seed = seed * 1103515245u + 12345u;
        text += pieces[(seed >> 16) % std::size(pieces)];
      }
      std::string expected;
      int expectedBad = 0;
      for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const char32_t cp = nextCodePoint(text, pos);
        if (cp < 0x80) {
          expected += char(cp);
          continue;
        }
        char buf[8];
        char* in = text.data() + start;
        char* o = buf;
        size_t inLeft = pos - start, outLeft = sizeof buf;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (cp != 0xFFFD && iconv(cd, &in, &inLeft, &o, &outLeft) != size_t(-1) && inLeft == 0) {
          expected.append(buf, size_t(o - buf));
        } else {
          expected += '?';
          ++expectedBad;
        }
      }
      int bad = -1;
      EXPECT_EQ(utf8ToLatin(text, charset, &bad), expected) << charset << " " << text;
      EXPECT_EQ(bad, expectedBad);
    }
    iconv_close(cd);
  }
}

}  // namespace
}  // namespace selin
