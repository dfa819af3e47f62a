// Word-tag files (.dbw): the lemma and morphology of every word of a tagged book file, kept
// beside it under the same name ("wlc.dbk" -> "wlc.dbw"). The book file itself is untouched.
//
// Layout (little-endian):
//   header (48 bytes): magic "hbwt", version, size and CRC-32 of the book file it belongs to,
//     then the counts of verses, words, lemma strings, morph strings and variant readings and
//     the byte size of the string area;
//   verse table: per verse of the book file, in file order, book, chapter, verse (one byte
//     each, one byte unused) and the index of its first word (uint32);
//   word table: per word 8 bytes: start (uint16) and length (uint8) of the word's span in the
//     stored verse text, flags (uint8), lemma string index, morph string index (uint16 each);
//   string offsets: lemma strings then morph strings, one uint32 end offset each, into
//   string area: the strings back to back, exactly as the source wrote them;
//   variant readings: per word read instead of the written one (a qere): word index (uint32)
//     and the offset and length (uint32 each) of its glyph text in the string area.
//
// A verse's words are found by binary search in the verse table; a search over the whole book
// is one pass over the word table with two lookups in tables prepared per distinct lemma and
// morph string. Loading checks every count and offset against the file size, so a damaged or
// truncated file is refused as a whole instead of being read out of bounds (a word's string
// index past its table reads as an empty string and matches nothing), and the book file's size
// and checksum must match: tags are never applied to another text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_file.h"
#include "platform/bytes.h"
#include "platform/ui.h"

namespace selin {

namespace tags {
inline constexpr char kMagic[4] = {'h', 'b', 'w', 't'};
inline constexpr uint32_t kVersion = 1;
inline constexpr size_t kHeaderSize = 48;
inline constexpr size_t kVerseSize = 8;
inline constexpr size_t kWordSize = 8;
inline constexpr size_t kVariantSize = 12;
inline constexpr uint8_t kFlagVariant = 1;  // a reading (qere) of the written word before it
inline constexpr size_t kMaxStrings = 65535;
}  // namespace tags

// The tag file name of a book file: its extension replaced by ".dbw".
std::string wordTagPathFor(const std::string& bookPath);

// CRC-32 of a file's bytes, as the header stores it.
uint32_t BookChecksum(std::string_view bytes);

// ---- writing ----------------------------------------------------------------------------

struct SourceWord {
  size_t start = 0;  // span in the stored verse text
  size_t length = 0;
  bool variant = false;
  std::string variantText;  // glyph codes of a variant reading (the text does not hold it)
  std::string lemma;        // as in the source
  std::string morph;
};

struct SourceVerseTags {
  int book = 0, chapter = 0, verse = 0;  // as in the book file
  std::vector<SourceWord> words;
};

// The bytes of a tag file for `bookBytes`, the verses in the book file's order; an empty
// string with `error` set when the tags do not fit the format (more than 65,535 distinct
// lemma or morph strings).
std::string buildWordTagFile(const std::vector<SourceVerseTags>& verses, std::string_view bookBytes,
                             std::string* error);

// ---- reading ----------------------------------------------------------------------------

struct TagWord {
  uint16_t start = 0;
  uint8_t length = 0;
  uint8_t flags = 0;
  uint16_t lemma = 0;
  uint16_t morph = 0;
  bool variant() const { return flags & tags::kFlagVariant; }
};

// One Strong's number of a lemma string: "1254 a" is 1254 with sense 'a', "1121+" has plus.
struct LemmaEntry {
  int position = 0;  // morpheme index in the string
  int number = 0;    // 0 for a prefix letter without a number
  char sense = 0;    // 'a'..'f', '+', or 0
};
std::vector<LemmaEntry> parseLemma(std::string_view lemma);
// The same, appended to `out`.
void appendLemmaEntries(std::string_view lemma, std::vector<LemmaEntry>& out);

enum class TagLoadResult { Ok, Missing, Damaged, Stale };

class WordTags {
 public:
  ~WordTags();
  WordTags(const WordTags&) = delete;
  WordTags& operator=(const WordTags&) = delete;

  // Loads the tags of the book whose bytes are `book` from `bytes`.
  static TagLoadResult FromBytes(std::string bytes, std::string_view book,
                                 std::unique_ptr<WordTags>& out);
  // Loads the tag file that lies beside the book file at `bookPath`: the tag file is mapped
  // into memory, the book file read once for its checksum. Missing when there is no tag file
  // or the book file cannot be read.
  static TagLoadResult Load(const std::string& bookPath, std::unique_ptr<WordTags>& out);

  size_t verseCount() const { return verseCount_; }
  size_t wordCount() const { return wordCount_; }
  VersePosition verseAt(size_t verse) const;
  // The verse index of a book, chapter and verse, or none.
  std::optional<size_t> findVerse(int book, int chapter, int verse) const;
  // The words [first, end) of a verse.
  size_t firstWord(size_t verse) const {
    return loadLe32(at(versesAt_ + verse * tags::kVerseSize + 4));
  }
  size_t endWord(size_t verse) const {
    return verse + 1 < verseCount_ ? firstWord(verse + 1) : wordCount_;
  }
  TagWord word(size_t index) const {
    const uint8_t* w = at(wordsAt_ + index * tags::kWordSize);
    return {uint16_t(w[0] | (w[1] << 8)), w[2], w[3], uint16_t(w[4] | (w[5] << 8)),
            uint16_t(w[6] | (w[7] << 8))};
  }
  // A string index past its table (a damaged word) gives an empty string.
  std::string_view lemma(const TagWord& w) const {
    return w.lemma < lemmaCount_ ? string(w.lemma) : std::string_view();
  }
  std::string_view morph(const TagWord& w) const {
    return w.morph < morphCount_ ? string(lemmaCount_ + w.morph) : std::string_view();
  }
  // The glyph text of a variant reading; empty for a written word.
  std::string_view variantText(size_t index) const;
  // The Strong's numbers of lemma string `lemma` (none past the table).
  std::span<const LemmaEntry> lemmaEntries(uint16_t lemma) const {
    if (lemma >= lemmaCount_) return {};
    return std::span<const LemmaEntry>(entries_).subspan(
        entryStart_[lemma], entryStart_[lemma + 1u] - entryStart_[lemma]);
  }
  size_t lemmaCount() const { return lemmaCount_; }
  size_t morphCount() const { return morphCount_; }

 private:
  WordTags() = default;
  static TagLoadResult check(std::unique_ptr<WordTags> t, uint64_t bookSize, uint32_t bookCrc,
                             std::unique_ptr<WordTags>& out);
  bool parse();
  std::string_view string(size_t i) const;
  const uint8_t* at(size_t offset) const {
    return reinterpret_cast<const uint8_t*>(bytes_.data()) + offset;
  }

  std::string owned_;       // the bytes given to FromBytes
  void* mapped_ = nullptr;  // or the mapped tag file
  size_t mappedSize_ = 0;
  std::string_view bytes_;
  size_t verseCount_ = 0, wordCount_ = 0, lemmaCount_ = 0, morphCount_ = 0, variantCount_ = 0;
  size_t versesAt_ = 0, wordsAt_ = 0, offsetsAt_ = 0, stringsAt_ = 0, stringsSize_ = 0,
         variantsAt_ = 0;
  // The Strong's numbers of every lemma string, parsed once: entries_[entryStart_[i] ..
  // entryStart_[i + 1]) belong to lemma string i.
  std::vector<LemmaEntry> entries_;
  std::vector<uint32_t> entryStart_;
};

// The tags of the book file at `bookPath`, or null. Nothing is said when there is no tag file;
// a damaged one is named in message WordTagsDamaged, one that belongs to another text in
// WordTagsForeign.
std::unique_ptr<WordTags> openWordTags(const std::string& bookPath, Ui& ui);

}  // namespace selin
