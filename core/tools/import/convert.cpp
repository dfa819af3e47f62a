#include "tools/import/convert.h"

#include <cstdint>
#include <cstring>

#include "text/codepage.h"
#include "text/hebrew.h"
#include "text/unicode.h"

namespace selin {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Base letters of U+00C0..U+017F; '\0' where the character has no single-letter fold (the
// ligatures and a few others are listed in kSpecialFolds).
constexpr char kLatinBase[] =
    // U+00C0..U+00FF
    "AAAAAA\0CEEEEIIIIDNOOOOO\0OUUUUY\0\0aaaaaa\0ceeeeiiiidnooooo\0ouuuuy\0y"
    // U+0100..U+017F
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi\0\0JjKkkLlLlLlLlLlNnNnNn\0\0\0OoOoOo\0\0"
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(sizeof(kLatinBase) - 1 == 0x180 - 0xC0);

struct SpecialFold {
  char32_t c;
  const char* text;
};

constexpr SpecialFold kSpecialFolds[] = {
    {0x00C6, "AE"},
    {0x00E6, "ae"},
    {0x00D7, "x"},
    {0x00F7, "/"},
    {0x00DE, "Th"},
    {0x00FE, "th"},
    {0x00DF, "ss"},
    {0x0132, "IJ"},
    {0x0133, "ij"},
    {0x0149, "'n"},
    {0x014A, "N"},
    {0x014B, "n"},
    {0x0152, "OE"},
    {0x0153, "oe"},
    // Modifier letters used by transliterations.
    {0x02BC, "'"},
    {0x02BB, "'"},
    {0x02BD, "'"},
    {0x02BE, "'"},
    {0x02BF, "'"},
    {0x02B9, "'"},
    {0x02C8, "'"},
    {0x02E2, "s"},
    {0x1D49, "e"},
    {0x1D43, "a"},
    {0x1D52, "o"},
    // Dotted and lined letters of Semitic transliteration.
    {0x1E0C, "D"},
    {0x1E0D, "d"},
    {0x1E24, "H"},
    {0x1E25, "h"},
    {0x1E2A, "H"},
    {0x1E2B, "h"},
    {0x1E32, "K"},
    {0x1E33, "k"},
    {0x1E62, "S"},
    {0x1E63, "s"},
    {0x1E6C, "T"},
    {0x1E6D, "t"},
    {0x1E92, "Z"},
    {0x1E93, "z"},
    {0x1E94, "Z"},
    {0x1E95, "z"},
    {0x1E96, "h"},
    {0x1E0F, "d"},
    {0x1E6F, "t"},
    {0x1E07, "b"},
    {0x1E35, "k"},
    {0x1E21, "g"},
    {0x01E7, "g"},
    {0x01CE, "a"},
    {0x01D0, "i"},
    {0x01D2, "o"},
    {0x01D4, "u"},
    // Punctuation.
    {0x2018, "'"},
    {0x2019, "'"},
    {0x201A, ","},
    {0x201C, "\""},
    {0x201D, "\""},
    {0x201E, "\""},
    {0x2013, "-"},
    {0x2014, "-"},
    {0x2026, "..."},
    {0x00A0, " "},
    {0x2002, " "},
    {0x2003, " "},
    {0x2009, " "},
    {0x00B6, "P"},
};

// Characters that take no room in Latin text and are left out (joiners, soft hyphen).
bool isInvisible(char32_t c) {
  return c == 0x034F || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF || c == 0x00AD ||
         (c >= 0x0300 && c <= 0x036F);
}

// Converts one character (the UTF-8 bytes of it) into the code page, folding when needed.
void appendLatinChar(std::string& out, std::string_view utf8Char, char32_t cp, int charset,
                     TextLosses& losses) {
  if (cp < 0x80) {
    out += char(cp);
    return;
  }
  int bad = 0;
  std::string direct = utf8ToLatin(utf8Char, charset, &bad);
  if (bad == 0) {
    out += direct;
    return;
  }
  if (isInvisible(cp)) {
    ++losses.foldedChars;
    return;
  }
  std::string_view fold = foldCharacter(cp);
  if (!fold.empty()) {
    out += fold;
    ++losses.foldedChars;
    return;
  }
  out += '?';
  ++losses.unknownChars;
}

}  // namespace

bool isValidUtf8(std::string_view s) {
  // Well-formed UTF-8 (RFC 3629): no stray continuation bytes, no overlong forms (C0, C1, E0
  // 80..9F, F0 80..8F), no surrogates (ED A0..BF), nothing above U+10FFFF (F4 90.., F5..FF).
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const uint8_t* const end = p + s.size();
  auto continuation = [&](int n) {
    if (end - p <= n) return false;
    for (int i = 1; i <= n; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    return true;
  };
  while (p < end) {
    // ASCII eight bytes at a time.
    uint64_t word;
    if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080u) == 0)) {
      p += 8;
      continue;
    }
    const uint8_t b = *p;
    if (b < 0x80) {
      ++p;
    } else if (b < 0xC2) {
      return false;
    } else if (b < 0xE0) {
      if (!continuation(1)) return false;
      p += 2;
    } else if (b < 0xF0) {
      if (!continuation(2) || (b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] >= 0xA0))
        return false;
      p += 3;
    } else if (b < 0xF5) {
      if (!continuation(3) || (b == 0xF0 && p[1] < 0x90) || (b == 0xF4 && p[1] >= 0x90))
        return false;
      p += 4;
    } else {
      return false;
    }
  }
  return true;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string collapseBlanks(std::string_view s) {
  std::string out(s.size(), '\0');
  size_t n = 0;
  bool pending = false;
  for (char c : s) {
    // Control characters (a NUL included) count as blanks: no stored text may hold them.
    if (uint8_t(c) <= 0x20) {
      pending = n > 0;
      continue;
    }
    if (pending) out[n++] = ' ';
    pending = false;
    out[n++] = c;
  }
  out.resize(n);
  return out;
}

std::string hebrewReadingGlyphs(std::string_view utf8, TextLosses& losses) {
  // Geresh and gershayim have no glyph code; the apostrophe and the quotation mark the Hebrew
  // fonts draw as themselves stand for them.
  std::string folded;
  bool marks = false;  // geresh D7 B3 or gershayim D7 B4
  for (size_t i = 0; i + 1 < utf8.size() && !marks; ++i)
    marks = utf8[i] == '\xD7' && (utf8[i + 1] == '\xB3' || utf8[i + 1] == '\xB4');
  if (marks) {
    for (size_t pos = 0; pos < utf8.size();) {
      size_t start = pos;
      char32_t cp = nextCodePoint(utf8, pos);
      if (cp == 0x05F3 || cp == 0x05F4) {
        folded += cp == 0x05F3 ? '\'' : '"';
        ++losses.foldedChars;
      } else {
        folded.append(utf8.substr(start, pos - start));
      }
    }
    utf8 = folded;
  }
  GlyphConversion g = unicodeToGlyphs(utf8);
  losses.droppedMarks += g.droppedMarks;
  losses.unknownChars += g.unknownChars;
  return collapseBlanks(g.glyphs);
}

std::string hebrewVisualField(std::string_view utf8, size_t width, bool& cut, TextLosses& losses) {
  std::string reading = hebrewReadingGlyphs(utf8, losses);
  cut = false;
  if (reading.size() > width) {
    cut = true;
    size_t end = width;
    // Vowels follow their letter: never keep a letter without them or vowels without it.
    while (end > 0 && isVowel(uint8_t(reading[end]))) --end;
    reading.resize(end);
    while (!reading.empty() && reading.back() == ' ') reading.pop_back();
  }
  return reversed(reading);
}

std::string_view foldCharacter(char32_t c) {
  if (c >= 0xC0 && c < 0x180) {
    const char* p = &kLatinBase[c - 0xC0];
    if (*p) return std::string_view(p, 1);
  }
  for (const SpecialFold& f : kSpecialFolds)
    if (f.c == c) return f.text;
  return {};
}

std::string latinText(std::string_view utf8, int charset, TextLosses& losses) {
  int bad = 0;
  std::string direct = utf8ToLatin(utf8, charset, &bad);
  if (bad == 0) return direct;
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    size_t start = pos;
    char32_t cp = nextCodePoint(utf8, pos);
    appendLatinChar(out, utf8.substr(start, pos - start), cp, charset, losses);
  }
  return out;
}

std::string latinField(std::string_view utf8, int charset, size_t width, bool& cut,
                       TextLosses& losses) {
  TextLosses trial;
  std::string whole = latinText(utf8, charset, trial);
  cut = whole.size() > width;
  if (!cut) {
    losses += trial;
    return whole;
  }
  // Convert character by character so a multi-byte code page is never cut inside a character
  // and only the losses of what was kept are counted.
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    size_t start = pos;
    char32_t cp = nextCodePoint(utf8, pos);
    std::string one;
    TextLosses l;
    appendLatinChar(one, utf8.substr(start, pos - start), cp, charset, l);
    if (out.size() + one.size() > width) break;
    out += one;
    losses += l;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string latinVerseText(std::string_view utf8, int charset, TextLosses& losses) {
  std::string cleaned;
  cleaned.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    char c = utf8[i];
    if (c == '\\') {
      // A tag such as "\nd " or "\nd*" of the source's markup: drop it with one following blank.
      size_t j = i + 1;
      while (j < utf8.size() && ((utf8[j] >= 'a' && utf8[j] <= 'z') || utf8[j] == '+')) ++j;
      if (j > i + 1) {
        // An opening tag is followed by one blank that belongs to it; a closing tag ends in "*".
        if (j < utf8.size() && utf8[j] == '*')
          ++j;
        else if (j < utf8.size() && utf8[j] == ' ')
          ++j;
        i = j - 1;
      } else {
        cleaned += '/';
      }
      ++losses.replacedChars;
    } else if (c == '{' || c == '}') {
      cleaned += c == '{' ? '[' : ']';
      ++losses.replacedChars;
    } else {
      cleaned += c;
    }
  }
  return collapseBlanks(latinText(cleaned, charset, losses));
}

std::string latinLexiconText(std::string_view utf8, int charset, TextLosses& losses) {
  std::string cleaned(utf8);
  for (char& c : cleaned) {
    if (c == '{' || c == '}' || c == '#') {
      c = c == '{' ? '(' : c == '}' ? ')' : '*';
      ++losses.replacedChars;
    }
  }
  return latinText(cleaned, charset, losses);
}

}  // namespace selin
