// Dictionary lookups and sorting.
//
//   dict_bench                          run the benchmarks (Google Benchmark flags apply)
//   dict_bench --make FILE.2he N TEXT WORDS
//       writes an unsorted into-Hebrew dictionary of N random records, the same records as
//       text lines "key<TAB>value" (stored bytes) in TEXT, and 1000 of its keys in WORDS;
//       for whole-command comparisons.
//
// Lookups run on a sorted dictionary of 1,000,000 records: lookups per second and records read
// per lookup. The sort is measured twice on the same records: with sort keys (what the program
// does) and with collate as the comparison of a stable sort (the plain way), side by side.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "dictionary/lookup.h"
#include "dictionary/new_file.h"

namespace selin {
namespace {

constexpr int kWidth = 30;
constexpr int kRecordSize = 2 * kWidth + 1;

// Czech-looking words in code page 1250, capitals and accented letters included.
std::string randomWord(std::mt19937& rng) {
  static const char letters[] =
      "aaabcdeeefghiijklmnoopqrssttuuvyz"
      "\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF3\xF8\x9A\x9D\xFA\xF9\xFD\x9E"
      "ABCDEKLMNPRSTVZ\xC8\x8A\x8E-";
  const size_t n = sizeof letters - 1;
  std::string w(3 + rng() % 10, ' ');
  for (char& c : w) c = letters[rng() % n];
  if (w[0] == '-') w[0] = 'a';  // no word looks like a command-line option
  return w;
}

std::string randomHebrew(std::mt19937& rng) {
  std::string w(2 + rng() % 7, ' ');
  for (char& c : w) c = char(rng() % 5 == 0 ? 0xA1 + rng() % 11 : 0x40 + rng() % 27);
  return w;
}

// N random records, each kRecordSize bytes.
std::vector<uint8_t> randomRecords(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> data(n * kRecordSize);
  for (size_t i = 0; i < n; ++i) {
    uint8_t type = rng() % 4 == 0 ? 'n' : 0;
    encodeRecord(data.data() + i * kRecordSize, randomWord(rng), randomHebrew(rng), type, kWidth,
                 kWidth);
  }
  return data;
}

bool writeDictionary(const std::string& name, const std::vector<uint8_t>& data) {
  NewFilePlan plan{kNewIntoHebrew, name, "benchmark", kWidth, 238};
  HeaderBytes h = newDictionaryHeader(plan, StandardLatinOrder, "20240101");
  putHeaderInt(h, dict::kCountOffset, int(data.size() / kRecordSize));
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(h.data(), 1, h.size(), f) == h.size() &&
            std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

int make(const std::string& file, size_t n, const std::string& text, const std::string& words) {
  std::vector<uint8_t> data = randomRecords(n, 20240101);
  if (!writeDictionary(file, data)) return 1;
  FILE* t = std::fopen(text.c_str(), "wb");
  FILE* w = std::fopen(words.c_str(), "wb");
  if (!t || !w) return 1;
  for (size_t i = 0; i < n; ++i) {
    WordRecord r = decodeRecord(data.data() + i * kRecordSize, kWidth, kWidth, int(i));
    std::fprintf(t, "%s\t%s\n", r.key.c_str(), r.value.c_str());
    if (i % (n / 1000 ? n / 1000 : 1) == 0) std::fprintf(w, "%s\n", r.key.c_str());
  }
  std::fclose(t);
  std::fclose(w);
  return 0;
}

// A sorted dictionary of 1,000,000 records in a scratch directory, made once.
struct MillionDictionary {
  std::string dir;
  DictionarySlot slot;
  std::vector<std::string> keys;
  MillionDictionary() {
    char tmpl[] = "/tmp/selin-dict-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::vector<uint8_t> data = randomRecords(1000000, 7);
    sortRecordBlock(data, kRecordSize, kWidth, kIntoHebrew, StandardLatinOrder);
    writeDictionary(dir + "/million.2he", data);
    if (chdir(dir.c_str()) != 0) std::abort();
    SilentUi ui;
    slot.open = 1;
    slot.fileName = "million.2he";
    openDictionarySlot(slot, OpenMode::ReadOnly, ui, "Arial");
    std::mt19937 rng(99);
    for (int i = 0; i < 4096; ++i) keys.push_back(randomWord(rng));
  }
  ~MillionDictionary() {
    slot.file.close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

MillionDictionary& million() {
  static MillionDictionary d;
  return d;
}

void BM_LookupWord(benchmark::State& state) {
  MillionDictionary& d = million();
  SilentUi ui;
  WordList list;
  size_t i = 0;
  d.slot.recordsRead = 0;
  for (auto _ : state) {
    lookupWord(list, d.slot, d.keys[i++ % d.keys.size()], ui);
    benchmark::DoNotOptimize(list.filled);
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
  state.counters["records_read_per_lookup"] =
      double(d.slot.recordsRead) / double(state.iterations());
}
BENCHMARK(BM_LookupWord);

// The binary search alone, without filling the twenty rows.
void BM_FindPlace(benchmark::State& state) {
  MillionDictionary& d = million();
  size_t i = 0;
  d.slot.recordsRead = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(findFirstNotBefore(d.slot, d.keys[i++ % d.keys.size()]));
  state.SetItemsProcessed(int64_t(state.iterations()));
  state.counters["records_read_per_search"] =
      double(d.slot.recordsRead) / double(state.iterations());
}
BENCHMARK(BM_FindPlace);

void BM_SortWithSortKeys(benchmark::State& state) {
  const std::vector<uint8_t> original = randomRecords(size_t(state.range(0)), 3);
  for (auto _ : state) {
    std::vector<uint8_t> data = original;
    sortRecordBlock(data, kRecordSize, kWidth, kIntoHebrew, StandardLatinOrder);
    benchmark::DoNotOptimize(data.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SortWithSortKeys)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_SortWithCollate(benchmark::State& state) {
  const std::vector<uint8_t> original = randomRecords(size_t(state.range(0)), 3);
  const size_t n = original.size() / kRecordSize;
  for (auto _ : state) {
    std::vector<uint32_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = uint32_t(i);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      return compareRecords(original.data() + size_t(a) * kRecordSize,
                            original.data() + size_t(b) * kRecordSize, kWidth, kIntoHebrew,
                            StandardLatinOrder) < 0;
    });
    benchmark::DoNotOptimize(order.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SortWithCollate)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace selin

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], "--make") == 0)
    return selin::make(argv[2], std::strtoul(argv[3], nullptr, 10), argv[4], argv[5]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
