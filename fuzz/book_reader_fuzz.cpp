// The book reader over arbitrary bytes: opening, locating, stepping, counting, reading, a
// search and a rendered page must neither crash nor hang, and a verse that is found carries the
// numbers that were asked for.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "book/book_file.h"
#include "book/book_search.h"
#include "book/book_window.h"
#include "text/hebrew.h"

namespace {

class QuietUi : public selin::Ui {
 public:
  selin::Answer show(const selin::Message& m) override { return m.defaultAnswer; }
  void beep() override {}
  void setWaitCursor(bool) override {}
  std::optional<std::string> chooseFile(const selin::FileChoice&) override { return std::nullopt; }
  bool fontIsInstalled(std::string_view, int) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace selin;
  QuietUi ui;
  BookSlots slots = makeBookSlots();
  BookSlot& slot = slots[0];
  slot.fileName = "fuzz.dbk";
  if (!loadBookFile(
          slot, BookStream::fromBytes(std::string(reinterpret_cast<const char*>(data), size)), ui))
    return 0;
  slot.enabled = slot.visible = true;

  // Positions to try: the first verses of every book and chapter the table claims, a few
  // beyond, and whatever the first records say.
  for (int b = 0; b <= slot.bookCount + 1 && b < 8; ++b) {
    for (int c = 0; c < 4; ++c) {
      for (int v = 0; v < 4; ++v) {
        VersePosition want{0, b, c, v};
        int64_t off = LocateVerse(slot, want);
        if (off) {
          VerseRecord r;
          r.offset = off;
          if (!readVerse(slot, r) || r.offset != off || r.position.chapter != c ||
              r.position.verse != v)
            std::abort();
        }
      }
      countVerses(slot, VersePosition{0, b, c, 1});
    }
  }
  VersePosition p;
  int64_t off = StepVerse(slot, p, 0, 0);
  for (int n : {1, 3, -1, -2, 100, -100}) off = StepVerse(slot, p, off, n);
  StepVerse(slot, p, slot.fileSize, 0);

  VerseRecord r;
  r.offset = slot.dataStart();
  for (int i = 0; i < 50 && readVerse(slot, r); ++i) {
    if (r.text.size() > 32767) std::abort();
    r.offset += r.length + 14;
  }

  BookDisplay display;
  display.measure = [](std::string_view s, MeasureFont) { return int(s.size()) * 7; };
  slot.windowRect = {0, 0, 400, 300};
  slot.textWidth = 200;
  slot.position = {0, 1, 1, 1};
  RtfOutput page;
  renderBookWindow(slot, display, page);
  synchroniseBooks(slots, 0);
  fillBookSelectors(slot, slot.position, SelectorMode::Single);

  // A search visits exactly the verses a plain readVerse loop visits and finds the same hits,
  // whatever it skips on the way.
  std::string pattern = "a*";
  if (size > 2) {
    pattern.assign(reinterpret_cast<const char*>(data) + size / 2, 2);
    for (char& c : pattern)
      if (c == 0) c = 'a';
  }
  BookSearchState search;
  wholeFileRange(slot, search.rangeFrom, search.rangeTo);
  search.wholeWords = size & 1;
  search.ignoreVowels = size & 2;
  SearchOutcome outcome = runBookSearch(search, slots, ui, pattern);
  if (outcome == SearchOutcome::Hits || outcome == SearchOutcome::NoHits) {
    std::vector<int64_t> expected;
    const int64_t from = LocateVerse(slot, search.rangeFrom),
                  to = LocateVerse(slot, search.rangeTo);
    VerseRecord v;
    v.offset = from;
    while (readVerse(slot, v) && v.offset <= to) {
      std::string text = slot.hebrew && search.ignoreVowels ? foldHebrew(v.text) : v.text;
      if (verseMatches(text, search.pattern, search.wholeWords)) expected.push_back(v.offset);
      v.offset += v.length + 14;
    }
    if (expected != search.hits) std::abort();
  }
  if (outcome == SearchOutcome::Hits) {
    search.resultsRect = {0, 0, 400, 300};
    search.resultsTextWidth = 150;
    renderResults(search, slots, display, 0, page);
  }
  return 0;
}
