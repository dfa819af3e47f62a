// Word tags of the whole Westminster Leningrad Codex, checked against the OSIS files read
// here by plain scanning: every word's lemma, morph and span, and the counts of a few Strong's
// numbers. Skipped when the shared data is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "book/book_file.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "tools/import/convert.h"
#include "tools/import/import.h"
#include "words/lemma_search.h"
#include "words/word_tags.h"

namespace selin {
namespace {

const std::string kOsis = std::string(SELIN_SHARED_DATA) + "/wlc/osis";

// One <w> element as scanned here; variant marks a word taken from a qere reading inside a note.
struct XmlWord {
  std::string text, lemma, morph;
  bool variant = false;
};

// The key starts with a blank, so a name such as "lemma" cannot match the tail of a longer
// attribute name. A missing attribute gives an empty string. For `<w lemma="b/7225"
// morph="HR/Ncfsa"`, the name "morph" gives "HR/Ncfsa".
std::string attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  at += key.size();
  return std::string(tag.substr(at, tag.find('"', at) - at));
}

// The <w> elements of [from, to) of a document: their tags and texts, without the markup
// inside (large and small letters) and the morpheme dividers.
void scanWords(std::string_view xml, size_t from, size_t to, bool variant,
               std::vector<XmlWord>& out) {
  // When no further "<w " exists, find returns npos, which is never below `to`, and the loop ends.
  for (size_t at = xml.find("<w ", from); at < to; at = xml.find("<w ", at + 1)) {
    const size_t close = xml.find('>', at), end = xml.find("</w>", close);
    const std::string_view tag = xml.substr(at, close - at);
    XmlWord w{std::string(xml.substr(close + 1, end - close - 1)), attribute(tag, "lemma"),
              attribute(tag, "morph"), variant};
    std::string text;
    bool inTag = false;
    // Characters from '<' to '>' are dropped, and so is every '/' outside a tag, so a text such as
    // "a<x>b</x>/c" becomes "abc".
    for (char c : w.text) {
      if (c == '<' || c == '>')
        inTag = c == '<';
      else if (!inTag && c != '/')
        text += c;
    }
    w.text = std::move(text);
    out.push_back(std::move(w));
  }
}

// The words of every verse ("Gen.1.1"), with the readings (qere) of variant notes after the
// word they follow, as in the document.
std::map<std::string, std::vector<XmlWord>> scanVerses(std::string_view xml) {
  std::map<std::string, std::vector<XmlWord>> verses;
  for (size_t v = xml.find("<verse osisID=\""); v != std::string_view::npos;
       v = xml.find("<verse osisID=\"", v + 1)) {
    // 15 is the length of `<verse osisID="`, so idStart points at the first character of the id.
    const size_t idStart = v + 15, idEnd = xml.find('"', idStart);
    const size_t end = xml.find("</verse>", idEnd);
    // operator[] creates the verse's list on first use.
    std::vector<XmlWord>& words = verses[std::string(xml.substr(idStart, idEnd - idStart))];
    size_t at = idEnd;
    // The scan alternates between the plain words up to the next note and the qere readings inside
    // that note, then resumes after the note. Everything else in a note is skipped.
    while (at < end) {
      const size_t note = xml.find("<note", at);
      const size_t stop = std::min(note, end);
      scanWords(xml, at, stop, false, words);
      if (note >= end) break;
      const size_t noteEnd = xml.find("</note>", note);
      for (size_t r = xml.find("<rdg type=\"x-qere\">", note); r < noteEnd;
           r = xml.find("<rdg type=\"x-qere\">", r + 1))
        scanWords(xml, r, std::min(xml.find("</rdg>", r), noteEnd), true, words);
      at = noteEnd;
    }
  }
  return verses;
}

TEST(WordTagsRealData, EveryWordOfTheCodexAndLemmaCounts) {
  if (!std::filesystem::exists(kOsis)) GTEST_SKIP() << "no " << kOsis;
  test::TempDir dir;
  BibleImportOptions o;
  o.hebrew = true;
  const ImportReport report = importBible(kOsis, "wlc.dbk", o);
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_EQ(report.tagWords, 306785);
  EXPECT_EQ(report.untaggedWords, 0);
  EXPECT_EQ(report.respannedWords, 0);
  // 4u << 20 is 4,194,304 bytes, a bound on the tag file's size.
  EXPECT_LT(std::filesystem::file_size("wlc.dbw"), 4u << 20);

  std::unique_ptr<WordTags> tags;
  ASSERT_EQ(WordTags::Load("wlc.dbk", tags), TagLoadResult::Ok);
  test::RecordingUi ui;
  BookSlot slot;
  slot.fileName = "wlc.dbk";
  slot.enabled = true;
  ASSERT_TRUE(openBookFile(slot, ui));
  std::map<std::string, int> bookNumbers;
  // Maps each OSIS book code to its 1-based position in the book file, the numbering used by
  // findVerse and LocateVerse.
  for (size_t b = 0; b < slot.books.size(); ++b) bookNumbers[slot.books[b].syncCode] = int(b) + 1;

  const std::vector<int> numbers = {1, 430, 1254, 3068, 5650, 7225, 3779};
  std::map<int, int> xmlCounts;
  size_t verses = 0, words = 0;
  int wrong = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kOsis)) {
    const std::string xml = test::readFile(entry.path().string());
    for (const auto& [id, expected] : scanVerses(xml)) {
      // "Gen.1.1" gives d1 = 3 and d2 = 5, so the book is "Gen", chapter 1 and verse 1.
      const size_t d1 = id.find('.'), d2 = id.find('.', d1 + 1);
      const int b = bookNumbers[id.substr(0, d1)];
      const int c = std::stoi(id.substr(d1 + 1, d2 - d1 - 1)), v = std::stoi(id.substr(d2 + 1));
      const std::optional<size_t> verse = tags->findVerse(b, c, v);
      ASSERT_TRUE(verse) << id;
      VerseRecord rec;
      rec.offset = LocateVerse(slot, {0, b, c, v});
      ASSERT_TRUE(readVerse(slot, rec)) << id;
      ASSERT_EQ(tags->endWord(*verse) - tags->firstWord(*verse), expected.size()) << id;
      ++verses;
      for (size_t k = 0; k < expected.size(); ++k) {
        const XmlWord& x = expected[k];
        const size_t i = tags->firstWord(*verse) + k;
        const TagWord w = tags->word(i);
        TextLosses ignored;
        const std::string glyphs = hebrewReadingGlyphs(x.text, ignored);
        // A qere's text is read from the tag file. Any other word is read from its span of the
        // stored verse.
        const std::string stored =
            w.variant() ? std::string(tags->variantText(i)) : rec.text.substr(w.start, w.length);
        if (stored != glyphs || tags->lemma(w) != x.lemma || tags->morph(w) != x.morph ||
            w.variant() != x.variant) {
          // Only the first nine mismatches are reported one by one; wrong still counts them all.
          if (++wrong < 10) ADD_FAILURE() << id << " word " << k + 1;
        }
        ++words;
        // "b/7225", "1254 a", "1121+": the number of each entry, read here on its own.
        for (size_t from = 0; from <= x.lemma.size();) {
          size_t to = std::min(x.lemma.find('/', from), x.lemma.size());
          const std::string part = x.lemma.substr(from, to - from);
          const size_t digits = part.find_first_not_of("0123456789");
          if (digits != 0) ++xmlCounts[std::stoi(part.substr(0, digits))];
          from = to + 1;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(verses, 23213u);
  EXPECT_EQ(words, 306785u);

  const OccurrenceTable counts(*tags);
  for (int n : numbers) {
    LemmaQuery q;
    q.number = n;
    // The range covers every verse, and the hit count must equal the number of words found in the
    // XML for that number.
    EXPECT_EQ(int(searchLemma(*tags, q, {0, tags->verseCount()}).size()), xmlCounts[n]) << n;
    EXPECT_EQ(counts.of(n).words, xmlCounts[n]) << n;
  }
  // An absolute count is pinned as well, so agreement between the scan and the tags alone cannot
  // pass this check.
  EXPECT_EQ(counts.of(430).words, 2600);
}

}  // namespace
}  // namespace selin
