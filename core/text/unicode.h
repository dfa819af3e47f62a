// Conversion between the Hebrew glyph codes and Unicode Hebrew, for import, export, the
// clipboard and command-line output.
//
// Unicode text is always in reading order. Glyph text is converted in reading order; the
// *Visual* functions reverse it for fields stored in visual order (dictionary words, lexicon
// keys and fields). Marks without a glyph code (cantillation, meteg, ...) are dropped and
// counted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace selin {

struct GlyphConversion {
  std::string glyphs;
  int droppedMarks = 0;  // Hebrew marks that have no glyph code
  int unknownChars = 0;  // characters that are neither Hebrew nor ASCII, written as '?'
};

// UTF-8 Hebrew in reading order -> glyph codes in reading order.
GlyphConversion unicodeToGlyphs(std::string_view utf8);
// UTF-8 Hebrew in reading order -> glyph codes in visual order.
GlyphConversion unicodeToVisualGlyphs(std::string_view utf8);

// Glyph codes in reading order -> UTF-8. Bytes that are no glyph become U+FFFD.
std::string glyphsToUnicode(std::string_view glyphs);
// Glyph codes in visual order -> UTF-8 in reading order.
std::string visualGlyphsToUnicode(std::string_view visual);

// What pasting text into a Hebrew field inserts: the glyph codes in visual order when every
// character is Hebrew or one that the key map types as itself (blank, digits, punctuation);
// nothing for any other text (Latin letters, other scripts, line ends) and for empty text.
std::optional<std::string> hebrewFieldPaste(std::string_view utf8);

// Appends the UTF-8 encoding of a code point.
void appendUtf8(std::string& out, char32_t cp);
// Decodes one code point at `pos` and advances it; malformed bytes give U+FFFD and advance one.
// Inline: converters call it for every character.
inline char32_t nextCodePoint(std::string_view s, size_t& pos) {
  uint8_t b = uint8_t(s[pos]);
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || pos + len > s.size()) {
    ++pos;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int i = 1; i < len; ++i) {
    uint8_t c = uint8_t(s[pos + i]);
    if ((c & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  pos += len;
  return cp;
}

}  // namespace selin
