#include "text/hebrew.h"

#include <gtest/gtest.h>

#include <vector>

namespace selin {
namespace {

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += char(c);
  return s;
}

TEST(MapKey, Tables) {
  struct Case {
    int typed;
    bool shift, ctrl;
    int code;
  } cases[] = {
      {'a', false, false, 0x40}, {'t', false, false, 0x5A}, {'w', false, false, 0x5B},
      {'f', false, false, 0x5C}, {'o', false, false, 0x5D}, {'j', false, false, 0x68},
      {'V', true, false, 0x68},  {'A', true, false, 0x63},  {'F', true, false, 0x7A},
      {'W', true, false, 0x79},  {'A', false, false, 0},  // Caps Lock without Shift
      {' ', false, false, ' '},  {'-', true, false, '-'},   {'?', false, false, '?'},
      {'7', true, false, '7'},   {'@', false, false, 0},    {0x08, false, false, 0x08},
      {0x08, true, false, 0},  // backspace with Shift is not in the Shift table
      {0x03, true, true, 0x03},  {0x16, false, true, 0x16}, {0x18, false, true, 0},
      {0x0A, false, true, 0x5E}, {0x0C, true, true, 0x60},  {0x11, false, true, 0xA1},
      {0x07, false, true, 0xAB}, {0x10, false, true, 0xAA}, {0xE0, false, false, 0x40},
      {0xFF, false, true, 0x5F}, {0xFF, true, false, 0x5F}, {0x80, false, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mapKey(uint8_t(c.typed), c.shift, c.ctrl), c.code)
        << "typed " << c.typed << " shift " << c.shift << " ctrl " << c.ctrl;
}

HebrewField typeKeys(const std::string& keys, bool autoFinal = true) {
  HebrewField f;
  bool raw = false;
  for (char ch : keys) {
    uint8_t b = uint8_t(ch);
    typeIntoHebrewField(f, b, b >= 'A' && b <= 'Z', b < 0x20, raw, autoFinal);
  }
  return f;
}

TEST(HebrewField, TypingGoesRightToLeft) {
  EXPECT_EQ(typeKeys("abv").text, bytes({0x45, 0x41, 0x40}));
  EXPECT_EQ(typeKeys("abv").caret, 0u);
  EXPECT_EQ(typeKeys("V").text, typeKeys("j").text);
  EXPECT_EQ(typeKeys("A").text, bytes({0x63}));
  // Ctrl+x is not in the Ctrl table: nothing is inserted.
  EXPECT_EQ(typeKeys("a\x18").text, bytes({0x40}));
  // Genesis 1:1, first word: b, Ctrl+w, r, Ctrl+r, a, Shift+w, Ctrl+y, t.
  EXPECT_EQ(typeKeys("b\x17r\x12"
                     "aW\x19t")
                .text,
            bytes({0x5A, 0xA6, 0x79, 0x40, 0xA4, 0x58, 0xA2, 0x41}));
}

TEST(HebrewField, AutomaticFinalLettersWhileTyping) {
  // m, l, v: mem ends the word ... until a letter is typed after it.
  EXPECT_EQ(typeKeys("m").text, bytes({0x4D}));
  EXPECT_EQ(typeKeys("ml").text, bytes({0x4C, 0x4E}));
  EXPECT_EQ(typeKeys("m", false).text, bytes({0x4E}));
}

TEST(HebrewField, CharacterTableInsertsUntranslated) {
  HebrewField f;
  bool raw = true;
  typeIntoHebrewField(f, 0x4D, false, false, raw, false);
  EXPECT_FALSE(raw);
  typeIntoHebrewField(f, 'a', false, false, raw, false);
  EXPECT_EQ(f.text, bytes({0x40, 0x4D}));
}

TEST(HebrewField, BackspaceAndDeleteRemoveWholeLettersInReadingOrder) {
  bool raw = false;
  // Just typed: Backspace removes the last letter with its vowel, though the caret stands left
  // of it; the caret keeps its place.
  HebrewField f = typeKeys("ab\x11g");  // visual: gimel, qamats, bet, alef; caret 0
  ASSERT_EQ(f.text, bytes({0x42, 0xA1, 0x41, 0x40}));
  hebrewFieldKeyDown(f, HebrewField::Backspace, true);
  typeIntoHebrewField(f, 0x08, false, false, raw, true);
  EXPECT_EQ(f.text, bytes({0xA1, 0x41, 0x40}));
  typeIntoHebrewField(f, 0x08, false, false, raw, true);
  EXPECT_EQ(f.text, bytes({0x40}));
  EXPECT_EQ(f.caret, 0u);

  // Delete removes the next letter in reading order, to the left of the caret, with its vowels.
  f = typeKeys("ab\x11g");
  f.caret = f.anchor = 3;  // between bet and alef
  hebrewFieldKeyDown(f, HebrewField::Delete, true);
  EXPECT_EQ(f.text, bytes({0x42, 0x40}));
  EXPECT_EQ(f.caret, 1u);
  hebrewFieldKeyDown(f, HebrewField::Delete, true);
  EXPECT_EQ(f.text, bytes({0x40}));
  EXPECT_EQ(f.caret, 0u);
  hebrewFieldKeyDown(f, HebrewField::Delete, true);  // nothing left of the caret
  EXPECT_EQ(f.text, bytes({0x40}));
  // Backspace at the right end and Backspace with Shift delete nothing.
  f.caret = f.anchor = 1;
  EXPECT_EQ(typeIntoHebrewField(f, 0x08, false, false, raw, true), FieldKeyResult::Ignored);
  f.caret = f.anchor = 0;
  typeIntoHebrewField(f, 0x08, true, false, raw, true);
  EXPECT_EQ(f.text, bytes({0x40}));
}

TEST(FinalLetters, AutomaticRule) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {bytes({0x4E, 0x4C, 0x45}), bytes({0x4D, 0x4C, 0x45})},
      {bytes({0x45, 0x4D, 0x4C}), bytes({0x45, 0x4E, 0x4C})},
      // two words ending in kaf, one kaf followed by a vowel before the blank
      {bytes({0x4B, 0x40, ' ', 0xA1, 0x4B, 0x41}), bytes({0x4A, 0x40, ' ', 0xA1, 0x4A, 0x41})},
      {bytes({' ', ',', 0xA2}), bytes({' ', ',', 0xA2})},
      {"", ""},
  };
  for (auto& c : cases) {
    std::string t = c.in;
    EXPECT_EQ(applyFinalLetters(t, true, false), 1);
    EXPECT_EQ(t, c.out);
    t = c.in;
    applyFinalLetters(t, false, false);
    EXPECT_EQ(t, c.in) << "the rule is off";
  }
}

TEST(FinalLetters, Toggle) {
  std::string t = bytes({0xA1, 0x4A, 0x4E});
  applyFinalLetters(t, false, true);
  EXPECT_EQ(t, bytes({0xA1, 0x4B, 0x4E}));
  applyFinalLetters(t, false, true);
  EXPECT_EQ(t, bytes({0xA1, 0x4A, 0x4E}));
  std::string none = bytes({0x40, 0x41});
  toggleFinalLetter(none);
  EXPECT_EQ(none, bytes({0x40, 0x41}));
}

TEST(CheckHebrewWord, Results) {
  EXPECT_EQ(checkHebrewWord(""), 3);
  EXPECT_EQ(checkHebrewWord(bytes({0x40, 0xA2, 0xA2, 0xA5})), 2);
  EXPECT_EQ(checkHebrewWord(bytes({0x40, 0xA2, 0xA2, 0x41})), 1);
  EXPECT_EQ(checkHebrewWord(bytes({0x40, 0xA2, 0xA3, 0x41})), 0);
}

TEST(FoldHebrew, DropsVowelsAndFoldsVariants) {
  EXPECT_EQ(foldHebrew(bytes({0x68, 0xA1, 0x4D})), bytes({0x45, 0x4E}));
  EXPECT_EQ(foldHebrew(bytes({0x5B, 0x5C, 0x79, 0x7A, 0x5D, 0x5E, 0x60})),
            bytes({0x59, 0x59, 0x59, 0x59, 0x45, 0x4B, 0x4B}));
  EXPECT_EQ(foldHebrew(bytes({0x63, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x72, 0x73, 0x74, 0x78})),
            bytes({0x40, 0x49, 0x4B, 0x4C, 0x4E, 0x50, 0x52, 0x54, 0x56, 0x5A}));
  EXPECT_EQ(foldHebrew("12 ,.:"), "12 ,.:");
}

// The folded finder on vowelled text must find exactly what searching the folded text finds:
// the first match, starting at the byte of its first letter and ending after its last. Cut
// short (not final), it finds a match that lies whole in the cut text or none, and no match of
// the whole text starts below the place it calls clear. Random texts mix letters, their
// variants, vowels, zero bytes and blanks; literals are folded pieces of the text or random.
TEST(FoldedFinder, EqualsSearchingTheFoldedText) {
  const std::string alphabet = bytes({0x40, 0x41, 0x45, 0x4A, 0x4B, 0x59, 0x5B, 0x5D, 0x5E, 0x63,
                                      0x68, 0x6D, 0x79, 0xA1, 0xA4, 0xAB, 0x00, ' '});
  uint32_t seed = 99;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  int found = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (size_t n = next(80); text.size() < n;) text += alphabet[next(uint32_t(alphabet.size()))];
    std::string literal;
    if (next(3) > 0 && !text.empty()) {
      const size_t at = next(uint32_t(text.size()));
      literal = foldHebrew(std::string_view(text).substr(at, 1 + next(6)));
    }
    // The first thirteen bytes of the alphabet are letters.
    while (literal.empty() || next(4) == 0)
      literal += foldHebrew(std::string(1, alphabet[next(13)]));
    // The places of the kept (not vowel) bytes: the folded text's byte i stands at kept[i].
    std::vector<size_t> kept;
    for (size_t i = 0; i < text.size(); ++i)
      if (!isVowel(uint8_t(text[i]))) kept.push_back(i);
    const size_t m = literal.size();
    const size_t folded = foldHebrew(text).find(literal);
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    size_t end = 0, clear = 0;
    FoldedFinder finder(literal);
    const size_t start = finder.find(p, text.size(), true, end, clear);
    if (folded == std::string::npos) {
      EXPECT_EQ(start, std::string_view::npos) << round;
      EXPECT_EQ(clear, text.size()) << round;
    } else {
      ++found;
      ASSERT_EQ(start, kept[folded]) << round;
      EXPECT_EQ(end, kept[folded + m - 1] + 1) << round;
    }
    const size_t cut = next(uint32_t(text.size() + 1));
    const size_t inCut = finder.find(p, cut, false, end, clear);
    if (inCut != std::string_view::npos) {
      EXPECT_EQ(inCut, start) << round;
      EXPECT_LE(end, cut) << round;
    } else if (folded != std::string::npos) {
      EXPECT_LE(clear, kept[folded]) << round;
    }
  }
  EXPECT_GT(found, 500);
}

TEST(SplitBraces, Modes) {
  EXPECT_EQ(splitBraces("a{b}c{d}", 0), "\nb\n\nd\n");
  EXPECT_EQ(splitBraces("a{b}c{d}", 1), "ac");
  EXPECT_EQ(splitBraces("x}y{z", 1), "xz");  // unbalanced marks just switch the state
}

TEST(IsWholeWord, Cases) {
  struct Case {
    std::string text;
    size_t pos, len;
    bool whole;
  } cases[] = {
      {"abc def", 4, 3, true}, {"ab cd", 0, 5, false}, {"abc", 1, 2, false},
      {"abc", 0, 3, true},     {"abc,d", 0, 3, true},  {"x-abc", 2, 3, true},
      {"abcd", 0, 3, false},   {"a\nb", 2, 1, true},   {"ab", 1, 5, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isWholeWord(c.text, c.pos, c.len), c.whole) << c.text << " " << c.pos;
}

TEST(ReverseText, OnlyTheFirstThousandBytes) {
  std::string s = "abc";
  reverseText(s);
  EXPECT_EQ(s, "cba");
  std::string longText(1000, 'a');
  longText += "bc";
  longText[0] = 'z';
  reverseText(longText);
  EXPECT_EQ(longText[999], 'z');
  EXPECT_EQ(longText.substr(1000), "bc");
}

}  // namespace
}  // namespace selin
