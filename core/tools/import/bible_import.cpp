// Bibles (a TSV of book, chapter, verse, text, or a folder of OSIS XML books) into book files,
// with the word tags of OSIS words that carry lemma and morph.
#include <algorithm>
#include <filesystem>
#include <map>

#include "book/book_writer.h"
#include "platform/files.h"
#include "resources/strings.h"
#include "text/ascii.h"
#include "text/unicode.h"
#include "tools/import/import.h"
#include "tools/import/import_shared.h"
#include "tools/import/osis.h"
#include "words/word_tags.h"

namespace selin {
namespace {

struct PendingVerse {
  int chapter = 0;
  int verse = 0;
  std::string text;  // UTF-8 as read
  std::string file;  // for messages
  int line = 0;
  std::vector<OsisWord> words;  // tagged words of an OSIS verse
};

struct PendingBook {
  int order = 0;     // canonical index, or 1000 + first appearance for unknown books
  std::string name;  // UTF-8 display name
  std::string sync;
  std::vector<PendingVerse> verses;
};

struct BookResolver {
  const BibleImportOptions& options;
  const std::map<std::string, BookNameOverride>& overrides;
  std::map<std::string, PendingBook> books;         // by canonical sync code
  std::map<std::string, std::string> codeOfSource;  // source name -> sync code (cache)
  int unknownCount = 0;

  // The book a source name stands for, or nullptr when it is unknown.
  PendingBook* resolve(std::string_view source) {
    std::string key(source);
    auto cached = codeOfSource.find(key);
    if (cached != codeOfSource.end()) return &books[cached->second];

    // A names file may name a book as the source does or by its OSIS code.
    std::optional<int> index = findBibleBook(source);
    auto over = overrides.find(key);
    if (over == overrides.end() && index) over = overrides.find(bibleBooks()[*index].osis);
    if (!index && over == overrides.end()) return nullptr;
    PendingBook b;
    if (index) {
      const BibleBook& bb = bibleBooks()[*index];
      b.order = *index;
      b.sync = bb.osis;
      b.name = options.nameSet == BookNameSet::Czech ? bb.czech : bb.english;
    } else {
      b.order = 1000 + unknownCount++;
      b.sync = key.substr(0, 7);
    }
    if (over != overrides.end()) {
      b.name = over->second.name;
      if (!over->second.sync.empty()) b.sync = over->second.sync;
    }
    std::string code = b.sync;
    codeOfSource[key] = code;
    auto [it, inserted] = books.emplace(code, std::move(b));
    return &it->second;
  }
};

bool collectTsvVerses(const std::string& path, BookResolver& resolver, ImportReport& r) {
  std::string text;
  if (!readSource(r, path, text)) return false;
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
      failWith(r, Msg::ImportUnknownBook, {fileLabel(path), no, std::string(v.book)});
      return false;
    }
    book->verses.push_back({v.chapter, v.verse, std::string(v.text), path, no, {}});
  }
  return true;
}

bool collectOsisVerses(const std::string& dir, BookResolver& resolver, ImportReport& r) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = lowerAscii(entry.path().extension().string());
    if (ext == ".xml") files.push_back(entry.path().string());
  }
  if (ec) {
    failWith(r, Msg::FileNotAccessible, {fileLabel(dir)});
    return false;
  }
  if (files.empty()) {
    failWith(r, Msg::ImportNoXmlFiles, {dir});
    return false;
  }
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    std::string xml;
    if (!readSource(r, file, xml)) return false;
    std::vector<OsisVerse> verses;
    OsisProblem p = parseOsis(xml, verses);
    if (p.kind == OsisProblem::Malformed) {
      failWith(r, Msg::ImportBadXml, {fileLabel(file), p.line, p.detail});
      return false;
    }
    if (p.kind == OsisProblem::BadVerseId) {
      failWith(r, Msg::ImportBadVerseId, {fileLabel(file), p.line, p.detail});
      return false;
    }
    for (OsisVerse& v : verses) {
      if (v.chapter < 1 || v.chapter > kMaxChapterOrVerse || v.verse < 1 ||
          v.verse > kMaxChapterOrVerse) {
        failWith(r, Msg::ImportVerseOutOfRange, {fileLabel(file), v.line});
        return false;
      }
      PendingBook* book = resolver.resolve(v.book);
      if (!book) {
        failWith(r, Msg::ImportUnknownBook, {fileLabel(file), v.line, v.book});
        return false;
      }
      book->verses.push_back(
          {v.chapter, v.verse, std::move(v.text), file, v.line, std::move(v.words)});
    }
  }
  return true;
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
  size_t cursor = 0, lastStart = 0, lastLength = 0;
  auto separator = [](char c) { return c == ' ' || c == '-' || c == ':'; };
  for (const OsisWord& w : words) {
    if (!w.hasLemma || !w.hasMorph) ++r.untaggedWords;
    ++r.tagWords;
    SourceWord out;
    out.lemma = w.lemma;
    out.morph = w.morph;
    out.variant = w.variant;
    TextLosses ignored;
    std::string glyphs = convert(w.text, ignored);
    if (w.variant) {
      out.start = lastStart;
      out.length = lastLength;
      out.variantText = std::move(glyphs);
    } else {
      size_t at = glyphs.empty() ? std::string_view::npos : stored.find(glyphs, cursor);
      if (at != std::string_view::npos) {
        out.start = at;
        out.length = glyphs.size();
      } else {
        while (cursor < stored.size() && separator(stored[cursor])) ++cursor;
        size_t end = cursor;
        while (end < stored.size() && !separator(stored[end])) ++end;
        out.start = cursor;
        out.length = end - cursor;
        ++r.respannedWords;
      }
      cursor = out.start + out.length;
      lastStart = out.start;
      lastLength = out.length;
    }
    tags.words.push_back(std::move(out));
  }
  return tags;
}

}  // namespace

ImportReport importBible(const std::string& source, const std::string& target,
                         const BibleImportOptions& options) {
  ImportReport r;
  std::map<std::string, BookNameOverride> overrides;
  if (!options.namesFile.empty()) {
    std::string names;
    if (!readSource(r, options.namesFile, names)) return r;
    if (!isValidUtf8(names)) {
      failWith(r, Msg::ImportNotUtf8, {fileLabel(options.namesFile), 1});
      return r;
    }
    if (auto e = parseBookNames(names, overrides)) {
      failWith(
          r,
          e->what == "sync_too_long" ? Msg::ImportSyncCodeTooLong : Msg::ImportNamesMissingColumn,
          {fileLabel(options.namesFile), e->line});
      return r;
    }
  }
  BookResolver resolver{options, overrides, {}, {}, 0};
  std::error_code ec;
  bool ok = std::filesystem::is_directory(source, ec) ? collectOsisVerses(source, resolver, r)
                                                      : collectTsvVerses(source, resolver, r);
  if (!ok) return r;

  std::vector<PendingBook*> books;
  for (auto& [code, book] : resolver.books)
    if (!book.verses.empty()) books.push_back(&book);
  if (books.empty()) {
    failWith(r, Msg::ImportNoRecords, {fileLabel(source)});
    return r;
  }
  constexpr size_t kMaxBooks = 255;
  if (books.size() > kMaxBooks) {
    failWith(r, Msg::ImportTooManyBooks, {fileLabel(source), static_cast<long long>(kMaxBooks)});
    return r;
  }
  std::sort(books.begin(), books.end(),
            [](const PendingBook* a, const PendingBook* b) { return a->order < b->order; });

  // Names are Latin text; a Hebrew book is read with the Western character set.
  const int textCharset = options.hebrew ? 0 : options.codePage;
  BookSource out;
  std::vector<SourceVerseTags> tags;
  bool tagged = false;
  auto convert = [&](std::string_view utf8, TextLosses& losses) {
    return options.hebrew ? hebrewReadingGlyphs(utf8, losses)
                          : latinVerseText(utf8, options.codePage, losses);
  };
  out.hebrew = options.hebrew;
  out.charset = options.codePage;
  out.title = storedTitle(options.title.empty() ? fileStem(target) : options.title, textCharset);
  for (PendingBook* book : books) {
    std::stable_sort(book->verses.begin(), book->verses.end(),
                     [](const PendingVerse& a, const PendingVerse& b) {
                       return std::tie(a.chapter, a.verse) < std::tie(b.chapter, b.verse);
                     });
    BookSourceBook b;
    TextLosses nameLosses;
    bool cut = false;
    b.name = latinField(book->name, textCharset, 31, cut, nameLosses);
    b.syncCode = book->sync;
    for (size_t i = 0; i < book->verses.size(); ++i) {
      const PendingVerse& v = book->verses[i];
      if (i > 0 && v.chapter == book->verses[i - 1].chapter &&
          v.verse == book->verses[i - 1].verse) {
        failWith(r, Msg::ImportRepeatedVerse,
                 {fileLabel(v.file), v.line, book->sync, v.chapter, v.verse});
        return r;
      }
      std::string text = convert(v.text, r.losses);
      // A verse the source leaves empty keeps its place with one blank.
      if (text.empty()) text = " ";
      SourceVerseTags t = verseTags(v.words, text, convert, r);
      t.book = int(out.books.size()) + 1;
      t.chapter = v.chapter;
      t.verse = v.verse;
      for (const OsisWord& w : v.words) tagged = tagged || w.hasLemma || w.hasMorph;
      tags.push_back(std::move(t));
      b.verses.push_back({v.chapter, v.verse, std::move(text)});
    }
    r.records += long(b.verses.size());
    out.books.push_back(std::move(b));
  }
  r.books = long(out.books.size());
  std::string error, bookBytes;
  if (!writeBookFile(target, out, &error, &bookBytes)) {
    r.records = r.books = 0;
    failWith(r, Msg::CannotOpenTempFile, {});
    if (!error.empty()) r.error += " (" + error + ")";
    return r;
  }
  // The tag file of the book written before belongs to a text that is gone.
  const std::string tagPath = wordTagPathFor(target);
  std::error_code ignored;
  std::filesystem::remove(tagPath, ignored);
  if (!tagged) {
    r.tagWords = r.untaggedWords = r.respannedWords = 0;
    return r;
  }
  std::string tagBytes = buildWordTagFile(tags, bookBytes, &error);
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

}  // namespace selin
