// matchWildcard over arbitrary text and pattern (split at the first 0xFF byte): no crash or
// hang, a match never claims bytes beyond the text, a pattern without wildcards matches exactly
// when it is a prefix of the text, and a leading star finds every match inside the text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "book/book_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  size_t cut = all.find('\xFF');
  std::string_view pattern = all.substr(0, cut);
  std::string_view text = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
  text = text.substr(0, text.find('\0'));
  pattern = pattern.substr(0, pattern.find('\0'));
  selin::WildcardMatch m = selin::matchWildcard(text, pattern);
  if (m.matched && m.last >= int(text.size()) && !text.empty()) std::abort();
  if (pattern.find_first_of("*?") == std::string_view::npos && !pattern.empty()) {
    bool prefix = text.substr(0, pattern.size()) == pattern;
    if (m.matched != prefix) std::abort();
    if (m.matched && m.last != int(pattern.size()) - 1) std::abort();
  }
  // A leading star takes any bytes before a match: a match inside the text is one at its start.
  if (!pattern.empty() && pattern[0] == '*' && !m.matched) {
    for (size_t i = 1; i < text.size(); ++i)
      if (selin::matchWildcard(text.substr(i), pattern).matched) std::abort();
  }
  selin::verseMatches(text, pattern, size & 1);
  selin::hebrewMatchSpans(text, pattern, size & 2, size & 1);
  return 0;
}
