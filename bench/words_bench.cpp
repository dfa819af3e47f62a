// Word tags of the whole Westminster Leningrad Codex (306,785 words), imported from the OSIS
// files of ../shared/data into a temporary folder once:
//   LoadTags        reading the tag file, checking it against the book file (size and CRC-32
//                   of the whole book) and parsing the lemma strings: what a book window adds
//                   when it first needs the tags
//   Lemma_Frequent  every word of H430 (2,600 words)
//   Lemma_Rare      every word of H2148 (43 words)
//   Lemma_WithForm  H1254 in the qal ("HVq*")
//   FormAlone       every third person masculine singular ("*3ms") in any morpheme
//   Occurrences     the counts of every Strong's number
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tools/import/import.h"
#include "words/lemma_search.h"
#include "words/word_tags.h"
#include "bench_data.h"

namespace {

using namespace selin;
namespace fs = std::filesystem;

using selin::bench::dataDir;

// The imported codex, made once per run.
const std::string& bookPath() {
  static const std::string path = [] {
    const fs::path dir =
        fs::temp_directory_path() / ("selin-words-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("selin-words-bench-" + std::to_string(getpid())),
                     ec);
    });
    BibleImportOptions o;
    o.hebrew = true;
    const std::string book = (dir / "wlc.dbk").string();
    const fs::path osis = dataDir() / "wlc" / "osis";
    if (!importBible(osis.string(), book, o).ok) {
      std::fprintf(stderr, "cannot import %s (set SELIN_SHARED_DATA)\n", osis.c_str());
      std::exit(1);
    }
    return book;
  }();
  return path;
}

const WordTags& tags() {
  static std::unique_ptr<WordTags> t = [] {
    std::unique_ptr<WordTags> loaded;
    if (WordTags::Load(bookPath(), loaded) != TagLoadResult::Ok) std::abort();
    return loaded;
  }();
  return *t;
}

void LoadTags(benchmark::State& state) {
  bookPath();
  for (auto _ : state) {
    std::unique_ptr<WordTags> t;
    benchmark::DoNotOptimize(WordTags::Load(bookPath(), t));
  }
  state.counters["tag_file_bytes"] = double(fs::file_size(wordTagPathFor(bookPath())));
}
BENCHMARK(LoadTags)->Unit(benchmark::kMillisecond);

void search(benchmark::State& state, const char* strong, const char* morph) {
  LemmaQuery q;
  if (*strong) parseStrongNumber(strong, q.number, q.sense);
  q.morphPattern = morph;
  const WordTags& t = tags();
  size_t hits = 0;
  for (auto _ : state) {
    hits = searchLemma(t, q, {0, t.verseCount()}).size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = double(hits);
  state.counters["words"] = double(t.wordCount());
}
BENCHMARK_CAPTURE(search, Lemma_Frequent, "H430", "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, Lemma_Rare, "H2148", "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, Lemma_WithForm, "H1254", "HVq*")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search, FormAlone, "", "*3ms")->Unit(benchmark::kMicrosecond);

void Occurrences(benchmark::State& state) {
  const WordTags& t = tags();
  for (auto _ : state) {
    OccurrenceTable counts(t);
    benchmark::DoNotOptimize(counts.of(430));
  }
}
BENCHMARK(Occurrences)->Unit(benchmark::kMillisecond);

}  // namespace
