/*
 * Builds dictionary, Bible and lexicon files from standard sources and reports each failure, loss
 * and cut in an ImportReport. Every import reads its whole source into memory, converts text with
 * the helpers of convert.h, assembles the complete target as bytes and only then hands it to
 * writeTarget, so an import that fails on its input writes nothing. Bible verses are gathered into
 * PendingBooks through a BookResolver, from one TSV file or a directory of OSIS XML files, then
 * sorted and passed to the book writer. Word tags go to a separate file only when some source word
 * carries a lemma or morphology. Each failure sets the report's message through failWith or
 * failWithId, and the import returns at once.
 */
#include "tools/import/import.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "book/book_writer.h"
#include "text/collation.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/lookup.h"
#include "dictionary/new_file.h"
#include "lexicon/lexicon_file.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "platform/whole_file.h"
#include "resources/strings.h"
#include "text/ascii.h"
#include "text/codepage.h"
#include "text/hebrew.h"
#include "text/unicode.h"
#include "tools/import/osis.h"
#include "tools/import/strongs.h"
#include "words/word_tags.h"

namespace selin {
namespace {

// Warnings about cut words name this many lines; the rest are counted in one more line.
constexpr int kNamedCutLines = 20;

// The name is looked up with the prefix "import.", so "word_cut" reads the text "import.word_cut"
// and fills its placeholders from args in order.
std::string importText(std::string_view name, const std::vector<MessageArg>& args) {
  return fillMessage(namedText(std::string("import.") + std::string(name)), args);
}

// Clears errorId because this message comes from a named text rather than a Msg, so a caller
// reading errorId never sees an id left by an earlier failure.
void failWith(ImportReport& r, std::string_view name, const std::vector<MessageArg>& args) {
  r.ok = false;
  r.errorId.reset();
  r.error = importText(name, args);
}

// Keeps the Msg beside the filled text so callers can tell the failure apart by id.
void failWithId(ImportReport& r, Msg id, const std::vector<MessageArg>& args) {
  r.ok = false;
  r.errorId = id;
  r.error = fillMessage(stringText(id), args);
}

// Messages name a file by its base name only.
std::string fileLabel(const std::string& path) { return std::string(baseName(path)); }

// Reports a problem of a TSV line.
void failTsv(ImportReport& r, const std::string& file, const TsvProblem& p) {
  std::string f = fileLabel(file);
  switch (p.kind) {
    case TsvError::MissingColumn: failWith(r, "missing_column", {f, p.line, p.column}); break;
    case TsvError::BadUtf8: failWith(r, "bad_utf8", {f, p.line}); break;
    case TsvError::VerseNumbers: failWith(r, "verse_numbers", {f, p.line}); break;
    case TsvError::VerseRange: failWith(r, "verse_range", {f, p.line}); break;
    case TsvError::EmptyBook: failWith(r, "empty_book", {f, p.line}); break;
    // None adds no message; it is listed so the switch covers every kind.
    case TsvError::None: break;
  }
}

// Writes the target through a temporary file beside it; says why when that fails.
bool writeTarget(ImportReport& r, const std::string& target, const std::string& bytes) {
  // The callback's result decides whether the write succeeded; any result other than Done becomes
  // the matching failure message naming the target.
  ReplaceResult res = replaceFile(target, [&](OutFile& out) {
    return out.write(bytes.data(), bytes.size());
  });
  if (res == ReplaceResult::Done) return true;
  failWithId(r, replaceFailureMessage(res), {target});
  return false;
}

// Counting goes on past the limit: with 25 cut lines the first 20 get their own warning, and
// finishCutNotes adds one line for the other 5.
void noteCut(ImportReport& r, const std::string& file, int line, int width) {
  ++r.cut;
  if (r.cut <= kNamedCutLines)
    r.warnings.push_back(importText("word_cut", {fileLabel(file), line, width}));
}

// Must run once, after the last noteCut of an import, or the summary line misses later cuts.
void finishCutNotes(ImportReport& r) {
  if (r.cut > kNamedCutLines)
    r.warnings.push_back(importText("more_cut", {r.cut - kNamedCutLines}));
}

// Any byte above 0x20 counts, including code-page letters above 0x7F; a field of only blanks and
// control bytes counts as empty.
bool hasVisibleByte(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return uint8_t(c) > 0x20; });
}

// The title in the file's code page, at most 39 bytes.
std::string storedTitle(std::string_view utf8, int codePage) {
  // The losses and the cut of a title are not reported.
  TextLosses ignored;
  bool cut = false;
  return latinField(collapseBlanks(utf8), codePage, 39, cut, ignored);
}

// "words.2he" gives "words"; this is used as the title when none is given.
std::string fileStem(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

// The header of a new dictionary holding `count` sorted records, in the standard Latin order.
std::string dictionaryHeader(int direction, std::string title, int width, int codePage,
                             int count) {
  NewFilePlan plan;
  plan.type = direction == kFromHebrew ? kNewFromHebrew : kNewIntoHebrew;
  plan.title = std::move(title);
  plan.width = width;
  plan.codePage = codePage;
  HeaderBytes h = newDictionaryHeader(plan, StandardLatinOrder, todayDate());
  // The record count is patched into the header at dict::kCountOffset after newDictionaryHeader
  // has built it.
  putHeaderInt(h, dict::kCountOffset, count);
  return std::string(reinterpret_cast<const char*>(h.data()), h.size());
}

// ---- Bibles -----------------------------------------------------------------------------

struct PendingVerse {
  int chapter = 0;
  int verse = 0;
  std::string text;  // UTF-8 as read
  std::string file;  // for messages
  int line = 0;
  // Empty for TSV sources, so verseTags yields no words for them.
  std::vector<OsisWord> words;  // tagged words of an OSIS verse
};

struct PendingBook {
  // Known books take indexes 0 to 65; the third unknown book seen takes 1002, so unknown books
  // follow the known ones in the order they first appeared.
  int order = 0;        // canonical index, or 1000 + first appearance for unknown books
  std::string name;     // UTF-8 display name
  std::string sync;
  std::vector<PendingVerse> verses;
};

struct BookResolver {
  // Held by reference: the options and the overrides map must outlive the resolver.
  const BibleImportOptions& options;
  const std::map<std::string, BookNameOverride>& overrides;
  // Keyed by sync code, so source names that resolve to one code share one PendingBook.
  std::map<std::string, PendingBook> books;  // by canonical sync code
  // Remembers each resolved source name so later verses of the same book skip the lookups.
  std::map<std::string, std::string> codeOfSource;  // source name -> sync code (cache)
  int unknownCount = 0;

  // The book a source name stands for, or nullptr when it is unknown.
  PendingBook* resolve(std::string_view source) {
    std::string key(source);
    auto cached = codeOfSource.find(key);
    // books[] adds no entry here, because every cached code was inserted into books when it was
    // cached.
    if (cached != codeOfSource.end()) return &books[cached->second];

    // A names file may name a book as the source does or by its OSIS code.
    std::optional<int> index = findBibleBook(source);
    // An override is looked for under the name as written first, then under the OSIS code of a
    // known book; this map lookup is case-sensitive, while findBibleBook is not.
    auto over = overrides.find(key);
    if (over == overrides.end() && index) over = overrides.find(bibleBooks()[*index].osis);
    // A name that is neither a known book nor a key in the names file is refused.
    if (!index && over == overrides.end()) return nullptr;
    PendingBook b;
    if (index) {
      const BibleBook& bb = bibleBooks()[*index];
      b.order = *index;
      b.sync = bb.osis;
      b.name = options.nameSet == BookNameSet::Czech ? bb.czech : bb.english;
    } else {
      // unknownCount rises for every unknown source name resolved, even one whose code turns out
      // to be taken already.
      b.order = 1000 + unknownCount++;
      // The first 7 bytes of the source name serve as the sync code unless the names file gives
      // one.
      b.sync = key.substr(0, 7);
    }
    if (over != overrides.end()) {
      b.name = over->second.name;
      if (!over->second.sync.empty()) b.sync = over->second.sync;
    }
    std::string code = b.sync;
    codeOfSource[key] = code;
    // If another source name already produced this code, emplace keeps that book and drops b, with
    // its name and order, and the pointer returned is the earlier book.
    auto [it, inserted] = books.emplace(code, std::move(b));
    return &it->second;
  }
};

// Any bad line or unknown book stops the collection; verses gathered before stay in the resolver,
// but the caller returns on false.
bool collectTsvVerses(const std::string& path, BookResolver& resolver, ImportReport& r) {
  std::string text;
  if (!readWholeFile(path, text)) {
    failWithId(r, Msg::FileNotAccessible, {fileLabel(path)});
    return false;
  }
  LineReader lines(text);
  std::string_view line;
  int no = 0;
  while (lines.next(line, no)) {
    if (isBlankLine(line)) continue;
    VerseLine v;
    if (TsvProblem p = parseVerseLine(line, no, v)) {
      failTsv(r, path, p);
      return false;
    }
    PendingBook* book = resolver.resolve(v.book);
    if (!book) {
      failWith(r, "unknown_book", {fileLabel(path), no, std::string(v.book)});
      return false;
    }
    // File and line are kept so a duplicate verse can be reported where it stands.
    book->verses.push_back({v.chapter, v.verse, std::string(v.text), path, no, {}});
  }
  return true;
}

bool collectOsisVerses(const std::string& dir, BookResolver& resolver, ImportReport& r) {
  std::vector<std::string> files;
  std::error_code ec;
  // The non-throwing iterator leaves a failure in ec. Only regular files with a .xml extension, in
  // any case, are taken.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = lowerAscii(entry.path().extension().string());
    if (ext == ".xml") files.push_back(entry.path().string());
  }
  if (ec) {
    failWithId(r, Msg::FileNotAccessible, {fileLabel(dir)});
    return false;
  }
  if (files.empty()) {
    failWith(r, "no_xml_files", {dir});
    return false;
  }
  // Sorting the names fixes the order in which verses and unknown books are met, so importing the
  // same directory always gives the same result.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    std::string xml;
    if (!readWholeFile(file, xml)) {
      failWithId(r, Msg::FileNotAccessible, {fileLabel(file)});
      return false;
    }
    std::vector<OsisVerse> verses;
    OsisProblem p = parseOsis(xml, verses);
    if (p.kind == OsisProblem::Malformed) {
      failWith(r, "bad_xml", {fileLabel(file), p.line, p.detail});
      return false;
    }
    if (p.kind == OsisProblem::BadVerseId) {
      failWith(r, "bad_verse_id", {fileLabel(file), p.line, p.detail});
      return false;
    }
    for (OsisVerse& v : verses) {
      // Chapter and verse must lie in 1..kMaxChapterOrVerse; the first verse outside that range
      // fails the import.
      if (v.chapter < 1 || v.chapter > kMaxChapterOrVerse || v.verse < 1 ||
          v.verse > kMaxChapterOrVerse) {
        failWith(r, "verse_range", {fileLabel(file), v.line});
        return false;
      }
      PendingBook* book = resolver.resolve(v.book);
      if (!book) {
        failWith(r, "unknown_book", {fileLabel(file), v.line, v.book});
        return false;
      }
      book->verses.push_back(
          {v.chapter, v.verse, std::move(v.text), file, v.line, std::move(v.words)});
    }
  }
  return true;
}

// ---- Strong's ---------------------------------------------------------------------------

// Glyph text inside a lexicon record must not hold the markup characters.
void makeLexiconSafe(std::string& glyphs, TextLosses& losses) {
  // Each markup byte becomes a space, so the glyph text keeps its length, and each replacement is
  // counted.
  for (char& c : glyphs) {
    if (c == '#' || c == '{' || c == '}') {
      c = ' ';
      ++losses.replacedChars;
    }
  }
}

// Latin runs in the code page, Hebrew runs as "{glyphs}" in visual order.
std::string lexiconMixedText(const MixedText& text, int codePage, TextLosses& losses) {
  std::string out;
  // Runs are written in order. A Hebrew run is cut to lex::kMaxComment without a cut warning, and
  // importStrongs cuts the whole comment again.
  for (const MixedText::Run& run : text.runs) {
    if (run.hebrew) {
      bool cut = false;
      std::string glyphs = hebrewVisualField(run.utf8, lex::kMaxComment, cut, losses);
      makeLexiconSafe(glyphs, losses);
      out += '{';
      out += glyphs;
      out += '}';
    } else {
      out += latinLexiconText(run.utf8, codePage, losses);
    }
  }
  return out;
}

// The word tags of one stored verse. Each written word's text is converted as the verse text
// was and looked for from the end of the word before it: the verse is those conversions in
// order with separators between them, so the span lands on the word as stored even where the
// stored bytes are fewer than the source's (marks without a glyph code). A word whose
// conversion is not there (it begins with a mark that joins the letter before it) is spanned
// over the stored word from where the last one ended. A reading (qere) gets the span of the
// written word it follows and keeps its own text.
template <typename Convert>
SourceVerseTags verseTags(const std::vector<OsisWord>& words, std::string_view stored,
                          const Convert& convert, ImportReport& r) {
  SourceVerseTags tags;
  // cursor is where the search for the next written word starts; lastStart and lastLength hold the
  // span of the last written word, for a reading that follows it.
  size_t cursor = 0, lastStart = 0, lastLength = 0;
  auto separator = [](char c) { return c == ' ' || c == '-' || c == ':'; };
  for (const OsisWord& w : words) {
    // A word missing either its lemma or its morphology counts as untagged but still gets a span.
    if (!w.hasLemma || !w.hasMorph) ++r.untaggedWords;
    ++r.tagWords;
    SourceWord out;
    out.lemma = w.lemma;
    out.morph = w.morph;
    out.variant = w.variant;
    TextLosses ignored;
    // The losses were already counted when the whole verse was converted, so here they are
    // dropped.
    std::string glyphs = convert(w.text, ignored);
    if (w.variant) {
      out.start = lastStart;
      out.length = lastLength;
      out.variantText = std::move(glyphs);
    } else {
      // Example: stored "abc def" with the words "abc" and "def" gives spans 0/3 and 4/3, the
      // second search starting at cursor 3. An empty conversion goes to the respanning branch.
      size_t at = glyphs.empty() ? std::string_view::npos : stored.find(glyphs, cursor);
      if (at != std::string_view::npos) {
        out.start = at;
        out.length = glyphs.size();
      } else {
        while (cursor < stored.size() && separator(stored[cursor])) ++cursor;
        // The separators after the cursor have been skipped, so the span covers the next stored
        // word up to a separator; it is empty when the cursor is at the end.
        size_t end = cursor;
        while (end < stored.size() && !separator(stored[end])) ++end;
        out.start = cursor;
        out.length = end - cursor;
        ++r.respannedWords;
      }
      // Only written words move the cursor; a reading leaves it where the next written word will
      // search from.
      cursor = out.start + out.length;
      lastStart = out.start;
      lastLength = out.length;
    }
    tags.words.push_back(std::move(out));
  }
  return tags;
}

}  // namespace

// The extension is compared without regard to case; any other extension gives -1.
int dictionaryDirectionOf(const std::string& path) {
  const std::string ext = lowerAscii(std::filesystem::path(path).extension().string());
  if (ext == ".2he") return kIntoHebrew;
  if (ext == ".he2") return kFromHebrew;
  return -1;
}

// ---- word lists -------------------------------------------------------------------------

// The records of a word list seen so far, to drop repeats: an open-addressed table of record
// numbers (plus one; 0 is an empty slot) into the block where the records stand, with room for
// twice as many records as there may be.
class RecordSet {
 public:
  // The table size is a power of two, at least 16 and at least twice most, so probing always meets
  // an empty slot; most 100 gives 256 slots. With most 0 the table has no slots and serves only to
  // release memory.
  explicit RecordSet(size_t most) {
    size_t size = 16;
    while (size < 2 * most) size *= 2;
    slots_.assign(most ? size : 0, 0);
  }
  // Adds `record` as record number `index` of `block` unless an equal record is there already;
  // true when it was added.
  bool insert(std::string_view record, const char* block, uint32_t index) {
    // Linear probing from the hash; masking works because the size is a power of two.
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash(record) & mask;; i = (i + 1) & mask) {
      const uint32_t at = slots_[i];
      if (at == 0) {
        slots_[i] = index + 1;
        return true;
      }
      // All records have the same size, so the slot value minus one, times that size, locates the
      // stored record to compare byte for byte.
      if (std::memcmp(block + size_t(at - 1) * record.size(), record.data(), record.size()) == 0)
        return false;
    }
  }

 private:
  // Mixes eight bytes at a time and then the remaining bytes one by one, starting from a value
  // that depends on the length.
  static uint64_t hash(std::string_view s) {
    uint64_t h = 0x9E3779B97F4A7C15u ^ s.size();
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      h = (h ^ w) * 0xFF51AFD7ED558CCDu;
      h ^= h >> 32;
    }
    for (; i < s.size(); ++i) h = (h ^ uint8_t(s[i])) * 0x100000001B3u;
    return h ^ (h >> 29);
  }

  std::vector<uint32_t> slots_;
};


// Reads the whole TSV and converts each line into one fixed-size record, appended after room for
// the header. Records byte-equal to an earlier one are dropped, the rest are sorted in place, and
// the header is filled last.
ImportReport importWords(const std::string& tsvPath, const std::string& target,
                         const WordImportOptions& options) {
  ImportReport r;
  std::string text;
  if (!readWholeFile(tsvPath, text)) {
    failWithId(r, Msg::FileNotAccessible, {fileLabel(tsvPath)});
    return r;
  }
  // A width outside the dictionary's limits is clamped rather than refused.
  const int width = std::clamp(options.width, dict::kMinWidth, dict::kMaxWidth);
  // Example: width 20 gives 41-byte records.
  const size_t recordSize = size_t(2 * width + 1);
  // The file's bytes are built in one string: the header's room, then the records as they are
  // read, sorted in place at the end.
  size_t lineCount = 1;
  // The newline count plus one is an upper bound on the records, so the reserve holds them all and
  // the repeat table never gets more than half full.
  for (const char* p = text.data(), *end = p + text.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))) != nullptr; ++p)
    ++lineCount;
  // Zero bytes hold the header's place until the record count is known.
  std::string bytes(dict::kHeaderSize, '\0');
  bytes.reserve(dict::kHeaderSize + lineCount * recordSize);
  RecordSet seen(lineCount);
  std::vector<uint8_t> record(recordSize, 0);

  LineReader lines(text);
  std::string_view line;
  int no = 0;
  uint32_t count = 0;
  while (lines.next(line, no)) {
    if (isBlankLine(line)) continue;
    WordLine w;
    if (TsvProblem p = parseWordLine(line, no, options.columns, w)) {
      failTsv(r, tsvPath, p);
      return r;
    }
    std::string_view latinUtf8 = options.direction == kIntoHebrew ? w.key : w.value;
    std::string_view hebrewUtf8 = options.direction == kIntoHebrew ? w.value : w.key;
    bool latinCut = false, hebrewCut = false;
    // Latin blanks are collapsed before the width is applied; the Hebrew conversion collapses
    // blanks itself.
    std::string latin = latinField(collapseBlanks(latinUtf8), options.codePage, size_t(width),
                                   latinCut, r.losses);
    std::string hebrew = hebrewVisualField(hebrewUtf8, size_t(width), hebrewCut, r.losses);
    // A line whose Latin or Hebrew side converts to nothing visible is skipped and counted, not
    // refused.
    if (!hasVisibleByte(latin) || !hasVisibleByte(hebrew)) {
      ++r.skipped;
      continue;
    }
    if (latinCut || hebrewCut) noteCut(r, tsvPath, no, width);
    uint8_t type = 0;
    if (!w.type.empty()) {
      size_t pos = 0;
      // Only the first code point of the type column is used, converted into the code page.
      nextCodePoint(w.type, pos);
      std::string t = latinText(w.type.substr(0, pos), options.codePage, r.losses);
      // Below 0x20 is no type; 1 would mark the record deleted.
      if (!t.empty() && uint8_t(t[0]) >= 0x20) type = uint8_t(t[0]);
    }
    const std::string& key = options.direction == kIntoHebrew ? latin : hebrew;
    const std::string& value = options.direction == kIntoHebrew ? hebrew : latin;
    encodeRecord(record.data(), key, value, type, width, width);
    const std::string_view encoded(reinterpret_cast<const char*>(record.data()), recordSize);
    // Duplicates are judged on the encoded bytes, after conversion and cutting, so two lines that
    // differ only beyond the width count as one.
    if (!seen.insert(encoded, bytes.data() + dict::kHeaderSize, count)) {
      ++r.duplicates;
      continue;
    }
    bytes.append(encoded);
    ++count;
  }
  finishCutNotes(r);
  // An input whose lines were all skipped or repeated fails here, before anything is written.
  if (count == 0) {
    failWith(r, "no_records", {fileLabel(tsvPath)});
    return r;
  }
  // The text and the repeat check are not needed any more: their memory goes before sorting.
  std::string().swap(text);
  // Replacing the table with an empty one frees its slots.
  seen = RecordSet(0);
  // Records sort by their key: Latin order for a file into Hebrew, Hebrew order for one from
  // Hebrew.
  const SortTable& order = options.direction == kIntoHebrew ? StandardLatinOrder : HebrewOrder;
  sortRecords(reinterpret_cast<uint8_t*>(bytes.data() + dict::kHeaderSize), count,
              int(recordSize), width, options.direction, order);

  // Without a title, the target's file name without its extension is used.
  std::string title = options.title.empty() ? fileStem(target) : options.title;
  const std::string header = dictionaryHeader(options.direction, storedTitle(title, options.codePage),
                                              width, options.codePage, int(count));
  // The header overwrites the zero bytes reserved at the start.
  bytes.replace(0, header.size(), header);
  if (!writeTarget(r, target, bytes)) return r;
  // records is set only after the file is written, so a failed write reports no records.
  r.records = int(count);
  return r;
}

// Reads a dictionary and writes each live record as one UTF-8 TSV line of key, value and type, in
// the file's record order.
bool exportWords(const std::string& path, std::string& tsv, ImportReport& r) {
  DictionarySlot slot;
  if (!slot.file.open(path, OpenMode::ReadOnly)) {
    failWithId(r, Msg::FileNotAccessible, {fileLabel(path)});
    return false;
  }
  HeaderBytes header{};
  if (!readHeader(slot.file, header)) {
    failWithId(r, Msg::FileDamaged, {fileLabel(path)});
    return false;
  }
  if (std::optional<Msg> id = checkHeaderBytes(header, -1)) {
    failWithId(r, *id, {fileLabel(path)});
    return false;
  }
  // Any direction byte other than the from-Hebrew one is taken as into Hebrew.
  slot.direction = header[dict::kDirectionOffset] == kFromHebrew ? kFromHebrew : kIntoHebrew;
  slot.open = 1;
  if (std::optional<Msg> id = loadSlotHeader(slot)) {
    failWithId(r, *id, {fileLabel(path)});
    return false;
  }
  // Tabs and line breaks inside a field would break the TSV columns and lines, so they become
  // spaces.
  auto clean = [](std::string s) {
    for (char& c : s)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
  };
  tsv.clear();
  for (int n = 0; n < slot.count; ++n) {
    std::optional<WordRecord> rec = readWordRecord(slot, n);
    // Reading stops at the first record that cannot be read; the lines before it are kept, and the
    // export still succeeds.
    if (!rec) break;
    // Deleted records are left out and not counted.
    if (rec->type == dict::kDeletedType) continue;
    bool into = slot.direction == kIntoHebrew;
    std::string key = into ? latinToUtf8(rec->key, slot.codePage) : visualGlyphsToUnicode(rec->key);
    std::string value =
        into ? visualGlyphsToUnicode(rec->value) : latinToUtf8(rec->value, slot.codePage);
    // A zero type gives an empty third column.
    std::string type =
        rec->type ? latinToUtf8(std::string(1, char(rec->type)), slot.codePage) : std::string();
    tsv += clean(key) + '\t' + clean(value) + '\t' + clean(type) + '\n';
    ++r.records;
  }
  return true;
}

// ---- Bibles -----------------------------------------------------------------------------

ImportReport importBible(const std::string& source, const std::string& target,
                         const BibleImportOptions& options) {
  // Reads the optional names file and gathers verses by book. It sorts books by canonical order
  // and verses by chapter and verse, converts them and writes the book file, then writes the
  // word-tag file when the source has tags.
  ImportReport r;
  std::map<std::string, BookNameOverride> overrides;
  if (!options.namesFile.empty()) {
    std::string names;
    if (!readWholeFile(options.namesFile, names)) {
      failWithId(r, Msg::FileNotAccessible, {fileLabel(options.namesFile)});
      return r;
    }
    if (!isValidUtf8(names)) {
      failWith(r, "bad_utf8", {fileLabel(options.namesFile), 1});
      return r;
    }
    if (auto e = parseBookNames(names, overrides)) {
      // The names file's own error words are mapped to their import message names.
      failWith(r, e->what == "sync_too_long" ? "names_sync_too_long" : "names_missing_column",
               {fileLabel(options.namesFile), e->line});
      return r;
    }
  }
  BookResolver resolver{options, overrides, {}, {}, 0};
  std::error_code ec;
  // A directory means OSIS files, and anything else means one TSV file. An error from the check
  // counts as not a directory, which leaves the TSV read to report the problem.
  bool ok = std::filesystem::is_directory(source, ec)
                ? collectOsisVerses(source, resolver, r)
                : collectTsvVerses(source, resolver, r);
  if (!ok) return r;

  std::vector<PendingBook*> books;
  // Only books with verses are kept; the map's order by code is replaced by the sort below.
  for (auto& [code, book] : resolver.books)
    if (!book.verses.empty()) books.push_back(&book);
  if (books.empty()) {
    failWith(r, "no_records", {fileLabel(source)});
    return r;
  }
  constexpr size_t kMaxBooks = 255;
  // More than 255 books fails the import before any conversion.
  if (books.size() > kMaxBooks) {
    failWith(r, "too_many_books", {fileLabel(source), static_cast<long long>(kMaxBooks)});
    return r;
  }
  std::sort(books.begin(), books.end(),
            [](const PendingBook* a, const PendingBook* b) { return a->order < b->order; });

  // Names are Latin text; a Hebrew book is read with the Western character set.
  const int textCharset = options.hebrew ? 0 : options.codePage;
  BookSource out;
  std::vector<SourceVerseTags> tags;
  bool tagged = false;
  // verseTags converts each word with this same function, so a word's text matches its verse's
  // stored bytes.
  auto convert = [&](std::string_view utf8, TextLosses& losses) {
    return options.hebrew ? hebrewReadingGlyphs(utf8, losses)
                          : latinVerseText(utf8, options.codePage, losses);
  };
  out.hebrew = options.hebrew;
  out.charset = options.codePage;
  out.title = storedTitle(options.title.empty() ? fileStem(target) : options.title, textCharset);
  for (PendingBook* book : books) {
    // The stable sort keeps verses with equal numbers in the order they were read, so the
    // duplicate reported is the one read later.
    std::stable_sort(book->verses.begin(), book->verses.end(),
                     [](const PendingVerse& a, const PendingVerse& b) {
                       return std::tie(a.chapter, a.verse) < std::tie(b.chapter, b.verse);
                     });
    BookSourceBook b;
    TextLosses nameLosses;
    bool cut = false;
    // Book names are cut to 31 bytes, and their losses are not reported.
    b.name = latinField(book->name, textCharset, 31, cut, nameLosses);
    b.syncCode = book->sync;
    for (size_t i = 0; i < book->verses.size(); ++i) {
      const PendingVerse& v = book->verses[i];
      // After sorting, equal numbers sit side by side, so comparing each verse with the previous
      // one finds every duplicate; the first duplicate found fails the import.
      if (i > 0 && v.chapter == book->verses[i - 1].chapter &&
          v.verse == book->verses[i - 1].verse) {
        failWith(r, "duplicate_verse",
                 {fileLabel(v.file), v.line, book->sync, v.chapter, v.verse});
        return r;
      }
      std::string text = convert(v.text, r.losses);
      // A verse the source leaves empty keeps its place with one blank.
      if (text.empty()) text = " ";
      SourceVerseTags t = verseTags(v.words, text, convert, r);
      // The 1-based number of this book in the written file, since b is not yet in out.books.
      t.book = int(out.books.size()) + 1;
      t.chapter = v.chapter;
      t.verse = v.verse;
      // Tags are written only if at least one word in the whole Bible has a lemma or a morphology.
      for (const OsisWord& w : v.words) tagged = tagged || w.hasLemma || w.hasMorph;
      tags.push_back(std::move(t));
      b.verses.push_back({v.chapter, v.verse, std::move(text)});
    }
    r.records += long(b.verses.size());
    out.books.push_back(std::move(b));
  }
  r.books = long(out.books.size());
  std::string error, bookBytes;
  // bookBytes receives the written book's bytes, which the tag file is built against.
  if (!WriteBookFile(target, out, &error, &bookBytes)) {
    // On failure the counts are cleared, so the report claims nothing was written.
    r.records = r.books = 0;
    failWithId(r, Msg::CannotOpenTempFile, {});
    if (!error.empty()) r.error += " (" + error + ")";
    return r;
  }
  // The tag file of the book written before belongs to a text that is gone.
  const std::string tagPath = WordTagPathFor(target);
  std::error_code ignored;
  std::filesystem::remove(tagPath, ignored);
  if (!tagged) {
    // Without tags, the tag counters are cleared so the report shows no tag figures.
    r.tagWords = r.untaggedWords = r.respannedWords = 0;
    return r;
  }
  // An empty result means the tags could not be built, and error says why.
  std::string tagBytes = BuildWordTagFile(tags, bookBytes, &error);
  if (tagBytes.empty()) {
    // The book is whole without its tags.
    r.warnings.push_back(
        fillMessage(stringText(Msg::WordTagsNotWritten), {fileLabel(tagPath), error}));
    return r;
  }
  if (!writeTarget(r, tagPath, tagBytes)) return r;
  r.tagFile = tagPath;
  return r;
}

// ---- Strong's ---------------------------------------------------------------------------

ImportReport importStrongs(const std::string& xmlPath, const std::string& target,
                           const StrongsImportOptions& options) {
  // Parses the Strong's XML and turns each entry into a Hebrew key, four Latin header items and a
  // comment. The entries are sorted by Hebrew collation, and the lexicon is written in one piece.
  ImportReport r;
  std::string xml;
  if (!readWholeFile(xmlPath, xml)) {
    failWithId(r, Msg::FileNotAccessible, {fileLabel(xmlPath)});
    return r;
  }
  std::vector<StrongsEntry> entries;
  StrongsProblem p = parseStrongs(xml, entries);
  const std::string file = fileLabel(xmlPath);
  switch (p.kind) {
    case StrongsProblem::Malformed: failWith(r, "bad_xml", {file, p.line, p.detail}); return r;
    case StrongsProblem::MissingId: failWith(r, "missing_entry_id", {file, p.line}); return r;
    case StrongsProblem::MissingHeadword:
      failWith(r, "missing_headword", {file, p.line, p.detail});
      return r;
    case StrongsProblem::NumberRange:
      failWith(r, "entry_number", {file, p.line, p.detail});
      return r;
    case StrongsProblem::None: break;
  }
  if (entries.empty()) {
    failWith(r, "no_records", {file});
    return r;
  }

  // The header items: label, attribute, and the entry's text for it.
  struct ItemSpec {
    const char* label;  // UTF-8
    uint8_t attribute;
    // Points to the StrongsEntry field that fills this item.
    std::string StrongsEntry::*field;
  };
  // The labels are Czech UTF-8 and are converted into the code page when the header is built.
  const ItemSpec specs[] = {
      {"Strong: ", lex::kAttrSpaces, &StrongsEntry::id},
      {"Transliterace: ", lex::kAttrSpaces, &StrongsEntry::xlit},
      {"Výslovnost: ", lex::kAttrBreak, &StrongsEntry::pron},
      {"Druh: ", lex::kAttrBreak, &StrongsEntry::pos},
  };
  constexpr int kItems = int(std::size(specs));

  struct Pending {
    std::string key;
    std::string sortKey;
    std::array<std::string, kItems> items;
    std::string comment;
  };
  std::vector<Pending> pending;
  pending.reserve(entries.size());
  // The widest text of each item across all entries becomes that item's width in the header.
  std::array<int, kItems> widths{};
  // Starts at 1 so the key width is never zero.
  int keyWidth = 1;
  const CompiledSortTable order = compileSortTable(HebrewOrder);

  for (const StrongsEntry& e : entries) {
    Pending rec;
    bool cut = false;
    // The key is the headword in visual order, cut to lex::kMaxKeyWidth.
    rec.key = hebrewVisualField(e.headword, lex::kMaxKeyWidth, cut, r.losses);
    makeLexiconSafe(rec.key, r.losses);
    if (cut) noteCut(r, xmlPath, e.line, lex::kMaxKeyWidth);
    keyWidth = std::max(keyWidth, int(rec.key.size()));
    for (int i = 0; i < kItems; ++i) {
      std::string text = latinLexiconText(e.*(specs[i].field), options.codePage, r.losses);
      // An item longer than lex::kMaxItemWidth is cut by bytes, and trailing spaces are dropped.
      if (text.size() > size_t(lex::kMaxItemWidth)) {
        text.resize(size_t(lex::kMaxItemWidth));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        noteCut(r, xmlPath, e.line, lex::kMaxItemWidth);
      }
      widths[i] = std::max(widths[i], int(text.size()));
      rec.items[i] = std::move(text);
    }
    std::string comment = lexiconMixedText(e.source, options.codePage, r.losses);
    std::string meaning = lexiconMixedText(e.meaning, options.codePage, r.losses);
    std::string usage = lexiconMixedText(e.usage, options.codePage, r.losses);
    // Example: source "S", meaning "M" and usage "U" give "S\r\nM\r\nKJV: U"; with only a usage
    // the comment is "KJV: U".
    if (!meaning.empty()) comment += (comment.empty() ? "" : "\r\n") + meaning;
    if (!usage.empty()) comment += (comment.empty() ? "KJV: " : "\r\nKJV: ") + usage;
    // A cut comment raises the cut count without a warning line of its own.
    if (comment.size() > lex::kMaxComment) {
      comment.resize(lex::kMaxComment);
      ++r.cut;
    }
    rec.comment = std::move(comment);
    // The key is stored in visual order; reversing it gives reading order for collation.
    rec.sortKey = sortKey(reversed(rec.key), order);
    pending.push_back(std::move(rec));
  }
  finishCutNotes(r);
  // Collation order of the keys; entries with equal keys stay in the dictionary's order.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const Pending& a, const Pending& b) { return a.sortKey < b.sortKey; });

  NewLexiconHeader nh;
  nh.title = storedTitle(options.title, options.codePage);
  nh.keyWidth = keyWidth;
  nh.codePage = options.codePage;
  // shape carries the key width and item layout that encodeLexiconRecord uses for each record.
  LexiconSlot shape;
  shape.keyWidth = keyWidth;
  shape.itemCount = kItems;
  shape.codePage = options.codePage;
  for (int i = 0; i < kItems; ++i) {
    LexiconHeaderItem item;
    // An item that no entry fills still gets width 1.
    item.width = std::max(1, widths[i]);
    item.attribute = specs[i].attribute;
    TextLosses ignored;
    item.label = latinText(specs[i].label, options.codePage, ignored);
    nh.items.push_back(item);
    shape.items[size_t(i)] = item;
  }
  std::string bytes = buildLexiconHeader(nh);
  // The record count is stored into the built header at lex::kRecordCountOffset.
  storeLe32(reinterpret_cast<uint8_t*>(bytes.data()) + lex::kRecordCountOffset,
            uint32_t(pending.size()));
  int number = 0;
  for (Pending& p2 : pending) {
    LexiconRecord rec;
    // Each record's offset is the file position it is about to occupy.
    rec.offset = int64_t(bytes.size());
    // Numbers follow the sorted order, starting at 1.
    rec.number = ++number;
    rec.key = std::move(p2.key);
    for (int i = 0; i < kItems; ++i) rec.items[size_t(i)] = std::move(p2.items[size_t(i)]);
    rec.comment = std::move(p2.comment);
    bytes += encodeLexiconRecord(shape, rec).value();  // numbered 1..entries, which fit
  }
  if (!writeTarget(r, target, bytes)) return r;
  r.records = number;
  return r;
}

}  // namespace selin
