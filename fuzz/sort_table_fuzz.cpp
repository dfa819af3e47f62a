// Sort-table text over arbitrary bytes: parsing never crashes or loops, the tie flags survive
// packing into header bytes, and sort keys agree with collate under the parsed table.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/collation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace selin;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t rest = 0;
  SortTable table = parseSortTableText(text, &rest);
  if (rest > size || table.size() > kSortEntryCount) abort();
  auto packed = packTieFlags(table);
  SortTable back = sortTableFromHeader(packed.data(), table.entries.data());
  if (!(back == table)) abort();

  // The text compared with its own halves under the table it defines.
  CompiledSortTable compiled = compileSortTable(table);
  std::string_view a = text.substr(0, size / 2), b = text.substr(size / 2);
  int expected = collate(a, b, table);
  int got = sortKey(a, compiled).compare(sortKey(b, compiled));
  if (((got > 0) - (got < 0)) != expected) abort();
  if (collate(a, a, table) != 0 || collate(b, a, table) != -expected) abort();
  return 0;
}
