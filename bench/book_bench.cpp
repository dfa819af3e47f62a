// Book reading and searching on whole Bibles: the Hebrew Bible (23,213 verses) and the Czech
// Bible of Kralice (31,102 verses), built with the book writer from the verse lists in
// ../shared/data.
//
//   book_bench [benchmark flags]     LocateVerse over every verse (forward and backward marker
//                                    scans per lookup as counters) and whole-book searches
//   book_bench --make-data DIR       writes wlc.dbk/bkr.dbk, the same verses as plain text one
//                                    a line (wlc.txt/bkr.txt, stored bytes) and the search
//                                    patterns (*.pat stored bytes, *.arg as typed on the
//                                    command line) for whole-command comparisons
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "book/book_file.h"
#include "book/book_search.h"
#include "book/book_writer.h"
#include "text/codepage.h"
#include "text/unicode.h"
#include "bench_data.h"

namespace {

using namespace selin;
namespace fs = std::filesystem;

using selin::bench::dataDir;

// Old Testament books in canonical order (OSIS names, as the Hebrew verse list names them).
const char* const kOsisOrder[] = {"Gen",  "Exod", "Lev",  "Num",  "Deut", "Josh", "Judg", "Ruth",
                                  "1Sam", "2Sam", "1Kgs", "2Kgs", "1Chr", "2Chr", "Ezra", "Neh",
                                  "Esth", "Job",  "Ps",   "Prov", "Eccl", "Song", "Isa",  "Jer",
                                  "Lam",  "Ezek", "Dan",  "Hos",  "Joel", "Amos", "Obad", "Jonah",
                                  "Mic",  "Nah",  "Hab",  "Zeph", "Hag",  "Zech", "Mal"};

// One line of a verse list: the book name as the list spells it, the chapter and verse numbers,
// and the verse text.
struct TsvVerse {
  std::string book;
  int chapter, verse;
  std::string text;
};

// Splits each line at the first three tabs; the text keeps the rest of the line, further tabs
// included. A line with fewer than four fields is skipped. A file that cannot be opened yields an
// empty list.
std::vector<TsvVerse> readTsv(const fs::path& path) {
  std::vector<TsvVerse> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream ss(line);
    TsvVerse v;
    std::string c, n;
    if (!std::getline(ss, v.book, '\t') || !std::getline(ss, c, '\t') ||
        !std::getline(ss, n, '\t') || !std::getline(ss, v.text))
      continue;
    // atoi gives 0 for a field that is not a number, so such verses are kept with chapter or verse
    // 0.
    v.chapter = std::atoi(c.c_str());
    v.verse = std::atoi(n.c_str());
    out.push_back(std::move(v));
  }
  return out;
}

// Books in `order` (names of the verse list), verses sorted by chapter and verse.
BookSource toSource(const std::vector<TsvVerse>& verses, const std::vector<std::string>& order,
                    bool hebrew, const char* title) {
  BookSource s;
  s.title = title;
  s.hebrew = hebrew;
  // The same 238 is passed to utf8ToLatin below, so the stored Latin bytes match the declared
  // character set.
  s.charset = 238;
  std::map<std::string, size_t> index;
  for (const std::string& name : order) {
    // Books take the order of `order`. A Latin book's code is its 1-based position, so the third
    // name gets "3"; a Hebrew book keeps its list name as both name and code.
    index[name] = s.books.size();
    std::string code = std::to_string(s.books.size() + 1);
    s.books.push_back({hebrew ? name : utf8ToLatin(name, 238), hebrew ? name : code, {}});
  }
  for (const TsvVerse& v : verses) {
    auto it = index.find(v.book);
    // Verses of books not named in `order` are dropped.
    if (it == index.end()) continue;
    std::string text = hebrew ? unicodeToGlyphs(v.text).glyphs : utf8ToLatin(v.text, 238);
    // No verse is stored with empty text.
    if (text.empty()) text = "-";
    s.books[it->second].verses.push_back({v.chapter, v.verse, text});
  }
  // A stable sort keeps verses with the same chapter and verse in their list order.
  for (BookSourceBook& b : s.books)
    std::stable_sort(b.verses.begin(), b.verses.end(), [](const auto& x, const auto& y) {
      return std::pair(x.chapter, x.verse) < std::pair(y.chapter, y.verse);
    });
  return s;
}

BookSource hebrewBible() {
  std::vector<std::string> order(std::begin(kOsisOrder), std::end(kOsisOrder));
  return toSource(readTsv(dataDir() / "wlc" / "wlc_verses_plain.tsv"), order, true,
                  "Biblia Hebraica (WLC)");
}

BookSource czechBible() {
  std::vector<TsvVerse> verses = readTsv(dataDir() / "bkr1613" / "czebkr_verses_plain.tsv");
  // Books follow the order in which their names first appear in the list.
  std::vector<std::string> order;
  for (const TsvVerse& v : verses)
    if (std::find(order.begin(), order.end(), v.book) == order.end()) order.push_back(v.book);
  return toSource(verses, order, false, "Bible kralicka 1613");
}

// The patterns of the comparison: words that occur in few verses. The Hebrew one is taken from
// the text itself (Genesis 14:18, the first word) so that its points match the data exactly.
std::string hebrewPattern(const BookSource& wlc) {
  // Genesis is books[0] because kOsisOrder starts with it. A verse without a space yields its
  // whole text, and "x" is returned when 14:18 is absent.
  for (const BookSourceVerse& v : wlc.books[0].verses)
    if (v.chapter == 14 && v.verse == 18) return v.text.substr(0, v.text.find(' '));
  return "x";
}
const char* const kCzechPattern = "Melchisedech";

bool writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // True only if the stream is still good after the write; makeData ignores this result.
  return bool(out);
}

std::string plainLines(const BookSource& s) {
  std::string out;
  for (const BookSourceBook& b : s.books)
    for (const BookSourceVerse& v : b.verses) {
      out += v.text;
      out += '\n';
    }
  return out;
}

int makeData(const fs::path& dir) {
  fs::create_directories(dir);
  const BookSource wlc = hebrewBible();
  const BookSource bkr = czechBible();
  std::string error;
  // Pointers avoid copying the two sources into the pairs. The first book-writer error ends the
  // run with status 1, before any pattern file is written.
  for (const auto& [name, src] : {std::pair{"wlc", &wlc}, std::pair{"bkr", &bkr}}) {
    if (!writeBookFile((dir / (std::string(name) + ".dbk")).string(), *src, &error)) {
      std::fprintf(stderr, "%s: %s\n", name, error.c_str());
      return 1;
    }
    writeAll(dir / (std::string(name) + ".txt"), plainLines(*src));
  }
  const std::string heb = hebrewPattern(wlc);
  writeAll(dir / "wlc.pat", heb);
  // The .pat file holds the glyph bytes as stored, and the .arg file holds the same word converted
  // back to Unicode for typing.
  writeAll(dir / "wlc.arg", glyphsToUnicode(heb));
  writeAll(dir / "bkr.pat", kCzechPattern);
  writeAll(dir / "bkr.arg", kCzechPattern);
  return 0;
}

// ----- benchmarks

struct OpenBible {
  // A scratch folder per process; both Bibles share it.
  fs::path dir;
  BookSlots slots = makeBookSlots();
  std::vector<VersePosition> positions;

  OpenBible(const BookSource& src, const char* name) {
    // The slot gets only the bare file name, so the folder is made the working directory before
    // opening. A failure to write or open aborts the whole run.
    dir = fs::temp_directory_path() / ("selin-book-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string path = (dir / name).string();
    std::string error;
    if (!writeBookFile(path, src, &error)) std::abort();
    fs::current_path(dir);
    slots[0].fileName = name;
    slots[0].enabled = slots[0].visible = true;
    SilentUi ui;
    if (!openBookFile(slots[0], ui)) std::abort();
    // One position per verse in file order, with books numbered from 1.
    for (size_t b = 0; b < src.books.size(); ++b)
      for (const BookSourceVerse& v : src.books[b].verses)
        positions.push_back({0, int(b + 1), v.chapter, v.verse});
  }
  ~OpenBible() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing during static destruction.
    fs::remove_all(dir, ec);
  }
};

// Function-local statics build each Bible on first use, so a run that filters out its benchmarks
// never builds it.
OpenBible& wlcBible() {
  static OpenBible b(hebrewBible(), "wlc.dbk");
  return b;
}
OpenBible& bkrBible() {
  static OpenBible b(czechBible(), "bkr.dbk");
  return b;
}

void BM_LocateEveryVerse(benchmark::State& state) {
  OpenBible& b = wlcBible();
  BookSlot& slot = b.slots[0];
  // The slot's counters accumulate across runs, so a snapshot taken here makes the per-lookup
  // ratios cover only this run.
  BookStreamCounters before = slot.file->counters;
  uint64_t lookups = 0, missing = 0;
  for (auto _ : state) {
    for (const VersePosition& p : b.positions) {
      int64_t off = LocateVerse(slot, p);
      // An offset of 0 is how LocateVerse reports a verse it cannot find.
      missing += off == 0;
      benchmark::DoNotOptimize(off);
    }
    lookups += b.positions.size();
  }
  const BookStreamCounters& after = slot.file->counters;
  state.counters["verses"] = double(b.positions.size());
  state.counters["missing"] = double(missing);
  // With 23,213 positions and 5 iterations, lookups is 116,065, and each ratio divides the scan
  // count by that.
  state.counters["fwd_scans/lookup"] =
      double(after.forwardScans - before.forwardScans) / double(lookups);
  state.counters["back_scans/lookup"] =
      double(after.backwardScans - before.backwardScans) / double(lookups);
  state.counters["refills/lookup"] = double(after.fills - before.fills) / double(lookups);
  state.counters["lookups/s"] = benchmark::Counter(double(lookups), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LocateEveryVerse)->Unit(benchmark::kMillisecond);

void searchBench(benchmark::State& state, OpenBible& b, const std::string& field, bool ignoreVowels,
                 bool whole) {
  BookSearchState search;
  search.ignoreVowels = ignoreVowels;
  search.wholeWords = whole;
  // The range spans the whole file. The same state is reused in every iteration, so "hits" reports
  // the last search.
  wholeFileRange(b.slots[0], search.rangeFrom, search.rangeTo);
  SilentUi ui;
  for (auto _ : state) {
    runBookSearch(search, b.slots, ui, field);
    benchmark::DoNotOptimize(search.hits.data());
  }
  state.counters["hits"] = double(search.hitCount());
  // Verses scanned per second: the Hebrew Bible over 10 iterations counts 232,130 verses.
  state.counters["verses/s"] = benchmark::Counter(
      double(b.positions.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SearchHebrew(benchmark::State& state) {
  OpenBible& b = wlcBible();
  // The word is taken from the data and reversed into visual order, as the search field holds it.
  // The static keeps hebrewBible() from being rebuilt on later runs.
  static const std::string visual = [] {
    std::string p = hebrewPattern(hebrewBible());
    std::reverse(p.begin(), p.end());
    return p;
  }();
  searchBench(state, b, visual, false, false);
}
BENCHMARK(BM_SearchHebrew)->Unit(benchmark::kMillisecond);

void BM_SearchHebrewIgnoringVowels(benchmark::State& state) {
  OpenBible& b = wlcBible();
  // Whole words only, with vowel points ignored, so a word written with different points still
  // matches.
  searchBench(state, b, unicodeToVisualGlyphs("ירושלם").glyphs, true, true);
}
BENCHMARK(BM_SearchHebrewIgnoringVowels)->Unit(benchmark::kMillisecond);

void BM_SearchCzech(benchmark::State& state) {
  searchBench(state, bkrBible(), kCzechPattern, false, false);
}
BENCHMARK(BM_SearchCzech)->Unit(benchmark::kMillisecond);

void BM_SearchCzechWildcard(benchmark::State& state) {
  // The leading * lets the match begin anywhere before the phrase.
  searchBench(state, bkrBible(), utf8ToLatin("*řekl Hospodin", 238), false, false);
}
BENCHMARK(BM_SearchCzechWildcard)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Only exactly "--make-data DIR" makes data; any other arguments go to the benchmark library,
  // and unknown ones end the program with status 1.
  if (argc == 3 && std::strcmp(argv[1], "--make-data") == 0) return makeData(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
