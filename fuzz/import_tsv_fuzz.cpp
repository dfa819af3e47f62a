// The TSV side of the importers over arbitrary bytes: verse lines and word lines are parsed
// and converted into stored fields. No crash; a parsed verse has numbers in 1..255; stored
// fields stay within their width and hold no NUL; Latin verse text holds no markup characters.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/import/convert.h"
#include "tools/import/tsv.h"

using namespace selin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte picks the columns and the width, so the fuzzer reaches every branch.
  uint8_t knobs = size ? data[0] : 0;
  WordColumns cols{1 + (knobs & 3), 1 + ((knobs >> 2) & 3), (knobs >> 4) & 3};
  size_t width = 1 + (knobs >> 6) * 10;

  LineReader lines(text);
  std::string_view line;
  int no = 0;
  TextLosses losses;
  while (lines.next(line, no)) {
    VerseLine v;
    if (!parseVerseLine(line, no, v)) {
      if (v.chapter < 1 || v.chapter > kMaxChapterOrVerse || v.verse < 1 ||
          v.verse > kMaxChapterOrVerse)
        std::abort();
      std::string hebrew = hebrewReadingGlyphs(v.text, losses);
      std::string latin = latinVerseText(v.text, 238, losses);
      if (hebrew.find('\0') != std::string::npos || latin.find('\0') != std::string::npos)
        std::abort();
      if (latin.find_first_of("\\{}") != std::string::npos) std::abort();
    }
    WordLine w;
    if (!parseWordLine(line, no, cols, w)) {
      bool cut = false;
      std::string key = hebrewVisualField(w.key, width, cut, losses);
      std::string value = latinField(collapseBlanks(w.value), 238, width, cut, losses);
      std::string lex = latinLexiconText(w.type, 0, losses);
      if (key.size() > width || value.size() > width) std::abort();
      if (lex.find_first_of("#{}") != std::string::npos) std::abort();
    }
  }
  return 0;
}
