// Hebrew glyph codes, the key map, final letters and the match helpers every search shares.
//
// Hebrew is held as bytes that are glyph codes of the program's Hebrew fonts. Dictionary words,
// lexicon keys and entry fields keep it in visual order (the first letter of a word is the last
// byte); book verses keep reading order. All functions here work on stored bytes in std::string
// (which may hold any byte value) and never look at a locale.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace selin {

namespace glyph {
inline constexpr uint8_t kAlef = 0x40;
inline constexpr uint8_t kVav = 0x45;
inline constexpr uint8_t kKaf = 0x4B, kFinalKaf = 0x4A;
inline constexpr uint8_t kMem = 0x4E, kFinalMem = 0x4D;
inline constexpr uint8_t kNun = 0x50, kFinalNun = 0x4F;
inline constexpr uint8_t kPe = 0x54, kFinalPe = 0x53;
inline constexpr uint8_t kTsade = 0x56, kFinalTsade = 0x55;
inline constexpr uint8_t kSin = 0x59;  // undotted
inline constexpr uint8_t kTav = 0x5A;
inline constexpr uint8_t kShin = 0x5B, kSinDot = 0x5C;
inline constexpr uint8_t kHolamVav = 0x5D;
inline constexpr uint8_t kShuruk = 0x68;
inline constexpr uint8_t kFirstVowel = 0xA1, kLastVowel = 0xAB;
inline constexpr uint8_t kHolam = 0xAB;
inline constexpr uint8_t kBackspace = 0x08;
}  // namespace glyph

constexpr bool isVowel(uint8_t c) { return c >= glyph::kFirstVowel && c <= glyph::kLastVowel; }
constexpr bool isFinalForm(uint8_t c) {
  return c == glyph::kFinalKaf || c == glyph::kFinalMem || c == glyph::kFinalNun ||
         c == glyph::kFinalPe || c == glyph::kFinalTsade;
}
inline bool hasFinalForm(uint8_t c) {
  return c == glyph::kKaf || c == glyph::kMem || c == glyph::kNun || c == glyph::kPe ||
         c == glyph::kTsade;
}

// The glyph code of a typed byte under the Shift/Ctrl state, or 0 when the key map has none.
uint8_t mapKey(uint8_t typed, bool shift, bool ctrl);

// Reverses the text in place (visual <-> reading order). Only the first 1000 bytes are
// reversed when the text is longer.
void reverseText(std::string& text);
std::string reversed(std::string_view text);

// Alt+N: switches the first final-capable letter from the left between ordinary and final form.
void toggleFinalLetter(std::string& text);
// With toggle the Alt+N action; otherwise, when `automatic` is on, the automatic final-letter
// rule over every word. Always returns 1.
int applyFinalLetters(std::string& text, bool automatic, bool toggle);

// 3 empty; 2 the last byte (the first letter in reading order) is a vowel; 1 two equal vowels
// follow each other; 0 fine.
int checkHebrewWord(std::string_view text);

// The folding of one byte for vowel-insensitive matching: -1 for a vowel, which is dropped;
// letter variants (final forms, letters with a dagesh or a dot) become the plain letter.
constexpr int foldHebrewByte(uint8_t c) {
  if (isVowel(c)) return -1;
  if (isFinalForm(c)) return c + 1;
  if (c == 0x5B || c == 0x5C || c == 0x79 || c == 0x7A) return glyph::kSin;
  if (c == glyph::kHolamVav) return glyph::kVav;
  if (c >= 0x5E && c <= 0x60) return glyph::kKaf;
  if (c >= 0x63 && c <= 0x6C) return c - 0x23;
  if (c == 0x6D || c == 0x6E) return c - 0x22;
  if (c == 0x6F) return c - 0x21;
  if (c >= 0x70 && c <= 0x72) return c - 0x20;
  if (c == 0x73) return c - 0x1F;
  if (c >= 0x74 && c <= 0x78) return c - 0x1E;
  return c;
}

// Drops vowels and folds letter variants for vowel-insensitive matching.
std::string foldHebrew(std::string_view source);
// The same into `out` (its old content replaced), for loops that fold text after text.
void foldHebrewInto(std::string_view source, std::string& out);

// Finds a folded literal (foldHebrew's output) in vowelled text without folding the text:
// letters are compared through the fold and the vowels between them are passed over, so a match
// starts at the letter that matches the literal's first byte and ends after the one that
// matches its last; it is exactly a match in the folded text. The scan looks sixteen bytes at
// a time for the bytes that fold to one letter of the literal (the anchor: the letter whose
// bytes are rarest in the first text searched) and walks from each of them backward and forward
// over the literal's other letters.
class FoldedFinder {
 public:
  explicit FoldedFinder(std::string_view literal) : literal_(literal) {}

  // The first match in p[0, len) (the literal not empty): its start, with `end` just past its
  // last letter. Otherwise npos, with `clear` set to the place below which no match starts.
  // `final`: the text ends at len; otherwise a match may go on past it.
  size_t find(const uint8_t* p, size_t len, bool final, size_t& end, size_t& clear);

 private:
  void chooseAnchor(const uint8_t* p, size_t len);
  // Whether the literal stands around the anchor byte at a: sets start_ and `end`; cut_ when
  // the text ended before the literal did.
  bool verify(const uint8_t* p, size_t len, size_t a, size_t& end);

  std::string literal_;
  bool anchorChosen_ = false;
  size_t anchor_ = 0;
  std::array<bool, 256> isAnchor_{};
  std::string anchorBytes_;  // the bytes that fold to the anchor letter
  // The bytes that fold to the letter before the anchor (or after it, when the anchor is the
  // first): an anchor byte is tried only beside a vowel or one of them.
  std::string neighbourBytes_;
  bool neighbourBefore_ = false;
  size_t start_ = 0;
  bool cut_ = false;
};

// Mode 0 keeps the text inside "{...}" sections (each on its own line), mode 1 the text outside.
std::string splitBraces(std::string_view source, int mode);

// The characters that end a word for the whole-word test: line end, blank and . , : ; ! ? " ' -
bool isWordDelimiter(uint8_t c);
// True when text[position, position+length) is a whole word.
bool isWholeWord(std::string_view text, size_t position, size_t length);

// The bytes [first, last) of one letter with its vowels in Hebrew held in visual order (its
// vowels stand to the left of the letter). Backspace removes the letter to the right of the
// caret, the one just typed and the previous one in reading order; Delete the one to the left
// of it, the next one in reading order. Empty at the ends of the text.
struct ByteRange {
  size_t first = 0;
  size_t last = 0;
  bool empty() const { return first == last; }
};
ByteRange letterBeforeCaret(std::string_view visual, size_t caret);
ByteRange letterAfterCaret(std::string_view visual, size_t caret);

// The state of an entry field that holds Hebrew, with the right-to-left entry rules. The GUI's
// Hebrew line edit and the record editor apply exactly what these functions compute.
struct HebrewField {
  std::string text;   // stored bytes, visual order
  size_t caret = 0;   // insertion position, 0..text.size()
  size_t anchor = 0;  // other end of the selection; == caret when nothing is selected
  enum LastKey { None, Delete, Backspace } lastKey = None;
};

enum class FieldKeyResult { Ignored, Changed, Copy, Paste };

// A typed character (a character message with the Shift and Ctrl state of that moment).
// `rawNextChar` is the one-shot flag of the character table: when set, the byte is inserted
// untranslated and the flag cleared. Returns what happened; after Changed the field's change
// rule has already run (final letters, caret one place left).
FieldKeyResult typeIntoHebrewField(HebrewField& field, uint8_t typed, bool shift, bool ctrl,
                                   bool& rawNextChar, bool autoFinal);

// Key-down of Delete or Backspace: remembered as the last key so deleting does not move the
// caret. Delete also removes the next letter in reading order (or the selection) and runs the
// change rule; Backspace deletes the previous letter through its character message.
void hebrewFieldKeyDown(HebrewField& field, HebrewField::LastKey key, bool autoFinal);

// The change rule run after every change of a Hebrew field's content.
void hebrewFieldChanged(HebrewField& field, bool autoFinal);

}  // namespace selin
