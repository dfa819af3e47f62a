/*
 * Converts between UTF-8 Hebrew and the program's one-byte glyph codes. Two tables built at
 * compile time over U+0590..U+05CF give each mark its vowel glyph and its kind. unicodeToGlyphs
 * reads a letter with all the marks after it and folds letter, dagesh, dots and sometimes the
 * first vowel into one glyph, then writes the remaining vowels. glyphsToUnicode expands each glyph
 * back into a letter and its marks, and the Visual functions reverse the bytes around these.
 * hebrewFieldPaste checks every character first, then converts.
 */
#include "text/unicode.h"

#include <array>

#include "text/hebrew.h"

namespace selin {
namespace {

constexpr char32_t kAlefU = 0x05D0, kTavU = 0x05EA, kShinU = 0x05E9, kVavU = 0x05D5,
                   kFinalKafU = 0x05DA;
constexpr char32_t kDagesh = 0x05BC, kShinDot = 0x05C1, kSinDot = 0x05C2, kHolam = 0x05B9,
                   kHolamHaser = 0x05BA, kShva = 0x05B0, kQamats = 0x05B8, kQamatsQatan = 0x05C7,
                   kMaqaf = 0x05BE, kSofPasuq = 0x05C3;

// Vowel glyphs 0xA1..0xAB in order.
constexpr char32_t kVowelMarks[11] = {0x05B8, 0x05B7, 0x05B6, 0x05B5, 0x05B0, 0x05B4,
                                      0x05BB, 0x05B3, 0x05B2, 0x05B1, 0x05B9};

// Shift forms 0x63..0x7A: the letter (as its plain glyph) that takes the dagesh.
constexpr uint8_t kShiftBase[24] = {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47,
                                    0x48, 0x49, 0x4B, 0x4C, 0x4E, 0x50, 0x51, 0x52,
                                    0x54, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C};

// Qamats qatan shares qamats's glyph and holam haser shares holam's; other marks take 0xA1 plus
// their index in kVowelMarks (shva U+05B0, index 4, gives 0xA5); 0 means the mark has no vowel
// glyph.
constexpr int vowelGlyphOf(char32_t mark) {
  if (mark == kQamatsQatan) return 0xA1;
  if (mark == kHolamHaser) return 0xAB;
  for (int i = 0; i < 11; ++i)
    if (kVowelMarks[i] == mark) return 0xA1 + i;
  return 0;
}

// vowelGlyphOf over the marks' block U+0590..U+05CF, looked up for every mark of a text.
constexpr std::array<uint8_t, 0x40> kVowelGlyphs = [] {
  std::array<uint8_t, 0x40> t{};
  for (char32_t c = 0; c < 0x40; ++c) t[c] = uint8_t(vowelGlyphOf(0x0590 + c));
  return t;
}();

int vowelGlyph(char32_t mark) {
  // Anything outside the block has no vowel glyph and gives 0.
  return mark >= 0x0590 && mark < 0x05D0 ? kVowelGlyphs[mark - 0x0590] : 0;
}

// Combining marks that attach to the letter before them; maqaf U+05BE, paseq U+05C0 and sof pasuq
// U+05C3 are not among them.
constexpr bool isHebrewMark(char32_t c) {
  return (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == kShinDot || c == kSinDot ||
         c == 0x05C4 || c == 0x05C5 || c == kQamatsQatan;
}

// What a mark that follows a letter does to it, looked up over the block U+0590..U+05CF.
enum class Mark : uint8_t { None, Vowel, Dagesh, ShinDot, SinDot, Other };
constexpr std::array<Mark, 0x40> kMarks = [] {
  std::array<Mark, 0x40> t{};
  for (char32_t c = 0x0590; c < 0x05D0; ++c) {
    Mark& m = t[c - 0x0590];
    // Non-marks are None so the letter loop stops at them; marks with no vowel glyph, such as
    // cantillation, become Other and are dropped.
    if (!isHebrewMark(c))
      m = Mark::None;
    else if (c == kDagesh)
      m = Mark::Dagesh;
    else if (c == kShinDot)
      m = Mark::ShinDot;
    else if (c == kSinDot)
      m = Mark::SinDot;
    else
      m = vowelGlyphOf(c) ? Mark::Vowel : Mark::Other;
  }
  return t;
}();

Mark markOf(char32_t c) { return c >= 0x0590 && c < 0x05D0 ? kMarks[c - 0x0590] : Mark::None; }

// The Shift form (letter with dagesh) of a plain letter glyph, or 0.
uint8_t shiftForm(uint8_t plain) {
  // Linear search; index i gives 0x63 + i, so kaf 0x4B (index 10) gives 0x6D and dotted shin 0x5B
  // gives 0x79.
  for (int i = 0; i < 24; ++i)
    if (kShiftBase[i] == plain) return uint8_t(0x63 + i);
  return 0;
}

}  // namespace

// Encodes without checking the range: U+05D0 gives 0xD7 0x90.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

GlyphConversion unicodeToGlyphs(std::string_view utf8) {
  GlyphConversion r;
  // Every glyph comes from a code point of at least one byte, so the text's size is room enough.
  r.glyphs.resize(utf8.size());
  char* out = r.glyphs.data();
  size_t n = 0;
  // The vowels of the letter at hand, kept for the next call: importers convert line after line.
  thread_local std::u32string vowels;
  for (size_t pos = 0; pos < utf8.size();) {
    // ASCII bytes are copied as they are, without decoding.
    if (uint8_t(utf8[pos]) < 0x80) {
      out[n++] = utf8[pos++];
      continue;
    }
    // A malformed sequence gives U+FFFD, which falls through to the unknown branch and is written
    // as '?'.
    const char32_t c = nextCodePoint(utf8, pos);
    if (c >= kAlefU && c <= kTavU) {
      // A letter with the marks that follow it.
      bool dagesh = false, shinDot = false, sinDot = false;
      vowels.clear();
      while (pos < utf8.size()) {
        // Decoding into `next` leaves pos at the first non-mark when the loop breaks, so that
        // character is read on the next round.
        size_t next = pos;
        const char32_t m = nextCodePoint(utf8, next);
        const Mark kind = markOf(m);
        if (kind == Mark::None) break;
        pos = next;
        switch (kind) {
          case Mark::Dagesh: dagesh = true; break;
          case Mark::ShinDot: shinDot = true; break;
          case Mark::SinDot: sinDot = true; break;
          case Mark::Vowel: vowels += m; break;
          default: ++r.droppedMarks; break;
        }
      }
      size_t firstVowel = 0;
      // Letters map in Unicode order onto 0x40..0x5A, finals included: final kaf U+05DA becomes
      // 0x4A.
      uint8_t g = uint8_t(0x40 + (c - kAlefU));
      // A shin dot wins when both dots are present; a shin with neither becomes the undotted sin
      // glyph.
      if (c == kShinU) g = shinDot ? glyph::kShin : sinDot ? glyph::kSinDot : glyph::kSin;
      if (c != kShinU && (shinDot || sinDot)) ++r.droppedMarks;
      // The holam-vav glyph carries the holam, so firstVowel skips writing it again.
      if (c == kVavU && !dagesh && !vowels.empty() && vowels.front() == kHolam) {
        g = glyph::kHolamVav;
        firstVowel = 1;
      } else if (c == kFinalKafU && dagesh) {
        g = 0x60;
        dagesh = false;
      } else if (c == kFinalKafU && !vowels.empty() &&
                 (vowels.front() == kShva || vowels.front() == kQamats)) {
        g = vowels.front() == kShva ? 0x5E : 0x5F;
        firstVowel = 1;
      }
      // Letters with no shift form (the other final letters, holam vav) lose the dagesh, and it is
      // counted as dropped.
      if (dagesh) {
        if (uint8_t shifted = shiftForm(g))
          g = shifted;
        else
          ++r.droppedMarks;
      }
      out[n++] = char(g);
      // The vowels follow the letter in the order they were read.
      for (size_t v = firstVowel; v < vowels.size(); ++v) out[n++] = char(vowelGlyph(vowels[v]));
    } else if (c == kMaqaf) {
      out[n++] = '-';
    } else if (c == kSofPasuq) {
      out[n++] = ':';
    } else if (isHebrewMark(c) || (c >= 0x05C0 && c <= 0x05CF) || c == 0x200D || c == 0x200C ||
               c == 0x034F) {
      ++r.droppedMarks;  // a mark without its letter, paseq, joiners
    } else if (c < 0x80) {
      out[n++] = char(c);
    } else {
      // Non-ASCII characters outside Hebrew, U+FFFD from malformed bytes included, are counted and
      // written as '?'.
      ++r.unknownChars;
      out[n++] = '?';
    }
  }
  // Shrinks the buffer to the glyphs written, which is at most the input size.
  r.glyphs.resize(n);
  return r;
}

GlyphConversion unicodeToVisualGlyphs(std::string_view utf8) {
  GlyphConversion r = unicodeToGlyphs(utf8);
  std::string v(r.glyphs.rbegin(), r.glyphs.rend());
  r.glyphs = std::move(v);
  return r;
}

std::string glyphsToUnicode(std::string_view glyphs) {
  std::string out;
  // Hebrew letters take two UTF-8 bytes each; shin and dagesh forms take more and let the string
  // grow.
  out.reserve(glyphs.size() * 2);
  uint8_t previous = 0;
  for (char ch : glyphs) {
    const uint8_t c = uint8_t(ch);
    // Holam right after a plain vav belongs to the consonant vav (holam male has a glyph of its
    // own): U+05BA says so, where U+05B9 would read back as holam male.
    if (c == glyph::kHolam && previous == glyph::kVav) {
      appendUtf8(out, kHolamHaser);
      previous = c;
      continue;
    }
    previous = c;
    // Covers the final letters and undotted sin 0x59, which reads back as U+05E9 with no dot; mem
    // 0x4E gives U+05DE.
    if (c >= 0x40 && c <= 0x5A) {
      appendUtf8(out, kAlefU + (c - 0x40));
    } else if (c == glyph::kShin || c == glyph::kSinDot) {
      appendUtf8(out, kShinU);
      appendUtf8(out, c == glyph::kShin ? kShinDot : kSinDot);
    } else if (c == glyph::kHolamVav) {
      appendUtf8(out, kVavU);
      appendUtf8(out, kHolam);
    } else if (c >= 0x5E && c <= 0x60) {
      appendUtf8(out, kFinalKafU);
      appendUtf8(out, c == 0x5E ? kShva : c == 0x5F ? kQamats : kDagesh);
    } else if (c >= 0x63 && c <= 0x7A) {
      uint8_t base = kShiftBase[c - 0x63];
      if (base == glyph::kShin || base == glyph::kSinDot) {
        appendUtf8(out, kShinU);
        appendUtf8(out, kDagesh);
        appendUtf8(out, base == glyph::kShin ? kShinDot : kSinDot);
      } else {
        appendUtf8(out, kAlefU + (base - 0x40));
        appendUtf8(out, kDagesh);
      }
    } else if (isVowel(c)) {
      // 0xA1 reads back as qamats, so a qamats qatan read in does not come back as itself.
      appendUtf8(out, kVowelMarks[c - 0xA1]);
    } else if (c == '-') {
      appendUtf8(out, kMaqaf);
    } else if (c == ':') {
      appendUtf8(out, kSofPasuq);
    } else if (c < 0x80) {
      out += char(c);
    } else {
      // Any other byte, Hebrew-range or not, becomes U+FFFD.
      appendUtf8(out, 0xFFFD);
    }
  }
  return out;
}

std::string visualGlyphsToUnicode(std::string_view visual) {
  return glyphsToUnicode(std::string(visual.rbegin(), visual.rend()));
}

std::optional<std::string> hebrewFieldPaste(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  // The first pass only decides whether the text is accepted; nothing is converted until every
  // character passes.
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t c = nextCodePoint(utf8, pos);
    // The whole Hebrew block counts here, but characters after tav such as U+05F0..U+05F4 convert
    // to '?' and are rejected below.
    const bool hebrew = c >= 0x0590 && c <= 0x05FF;
    // An ASCII character passes only when the unshifted key map types that same byte.
    const bool typedAsItself = c < 0x80 && mapKey(uint8_t(c), false, false) == c;
    if (!hebrew && !typedAsItself) return std::nullopt;
  }
  GlyphConversion r = unicodeToVisualGlyphs(utf8);
  if (r.unknownChars > 0) return std::nullopt;
  return std::move(r.glyphs);
}

}  // namespace selin
