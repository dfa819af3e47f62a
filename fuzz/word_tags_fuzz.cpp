// The word-tag reader over arbitrary bytes: loading must refuse or accept without reading out
// of bounds, and every accessor, a search and the occurrence counts over accepted tags must
// neither crash nor hang. The header's book size and checksum are set to those of a fixed book
// so that the inputs reach the tables behind them. The input is also parsed as a morph code
// and a lemma.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "words/lemma_search.h"
#include "words/morph.h"
#include "words/word_tags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace selin;
  const std::string input(reinterpret_cast<const char*>(data), size);
  morphText(input.substr(0, 64), MorphLanguage::Czech);
  parseLemma(input.substr(0, 64));

  static const std::string book = "a book file the tags belong to";
  std::string bytes = input;
  if (bytes.size() >= tags::kHeaderSize) {
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    storeLe32(p + 8, uint32_t(book.size()));
    storeLe32(p + 12, 0);
    storeLe32(p + 16, BookChecksum(book));
  }
  std::unique_ptr<WordTags> tags;
  if (WordTags::FromBytes(bytes, book, tags) != TagLoadResult::Ok) return 0;
  size_t seen = 0;
  for (size_t v = 0; v < tags->verseCount(); ++v) {
    const VersePosition p = tags->verseAt(v);
    if (tags->findVerse(p.book, p.chapter, p.verse) != v) __builtin_trap();
    for (size_t i = tags->firstWord(v); i < tags->endWord(v) && seen < 4096; ++i, ++seen) {
      const TagWord w = tags->word(i);
      morphText(tags->morph(w), MorphLanguage::English);
      (void)tags->lemma(w);
      (void)tags->variantText(i);
      (void)tags->lemmaEntries(w.lemma);
    }
  }
  LemmaQuery q;
  q.number = 430;
  q.morphPattern = "H*";
  searchLemma(*tags, q, tagVerseRange(*tags, {0, 1, 1, 1}, {0, 255, 255, 255}));
  OccurrenceTable counts(*tags);
  (void)counts.of(430);
  return 0;
}
