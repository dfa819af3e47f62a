// The XML side of the importers over arbitrary bytes: the same input is read as an OSIS book
// and as Strong's dictionary. No crash or hang; problems carry a line within the input.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lexicon/lexicon_file.h"
#include "tools/import/osis.h"
#include "tools/import/strongs.h"

using namespace selin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  const int lines = 1 + int(std::count(xml.begin(), xml.end(), '\n'));
  std::vector<OsisVerse> verses;
  OsisProblem p = parseOsis(xml, verses);
  if (p && (p.line < 1 || p.line > lines)) std::abort();
  for (const OsisVerse& v : verses)
    if (v.line < 1 || v.line > lines) std::abort();
  std::vector<StrongsEntry> entries;
  StrongsProblem s = parseStrongs(xml, entries);
  if (s && (s.line < 1 || s.line > lines)) std::abort();
  for (const StrongsEntry& e : entries)
    if (!lexiconNumberFits(e.number)) std::abort();
  return 0;
}
