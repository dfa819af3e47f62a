/*
 * Handles 8-bit Hebrew glyph text: it maps typed keys to glyph codes, reverses text, sets final
 * letter forms, folds vowels away, finds folded literals in raw text, and edits a field with a
 * caret. The key tables and fold tables are built once and shared by every call. FoldedFinder
 * chooses its anchor letter on the first buffer it sees, then keeps it; verify reports a match
 * that runs off the buffer through cut_, which stops find's loops and is reset before find returns
 * no match. The field editors erase a letter together with its vowels and then call
 * hebrewFieldChanged, which reapplies final letters and moves the caret.
 */
#include "text/hebrew.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>

namespace selin {
namespace {

// Both the plain and the Shift table pass these characters through unchanged; the Ctrl table does
// not.
constexpr std::string_view kPunctuation = " -0123456789!\"#$%&'()*+,./:;<=>?";

// The letter keys in the order of the letter table; the Shift forms 0x63.. follow this order.
constexpr std::string_view kLetterKeys = "abgdhvzxuyklmncipeqrstwf";
// Holds the unshifted codes, index for index with kLetterKeys; Shift numbers its codes from 0x63
// in the same order, so key 'a' gives 0x40 plain and 0x63 with Shift.
constexpr uint8_t kLetterCodes[] = {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47,
                                    0x48, 0x49, 0x4B, 0x4C, 0x4E, 0x50, 0x51, 0x52,
                                    0x54, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C};

// Each table maps a typed byte to a glyph code for one modifier state; an entry left 0 means the
// key produces nothing, which typeIntoHebrewField reports as Ignored.
struct KeyTables {
  std::array<uint8_t, 256> plain{}, shift{}, ctrl{};
  KeyTables() {
    for (size_t i = 0; i < kLetterKeys.size(); ++i) {
      plain[uint8_t(kLetterKeys[i])] = kLetterCodes[i];
      shift[uint8_t(kLetterKeys[i] - 'a' + 'A')] = uint8_t(0x63 + i);
    }
    plain['o'] = glyph::kHolamVav;
    plain['j'] = glyph::kShuruk;
    for (char c : kPunctuation) plain[uint8_t(c)] = shift[uint8_t(c)] = uint8_t(c);
    plain[glyph::kBackspace] = glyph::kBackspace;
    ctrl[0x03] = 0x03;  // Ctrl+C and Ctrl+V pass: copy and paste
    ctrl[0x16] = 0x16;
    ctrl[0x0A] = 0x5E;
    ctrl[0x0B] = 0x5F;
    ctrl[0x0C] = 0x60;
    const std::pair<uint8_t, uint8_t> vowels[] = {
        {0x11, 0xA1}, {0x17, 0xA2}, {0x05, 0xA3}, {0x12, 0xA4}, {0x14, 0xA5}, {0x19, 0xA6},
        {0x15, 0xA7}, {0x09, 0xA8}, {0x0F, 0xA9}, {0x10, 0xAA}, {0x07, 0xAB}};
    for (auto [k, v] : vowels) ctrl[k] = v;
    // Bytes 0xE0..0xFF map to c - 0xA0 under every modifier, so 0xE0 gives 0x40, the same code as
    // plain 'a'; no earlier entry lies in this range.
    for (int c = 0xE0; c <= 0xFF; ++c) plain[c] = shift[c] = ctrl[c] = uint8_t(c - 0xA0);
  }
};

// It is a function-local static, so it is built on first use and then shared.
const KeyTables& keyTables() {
  static const KeyTables tables;
  return tables;
}

// Separators of the final-letter rule.
bool isWordSeparator(uint8_t c) { return c != 0 && std::strchr(" :.,;!-", c) != nullptr; }

}  // namespace

// The c != 0 test is needed because strchr also finds the set's terminating NUL, which would
// otherwise make 0 a delimiter.
bool isWordDelimiter(uint8_t c) { return c != 0 && std::strchr("\n !\"',-.:;?", c) != nullptr; }

// Ctrl takes precedence over Shift; a result of 0 means the key is unmapped.
uint8_t mapKey(uint8_t typed, bool shift, bool ctrl) {
  const KeyTables& t = keyTables();
  if (ctrl) return t.ctrl[typed];
  return shift ? t.shift[typed] : t.plain[typed];
}

// Only the first 1000 bytes are reversed: a 1200-byte text has bytes 0..999 reversed and keeps
// bytes 1000..1199 in place.
void reverseText(std::string& text) {
  size_t n = std::min<size_t>(text.size(), 1000);
  std::reverse(text.begin(), text.begin() + n);
}

std::string reversed(std::string_view text) {
  std::string s(text);
  reverseText(s);
  return s;
}

// Changes only the first byte that is a final form (to c + 1) or has one (to c - 1), then stops; a
// text with neither stays as it is.
void toggleFinalLetter(std::string& text) {
  for (char& ch : text) {
    uint8_t c = uint8_t(ch);
    if (isFinalForm(c)) {
      ch = char(c + 1);
      return;
    }
    if (hasFinalForm(c)) {
      ch = char(c - 1);
      return;
    }
  }
}

// Returns 1 in every case. With toggle set, automatic is ignored. Otherwise the first letter after
// leading separators and vowels takes its final form; each later letter takes its final form when
// the nearest non-vowel byte to its left is a separator, and its plain form when it is not.
int applyFinalLetters(std::string& text, bool automatic, bool toggle) {
  if (toggle) {
    toggleFinalLetter(text);
    return 1;
  }
  if (!automatic) return 1;
  size_t i = 0;
  while (i < text.size() && (isWordSeparator(uint8_t(text[i])) || isVowel(uint8_t(text[i])))) ++i;
  // A text made only of separators and vowels is left as it is.
  if (i >= text.size()) return 1;
  if (hasFinalForm(uint8_t(text[i]))) text[i] = char(uint8_t(text[i]) - 1);
  for (size_t j = i + 1; j < text.size(); ++j) {
    uint8_t c = uint8_t(text[j]);
    if (!isFinalForm(c) && !hasFinalForm(c)) continue;
    // The nearest byte to the left that is not a vowel.
    size_t k = j;
    bool found = false;
    while (k > 0) {
      --k;
      if (!isVowel(uint8_t(text[k]))) {
        found = true;
        break;
      }
    }
    if (!found) continue;
    bool separatorLeft = isWordSeparator(uint8_t(text[k]));
    if (isFinalForm(c) && !separatorLeft)
      text[j] = char(c + 1);
    else if (hasFinalForm(c) && separatorLeft)
      text[j] = char(c - 1);
  }
  return 1;
}

// Codes in checking order: 3 for empty text, 2 when the last byte is a vowel, 1 when one vowel
// byte directly repeats, and 0 otherwise.
int checkHebrewWord(std::string_view text) {
  if (text.empty()) return 3;
  if (isVowel(uint8_t(text.back()))) return 2;
  for (size_t i = 1; i < text.size(); ++i)
    if (isVowel(uint8_t(text[i])) && text[i] == text[i - 1]) return 1;
  return 0;
}

namespace {

// foldHebrewByte as two tables, so that folding writes every byte and advances only past kept
// ones.
struct FoldTables {
  uint8_t to[256];
  uint8_t keep[256];
};
// Evaluated at compile time from foldHebrewByte; a negative result means the byte is dropped, and
// it gets keep 0.
constexpr FoldTables kFold = [] {
  FoldTables t{};
  for (int c = 0; c < 256; ++c) {
    const int f = foldHebrewByte(uint8_t(c));
    t.to[c] = uint8_t(f < 0 ? 0 : f);
    t.keep[c] = f < 0 ? 0 : 1;
  }
  return t;
}();

}  // namespace

// Folding never lengthens, so out is first sized to the source. Each byte is written at n and n
// advances only when the byte is kept, so the next byte overwrites a dropped one: three bytes
// whose middle one folds away leave n = 2.
void foldHebrewInto(std::string_view source, std::string& out) {
  out.resize(source.size());
  char* o = out.data();
  size_t n = 0;
  for (char ch : source) {
    const uint8_t c = uint8_t(ch);
    o[n] = char(kFold.to[c]);
    n += kFold.keep[c];
  }
  out.resize(n);
}

std::string foldHebrew(std::string_view source) {
  std::string out;
  foldHebrewInto(source, out);
  return out;
}

namespace {

// Sixteen bytes compared at once (the compiler's vector extension: SSE2 on x86-64).
typedef uint8_t Bytes16 __attribute__((vector_size(16)));

// One bit for each byte of v that is not zero.
inline unsigned nonZeroBits(Bytes16 v) {
#if defined(__SSE2__)
  // Every byte of a comparison mask is 0 or 0xFF, so the top bits that movemask collects mark
  // exactly the non-zero bytes.
  return unsigned(_mm_movemask_epi8(__m128i(v)));
#else
  unsigned bits = 0;
  for (int i = 0; i < 16; ++i) bits |= unsigned(v[i] != 0) << i;
  return bits;
#endif
}

}  // namespace

// Returns the start of the first match, with end set to one past its last letter, or npos. In that
// case clear marks the point below which every match has been tried; when final is false, clear
// steps back over m - 1 non-vowel bytes.
size_t FoldedFinder::find(const uint8_t* p, size_t len, bool final, size_t& end, size_t& clear) {
  const size_t m = literal_.size();
  // The anchor is chosen from the letter counts of this first buffer only.
  if (!anchorChosen_) chooseAnchor(p, len);
  Bytes16 splats[8], nextSplats[8];
  const size_t kinds = std::min(anchorBytes_.size(), std::size(splats));
  for (size_t k = 0; k < kinds; ++k) splats[k] = Bytes16{} + uint8_t(anchorBytes_[k]);
  const size_t nextKinds = std::min(neighbourBytes_.size(), std::size(nextSplats));
  for (size_t k = 0; k < nextKinds; ++k) nextSplats[k] = Bytes16{} + uint8_t(neighbourBytes_[k]);
  // The bytes beside the anchor bytes are checked too, sixteen at a time and without a branch
  // (when the literal has another letter and at most eight bytes fold to it): an anchor byte is
  // tried only beside a vowel or a byte that folds to the neighbouring letter.
  const bool neighbour = !neighbourBytes_.empty() && nextKinds == neighbourBytes_.size();
  // The neighbour vector is loaded one byte before or one byte after the anchor vector.
  const int side = neighbourBefore_ ? -1 : 1;
  size_t i = 0;
  // With the neighbour before the anchor, the load at p + i - 1 needs i >= 1, so position 0 is
  // tried on its own first.
  if (neighbour && neighbourBefore_ && len > 0) {
    if (isAnchor_[p[0]] && verify(p, len, 0, end)) return start_;
    i = 1;
  }
  // A load at p + i + 16 needs i + 17 <= len: with len 33, blocks 0..15 and 16..31 are scanned,
  // and the scalar loop takes the rest.
  if (kinds == anchorBytes_.size() && !cut_) {
    for (; i + 17 <= len; i += 16) {
      Bytes16 v;
      std::memcpy(&v, p + i, 16);
      Bytes16 any{};
      for (size_t k = 0; k < kinds; ++k) any |= Bytes16(v == splats[k]);
      if (neighbour) {
        Bytes16 n;
        std::memcpy(&n, p + i + side, 16);
        // The unsigned subtraction wraps bytes below kFirstVowel to large values, so one
        // comparison tests the whole vowel range.
        const Bytes16 vowelIndex = n - glyph::kFirstVowel;
        Bytes16 fits = Bytes16(vowelIndex <= glyph::kLastVowel - glyph::kFirstVowel);
        for (size_t k = 0; k < nextKinds; ++k) fits |= Bytes16(n == nextSplats[k]);
        any &= fits;
      }
      // Each pass clears the lowest set bit, so candidates are tried in text order.
      for (unsigned bits = nonZeroBits(any); bits != 0 && !cut_; bits &= bits - 1)
        if (verify(p, len, i + size_t(__builtin_ctz(bits)), end)) return start_;
      // cut_ means a candidate match ran past len, so no later anchor in this buffer can complete
      // either.
      if (cut_) break;
    }
  }
  // Tries the positions left after the vector loop, or every position when the vector path was
  // skipped.
  for (size_t a = i; a < len && !cut_; ++a)
    if (isAnchor_[p[a]] && verify(p, len, a, end)) return start_;
  // Below the last m - 1 letters every match would lie whole in the text and has been tried.
  clear = len;
  if (!final) {
    for (size_t letters = 0; clear > 0 && letters + 1 < m;)
      if (!isVowel(p[--clear])) ++letters;
  }
  // Reset here so that the next buffer may use the vector path again.
  cut_ = false;
  return std::string_view::npos;
}

// Picks the literal position whose letter occurs least often in the buffer, counting every raw
// byte that folds to it; because the comparison is strict, ties keep the earlier position. The
// neighbour is the letter before the anchor, or the letter after it when the anchor is position 0.
void FoldedFinder::chooseAnchor(const uint8_t* p, size_t len) {
  size_t counts[256] = {};
  for (size_t i = 0; i < len; ++i) ++counts[p[i]];
  size_t best = SIZE_MAX;
  for (size_t k = 0; k < literal_.size(); ++k) {
    size_t n = 0;
    for (int c = 0; c < 256; ++c)
      if (foldHebrewByte(uint8_t(c)) == uint8_t(literal_[k])) n += counts[c];
    if (n < best) best = n, anchor_ = k;
  }
  neighbourBefore_ = anchor_ > 0;
  const size_t neighbour = neighbourBefore_ ? anchor_ - 1 : anchor_ + 1;
  for (int c = 0; c < 256; ++c) {
    const int folded = foldHebrewByte(uint8_t(c));
    isAnchor_[size_t(c)] = folded == uint8_t(literal_[anchor_]);
    if (isAnchor_[size_t(c)]) anchorBytes_ += char(c);
    if (neighbour < literal_.size() && folded == uint8_t(literal_[neighbour]))
      neighbourBytes_ += char(c);
  }
  anchorChosen_ = true;
}

// Byte a is not compared here, because callers pass only anchor bytes. Running out on the left
// means no match; running out on the right sets cut_, since the match may continue in later text.
// start_ and end leave out vowels outside the first and last letters.
bool FoldedFinder::verify(const uint8_t* p, size_t len, size_t a, size_t& end) {
  // A vowel folds to nothing and is passed over; a zero byte stays and matches no letter.
  size_t j = a;
  for (size_t k = anchor_; k-- > 0;) {
    do {
      if (j == 0) return false;
      --j;
    } while (isVowel(p[j]));
    if (kFold.to[p[j]] != uint8_t(literal_[k])) return false;
  }
  const size_t start = j;
  j = a;
  for (size_t k = anchor_ + 1; k < literal_.size(); ++k) {
    do {
      if (++j >= len) {
        cut_ = true;
        return false;
      }
    } while (isVowel(p[j]));
    if (kFold.to[p[j]] != uint8_t(literal_[k])) return false;
  }
  start_ = start;
  end = j + 1;
  return true;
}

// Mode 0 keeps the text between braces and writes a newline for each brace; any other mode keeps
// the text outside them. "a{b}c" gives "\nb\n" in mode 0 and "ac" in mode 1.
std::string splitBraces(std::string_view source, int mode) {
  std::string out;
  bool inside = false;
  for (char c : source) {
    if (c == '{' || c == '}') {
      inside = !inside;  // unbalanced marks simply switch the state
      if (mode == 0) out += '\n';
      continue;
    }
    if (inside == (mode == 0)) out += c;
  }
  return out;
}

// Writing the range check as length > size - position keeps position + length from overflowing. A
// NUL byte or the end of text also ends a word.
bool isWholeWord(std::string_view text, size_t position, size_t length) {
  if (position > text.size() || length > text.size() - position) return false;
  std::string_view match = text.substr(position, length);
  if (match.find(' ') != std::string_view::npos) return false;
  size_t after = position + length;
  bool endOk = after >= text.size() || text[after] == '\0' || isWordDelimiter(uint8_t(text[after]));
  if (!endOk) return false;
  if (position == 0) return true;
  return isWordDelimiter(uint8_t(text[position - 1]));
}

// The range starts at the caret and covers the vowels that follow plus one more byte: with vowels
// at 0 and 1 and a letter at 2, caret 0 gives {0, 3}. The range is empty only when the caret is at
// the end.
ByteRange letterBeforeCaret(std::string_view visual, size_t caret) {
  size_t end = std::min(caret, visual.size());
  const size_t first = end;
  while (end < visual.size() && isVowel(uint8_t(visual[end]))) ++end;
  if (end < visual.size()) ++end;
  return {first, end};
}

// The range ends at the caret. It steps back over one non-vowel byte and then over the vowels
// before it: with vowels at 0 and 1 and a letter at 2, caret 3 gives {0, 3}.
ByteRange letterAfterCaret(std::string_view visual, size_t caret) {
  size_t first = std::min(caret, visual.size());
  const size_t last = first;
  if (first > 0 && !isVowel(uint8_t(visual[first - 1]))) --first;
  while (first > 0 && isVowel(uint8_t(visual[first - 1]))) --first;
  return {first, last};
}

namespace {

// Clamps both ends to the text, so a stale caret or anchor cannot erase out of range.
void eraseSelection(HebrewField& f) {
  size_t a = std::min(f.caret, f.anchor), b = std::max(f.caret, f.anchor);
  b = std::min(b, f.text.size());
  a = std::min(a, b);
  f.text.erase(a, b - a);
  f.caret = f.anchor = a;
}

}  // namespace

// After a typed character, typeIntoHebrewField has moved the caret from 2 to 3, and this step
// brings it back to 2; after Delete or Backspace the caret stays where it is.
void hebrewFieldChanged(HebrewField& field, bool autoFinal) {
  applyFinalLetters(field.text, autoFinal, false);
  field.caret = std::min(field.caret, field.text.size());
  if (field.lastKey != HebrewField::Delete && field.lastKey != HebrewField::Backspace) {
    if (field.caret > 0) --field.caret;
    field.lastKey = HebrewField::None;
  }
  field.anchor = field.caret;
}

// rawNextChar skips the key mapping for one byte and is cleared by every call. Copy and Paste
// return before the text changes. A Backspace with nothing to erase also returns Ignored.
FieldKeyResult typeIntoHebrewField(HebrewField& field, uint8_t typed, bool shift, bool ctrl,
                                   bool& rawNextChar, bool autoFinal) {
  uint8_t c = typed;
  if (!rawNextChar) c = mapKey(typed, shift, ctrl);
  rawNextChar = false;
  field.lastKey = c == glyph::kBackspace ? HebrewField::Backspace : HebrewField::None;
  if (c == 0) return FieldKeyResult::Ignored;
  if (ctrl && c == 0x03) return FieldKeyResult::Copy;
  if (ctrl && c == 0x16) return FieldKeyResult::Paste;
  field.caret = std::min(field.caret, field.text.size());
  field.anchor = std::min(field.anchor, field.text.size());
  if (c == glyph::kBackspace) {
    if (field.caret != field.anchor) {
      eraseSelection(field);
    } else {
      const ByteRange letter = letterBeforeCaret(field.text, field.caret);
      if (letter.empty()) return FieldKeyResult::Ignored;
      field.text.erase(letter.first, letter.last - letter.first);
    }
  } else {
    if (field.caret != field.anchor) eraseSelection(field);
    field.text.insert(field.text.begin() + field.caret, char(c));
    field.anchor = ++field.caret;
  }
  hebrewFieldChanged(field, autoFinal);
  return FieldKeyResult::Changed;
}

// Every key is recorded, but only Delete edits the text: it erases the selection or the letter
// range ending at the caret. When neither exists, the function returns without reapplying final
// letters.
void hebrewFieldKeyDown(HebrewField& field, HebrewField::LastKey key, bool autoFinal) {
  field.lastKey = key;
  if (key != HebrewField::Delete) return;
  field.caret = std::min(field.caret, field.text.size());
  field.anchor = std::min(field.anchor, field.text.size());
  const ByteRange letter = letterAfterCaret(field.text, field.caret);
  if (field.caret != field.anchor) {
    eraseSelection(field);
  } else if (!letter.empty()) {
    field.text.erase(letter.first, letter.last - letter.first);
    field.caret = field.anchor = letter.first;
  } else {
    return;
  }
  hebrewFieldChanged(field, autoFinal);
}

}  // namespace selin
