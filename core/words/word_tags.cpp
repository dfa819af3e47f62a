/*
 * Writes and reads the word tag file kept beside a book file. It holds a header, a verse table, a
 * word table, one table of end offsets for the lemma strings and then the morph strings, the
 * string bytes, and a variant table of reading texts. buildWordTagFile interns the strings in
 * order of first appearance and records the book's size and CRC-32. Load maps the file and
 * compares these against the book on disk, which yields Stale. check then derives every section
 * offset from the header counts and requires an exact total size. parse validates the ordering
 * that the binary searches rely on and precomputes the lemma entries of each lemma string.
 */
#include "words/word_tags.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/bytes.h"
#include "platform/file_system.h"

namespace selin {
namespace {

uint32_t le32(const uint8_t* p) { return loadLe32(p); }

// Distinct strings in order of first appearance.
struct StringTable {
  // std::map nodes never move, so the pointers in order stay valid, and the index is the
  // first-appearance position: "a", "b", "a" gives 0, 1, 0.
  std::map<std::string, uint32_t, std::less<>> index;
  std::vector<const std::string*> order;
  uint32_t add(const std::string& s) {
    auto [it, inserted] = index.emplace(s, uint32_t(order.size()));
    if (inserted) order.push_back(&it->first);
    return it->second;
  }
};

// Size and CRC-32 of a file read in blocks; false when it cannot be read.
bool fileChecksum(const std::string& path, uint64_t& size, uint32_t& crc) {
  // Reads 256 KiB blocks at the running size; a read error returns false, while end of file (n ==
  // 0) returns true with the final CRC.
  std::unique_ptr<File> file = fileSystem().open(path, OpenMode::ReadOnly);
  if (!file) return false;
  std::vector<char> block(1 << 18);
  uLong c = crc32(0L, Z_NULL, 0);
  size = 0;
  for (;;) {
    const int64_t n = file->read(int64_t(size), block.data(), block.size());
    if (n <= 0) {
      crc = uint32_t(c);
      return n == 0;
    }
    c = crc32(c, reinterpret_cast<const Bytef*>(block.data()), uInt(n));
    size += uint64_t(n);
  }
}

}  // namespace

// Replaces the book's extension with ".dbw", or appends it when there is none.
std::string wordTagPathFor(const std::string& bookPath) {
  return std::filesystem::path(bookPath).replace_extension(".dbw").string();
}

// Feeds zlib at most 2^30 bytes at a time because its length type is uInt. The result equals the
// CRC that fileChecksum computes over the same bytes, so the stored and recomputed values compare
// equal.
uint32_t BookChecksum(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  while (!bytes.empty()) {
    const uInt n = uInt(std::min<size_t>(bytes.size(), 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), n);
    bytes.remove_prefix(n);
  }
  return uint32_t(crc);
}

std::vector<LemmaEntry> parseLemma(std::string_view lemma) {
  std::vector<LemmaEntry> out;
  appendLemmaEntries(lemma, out);
  return out;
}

// Splits on "/", and the position counts every part, even a part without a leading number that
// yields no entry. For example, "c/7225" gives a single entry at position 1 with number 7225.
// Digit reading stops once the value reaches 1,000,000, and a sense is a lowercase letter or "+"
// after optional spaces ("1254 a" gives sense 'a').
void appendLemmaEntries(std::string_view lemma, std::vector<LemmaEntry>& out) {
  int position = 0;
  for (;;) {
    const size_t slash = lemma.find('/');
    std::string_view part = lemma.substr(0, slash);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    LemmaEntry e;
    e.position = position;
    size_t i = 0;
    long n = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9' && n < 1000000; ++i)
      n = n * 10 + (part[i] - '0');
    if (i > 0) {
      e.number = int(n);
      std::string_view rest = part.substr(i);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      if (!rest.empty() && ((rest[0] >= 'a' && rest[0] <= 'z') || rest[0] == '+'))
        e.sense = rest[0];
      out.push_back(e);
    }
    if (slash == std::string_view::npos) break;
    lemma.remove_prefix(slash + 1);
    ++position;
  }
}

std::string buildWordTagFile(const std::vector<SourceVerseTags>& verses, std::string_view bookBytes,
                             std::string* error) {
  using namespace tags;
  StringTable lemmas, morphs;
  std::string verseTable, wordTable, variantTable;
  std::vector<std::pair<uint32_t, const std::string*>> variants;
  uint32_t wordCount = 0;
  for (const SourceVerseTags& v : verses) {
    // Each verse record holds book, chapter, verse, a zero byte, and the index of its first word.
    verseTable += char(v.book);
    verseTable += char(v.chapter);
    verseTable += char(v.verse);
    verseTable += '\0';
    appendLe32(verseTable, wordCount);
    for (const SourceWord& w : v.words) {
      const uint32_t lemma = lemmas.add(w.lemma), morph = morphs.add(w.morph);
      // Checked right after adding, so the first string beyond kMaxStrings fails the build and
      // returns an empty result.
      if (lemmas.order.size() > kMaxStrings || morphs.order.size() > kMaxStrings) {
        if (error) *error = "more than 65,535 distinct lemma or morph strings";
        return {};
      }
      // Start and length are clamped to 65535 and 255 to fit their 16-bit and 8-bit fields.
      appendLe16(wordTable, uint16_t(std::min<size_t>(w.start, 0xFFFF)));
      wordTable += char(std::min<size_t>(w.length, 0xFF));
      wordTable += char(w.variant ? kFlagVariant : 0);
      appendLe16(wordTable, uint16_t(lemma));
      appendLe16(wordTable, uint16_t(morph));
      if (w.variant) variants.push_back({wordCount, &w.variantText});
      ++wordCount;
    }
  }
  std::string offsets, strings;
  // Offsets are cumulative end positions, lemmas before morphs, so string i runs from offset i-1
  // (0 for the first) to offset i.
  for (const StringTable* t : {&lemmas, &morphs})
    for (const std::string* s : t->order) {
      strings += *s;
      appendLe32(offsets, uint32_t(strings.size()));
    }
  // Variants were collected in word order, so their word indexes ascend as parse and variantText
  // require.
  for (const auto& [word, text] : variants) {
    appendLe32(variantTable, word);
    appendLe32(variantTable, uint32_t(strings.size()));
    appendLe32(variantTable, uint32_t(text->size()));
    strings += *text;
  }
  std::string out(kHeaderSize, '\0');
  auto* p = reinterpret_cast<uint8_t*>(out.data());
  std::memcpy(p, kMagic, 4);
  storeLe32(p + 4, kVersion);
  // The book size is split into low and high 32-bit halves.
  storeLe32(p + 8, uint32_t(uint64_t(bookBytes.size())));
  storeLe32(p + 12, uint32_t(uint64_t(bookBytes.size()) >> 32));
  storeLe32(p + 16, BookChecksum(bookBytes));
  storeLe32(p + 20, uint32_t(verses.size()));
  storeLe32(p + 24, wordCount);
  storeLe32(p + 28, uint32_t(lemmas.order.size()));
  storeLe32(p + 32, uint32_t(morphs.order.size()));
  storeLe32(p + 36, uint32_t(variants.size()));
  storeLe32(p + 40, uint32_t(strings.size()));
  out += verseTable;
  out += wordTable;
  out += offsets;
  out += strings;
  out += variantTable;
  return out;
}

// ---- reading ----------------------------------------------------------------------------

WordTags::~WordTags() {
  if (mapped_) ::munmap(mapped_, mappedSize_);
}

// owned_ keeps the bytes alive for the view in bytes_, and the book's size and CRC are taken from
// the given bytes.
TagLoadResult WordTags::FromBytes(std::string bytes, std::string_view book,
                                  std::unique_ptr<WordTags>& out) {
  std::unique_ptr<WordTags> t(new WordTags);
  t->owned_ = std::move(bytes);
  t->bytes_ = t->owned_;
  return check(std::move(t), book.size(), BookChecksum(book), out);
}

// out is reset first, so any failure leaves it null. The book size and CRC are compared before the
// counts are trusted, which makes a tag file of another text Stale rather than Damaged.
TagLoadResult WordTags::check(std::unique_ptr<WordTags> t, uint64_t bookSize, uint32_t bookCrc,
                              std::unique_ptr<WordTags>& out) {
  using namespace tags;
  out.reset();
  const std::string_view bytes = t->bytes_;
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0)
    return TagLoadResult::Damaged;
  const auto* h = reinterpret_cast<const uint8_t*>(bytes.data());
  if (le32(h + 4) != kVersion) return TagLoadResult::Damaged;
  if ((le32(h + 8) | (uint64_t(le32(h + 12)) << 32)) != bookSize || le32(h + 16) != bookCrc)
    return TagLoadResult::Stale;
  t->verseCount_ = le32(h + 20);
  t->wordCount_ = le32(h + 24);
  t->lemmaCount_ = le32(h + 28);
  t->morphCount_ = le32(h + 32);
  t->variantCount_ = le32(h + 36);
  t->stringsSize_ = le32(h + 40);
  if (t->lemmaCount_ > kMaxStrings || t->morphCount_ > kMaxStrings) return TagLoadResult::Damaged;
  // Every count is below 2^32, so these sums cannot overflow 64 bits.
  const uint64_t size = uint64_t(kHeaderSize) + uint64_t(t->verseCount_) * kVerseSize +
                        uint64_t(t->wordCount_) * kWordSize +
                        uint64_t(t->lemmaCount_ + t->morphCount_) * 4 + t->stringsSize_ +
                        uint64_t(t->variantCount_) * kVariantSize;
  if (size != bytes.size()) return TagLoadResult::Damaged;
  t->versesAt_ = kHeaderSize;
  t->wordsAt_ = t->versesAt_ + t->verseCount_ * kVerseSize;
  t->offsetsAt_ = t->wordsAt_ + t->wordCount_ * kWordSize;
  t->stringsAt_ = t->offsetsAt_ + (t->lemmaCount_ + t->morphCount_) * 4;
  t->variantsAt_ = t->stringsAt_ + t->stringsSize_;
  if (!t->parse()) return TagLoadResult::Damaged;
  out = std::move(t);
  return TagLoadResult::Ok;
}

// A verse key packs book, chapter and verse into one number, e.g. 1:1:1 becomes 0x010101; strictly
// ascending keys are what findVerse's binary search needs. A first word equal to wordCount_ is
// allowed, so trailing verses may be empty.
bool WordTags::parse() {
  using namespace tags;
  // Verses ascend and their first words do not go down or past the word table.
  uint32_t lastKey = 0, lastFirst = 0;
  for (size_t i = 0; i < verseCount_; ++i) {
    const uint8_t* v = at(versesAt_ + i * kVerseSize);
    const uint32_t key = (uint32_t(v[0]) << 16) | (uint32_t(v[1]) << 8) | v[2];
    const uint32_t first = le32(v + 4);
    if (v[0] == 0 || v[1] == 0 || v[2] == 0) return false;  // a book file numbers from 1
    if ((i > 0 && key <= lastKey) || first < lastFirst || first > wordCount_) return false;
    lastKey = key;
    lastFirst = first;
  }
  if (verseCount_ == 0 && wordCount_ != 0) return false;
  // The first verse must start at word 0.
  if (verseCount_ > 0 && le32(at(versesAt_ + 4)) != 0) return false;
  uint32_t lastEnd = 0;
  for (size_t i = 0; i < lemmaCount_ + morphCount_; ++i) {
    const uint32_t end = le32(at(offsetsAt_ + i * 4));
    // End offsets may not go down or past the string area, so string(i) always stays inside it.
    if (end < lastEnd || end > stringsSize_) return false;
    lastEnd = end;
  }
  uint32_t lastWord = 0;
  for (size_t i = 0; i < variantCount_; ++i) {
    const uint8_t* r = at(variantsAt_ + i * kVariantSize);
    const uint32_t wordIndex = le32(r), start = le32(r + 4), length = le32(r + 8);
    // Strictly ascending word indexes let variantText binary-search the variant table.
    if (wordIndex >= wordCount_ || (i > 0 && wordIndex <= lastWord) ||
        uint64_t(start) + length > stringsSize_)
      return false;
    lastWord = wordIndex;
  }
  // Lemma i's entries are entries_[entryStart_[i], entryStart_[i+1]); the final push adds the end
  // sentinel.
  entryStart_.reserve(lemmaCount_ + 1);
  for (size_t i = 0; i < lemmaCount_; ++i) {
    entryStart_.push_back(uint32_t(entries_.size()));
    appendLemmaEntries(string(i), entries_);
  }
  entryStart_.push_back(uint32_t(entries_.size()));
  return true;
}

// Any failure to open, stat, map or checksum reports Missing, not Damaged. An empty file maps
// nothing and then fails check's size test as Damaged. The mapping stays valid after the
// descriptor is closed.
TagLoadResult WordTags::Load(const std::string& bookPath, std::unique_ptr<WordTags>& out) {
  out.reset();
  const int fd = ::open(wordTagPathFor(bookPath).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return TagLoadResult::Missing;
  struct stat st {};
  std::unique_ptr<WordTags> t(new WordTags);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return TagLoadResult::Missing;
  }
  if (st.st_size > 0) {
    void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) {
      ::close(fd);
      return TagLoadResult::Missing;
    }
    t->mapped_ = p;
    t->mappedSize_ = size_t(st.st_size);
    t->bytes_ = std::string_view(static_cast<const char*>(p), t->mappedSize_);
  }
  ::close(fd);
  uint64_t bookSize = 0;
  uint32_t bookCrc = 0;
  if (!fileChecksum(bookPath, bookSize, bookCrc)) return TagLoadResult::Missing;
  return check(std::move(t), bookSize, bookCrc, out);
}

std::string_view WordTags::string(size_t i) const {
  // String 0 begins at 0; with end offsets [3, 5], string 1 covers bytes 3..5.
  const uint32_t begin = i == 0 ? 0 : le32(at(offsetsAt_ + (i - 1) * 4));
  const uint32_t end = le32(at(offsetsAt_ + i * 4));
  return bytes_.substr(stringsAt_ + begin, end - begin);
}

VersePosition WordTags::verseAt(size_t verse) const {
  const uint8_t* v = at(versesAt_ + verse * tags::kVerseSize);
  // The slot is left at 0; runLemmaSearch sets it before locating the verse.
  return {0, v[0], v[1], v[2]};
}

std::optional<size_t> WordTags::findVerse(int book, int chapter, int verse) const {
  // Each part is stored in one byte, so only 1..255 can match.
  if (book < 1 || book > 255 || chapter < 1 || chapter > 255 || verse < 1 || verse > 255)
    return std::nullopt;
  const uint32_t key = (uint32_t(book) << 16) | (uint32_t(chapter) << 8) | uint32_t(verse);
  size_t lo = 0, hi = verseCount_;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const uint8_t* v = at(versesAt_ + mid * tags::kVerseSize);
    const uint32_t k = (uint32_t(v[0]) << 16) | (uint32_t(v[1]) << 8) | v[2];
    if (k < key)
      lo = mid + 1;
    else if (k > key)
      hi = mid;
    else
      return mid;
  }
  return std::nullopt;
}

std::string_view WordTags::variantText(size_t index) const {
  size_t lo = 0, hi = variantCount_;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const uint8_t* r = at(variantsAt_ + mid * tags::kVariantSize);
    const uint32_t w = le32(r);
    if (w < index)
      lo = mid + 1;
    else if (w > index)
      hi = mid;
    else
      return bytes_.substr(stringsAt_ + le32(r + 4), le32(r + 8));
  }
  // An empty view means the word has no reading text.
  return {};
}

std::unique_ptr<WordTags> openWordTags(const std::string& bookPath, Ui& ui) {
  std::unique_ptr<WordTags> tags;
  const TagLoadResult r = WordTags::Load(bookPath, tags);
  // A missing tag file is silent; only a damaged or stale one is named in a warning, and null is
  // returned in every failure case.
  if (r == TagLoadResult::Damaged || r == TagLoadResult::Stale)
    showMessage(ui, r == TagLoadResult::Damaged ? Msg::WordTagsDamaged : Msg::WordTagsForeign,
                Icon::Warning, Buttons::Ok,
                {std::filesystem::path(wordTagPathFor(bookPath)).filename().string()}, Answer::Ok,
                Msg::InformationCaption);
  return tags;
}

}  // namespace selin
