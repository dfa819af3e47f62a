// Lexicon benchmarks on generated lexicons of 8,674 records (the size of Strong's Hebrew
// dictionary) and 500,000 records:
//   - lookup: records read per lookup (counter reads_per_lookup) and lookups per second;
//   - full-text search for a pattern that matches nothing, so every record is read and searched.
// The whole-command comparison with grep is in bench/compare.sh.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "lexicon/lexicon_file.h"
#include "lexicon/search.h"
#include "platform/bytes.h"
#include "text/hebrew.h"

namespace selin {
namespace {

// The i-th key of a sorted lexicon in reading order: three letters from 22 base letters plus a
// counter digit group, so keys grow in collation order with i.
std::string keyFor(int i) {
  static const char kLetters[] = "@ABCDEFGHIKLNPQRTVWXYZ";  // one code per letter group
  std::string k;
  int v = i;
  for (int d = 0; d < 4; ++d) {
    k.insert(k.begin(), kLetters[v % 22]);
    v /= 22;
  }
  k.insert(k.begin(), kLetters[v % 22]);
  return k;
}

std::string makeLexiconFile(int records) {
  const std::string name = "bench-" + std::to_string(records) + ".lex";
  NewLexiconHeader h;
  h.title = "Benchmark";
  h.date = "20240101";
  LexiconHeaderItem a, b;
  a.width = 20;
  a.label = "Tvar";
  b.width = 12;
  b.attribute = 1;
  b.label = "Druh";
  h.items = {a, b};
  std::string bytes = buildLexiconHeader(h);
  LexiconSlot layout;
  layout.keyWidth = h.keyWidth;
  layout.itemCount = 2;
  layout.items[0] = a;
  layout.items[1] = b;
  std::mt19937 rng(7);
  const char* words[] = {"otec", "dům", "slovo", "země",  "nebe",  "voda", "král", "lid",
                         "den",  "noc", "ruka",  "srdce", "cesta", "hora", "řeka", "syn"};
  for (int i = 0; i < records; ++i) {
    LexiconRecord r;
    r.number = i + 1;
    r.key = reversed(keyFor(i));
    r.items[0] = "{" + r.key + "}";
    r.items[1] = "subst.";
    for (int w = 0; w < 20; ++w) {
      r.comment += words[rng() % 16];
      r.comment += w % 7 == 6 ? ", {@AB} " : " ";
    }
    bytes += encodeLexiconRecord(layout, r).value();
  }
  storeLe32(reinterpret_cast<uint8_t*>(bytes.data()) + lex::kRecordCountOffset, uint32_t(records));
  FILE* f = std::fopen(name.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return name;
}

LexiconSlot& slotFor(int records) {
  static std::map<int, LexiconSlot> slots;
  auto it = slots.find(records);
  if (it != slots.end()) return it->second;
  static bool entered = false;
  if (!entered) {
    char tmpl[] = "/tmp/selin-lex-bench-XXXXXX";
    if (mkdtemp(tmpl) && chdir(tmpl) == 0) entered = true;
  }
  LexiconSlot& slot = slots[records];
  slot.open = 1;
  slot.fileName = makeLexiconFile(records);
  SilentUi ui;
  openLexiconSlot(slot, ui, "Arial", OpenMode::ReadOnly);
  return slot;
}

void BM_LexiconLookup(benchmark::State& state) {
  const int records = int(state.range(0));
  LexiconSlot& slot = slotFor(records);
  SilentUi ui;
  LexiconList list;
  std::mt19937 rng(11);
  uint64_t reads = 0, lookups = 0;
  for (auto _ : state) {
    const std::string word = reversed(keyFor(int(rng() % uint32_t(records))));
    slot.recordReads = 0;
    lexiconLookup(slot, list, ui, word, "", {});
    reads += slot.recordReads;
    ++lookups;
    benchmark::DoNotOptimize(list.filled);
  }
  state.counters["reads_per_lookup"] = double(reads) / double(lookups);
  // The 20 records that fill the list are read whatever the size; the rest is the search.
  state.counters["search_reads"] = double(reads) / double(lookups) - 20;
}
BENCHMARK(BM_LexiconLookup)->Arg(8674)->Arg(500000);

void BM_LexiconFullTextNoMatch(benchmark::State& state) {
  const int records = int(state.range(0));
  LexiconSlot& slot = slotFor(records);
  SilentUi ui;
  LexiconList list;
  for (auto _ : state) {
    lexiconLookup(slot, list, ui, "", "qqqzzz", {});
    if (list.filled != 0) state.SkipWithError("the pattern matched");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * slot.fileSize);
  state.counters["records"] = records;
}
BENCHMARK(BM_LexiconFullTextNoMatch)->Arg(8674)->Arg(500000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace selin
