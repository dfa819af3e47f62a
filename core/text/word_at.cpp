/*
 * The word under a position: skips blanks outward from it, then grows the word in both directions
 * over characters of the same face that are not separators.
 */
#include "text/word_at.h"

#include <algorithm>

namespace selin {

TextSpan findWordAt(const std::vector<uint32_t>& chars, const std::vector<int>& faces, size_t pos) {
  // Characters past the end of the shorter vector are ignored.
  const long n = long(std::min(chars.size(), faces.size()));
  // Positions outside the text count as blank, so the outward walk stops at both ends.
  auto blank = [&](long i) { return i < 0 || i >= n || chars[size_t(i)] <= 0x20; };
  auto separator = [&](long i) {
    const uint32_t c = chars[size_t(i)];
    if (c <= 0x20) return true;
    switch (c) {
      case '.':
      case ',':
      case ';':
      case '"':
      case '-':
      case ':':
      case '(':
      case ')':
      case '!':
      case '?': return true;
      default: return false;
    }
  };
  long p = long(std::min(pos, size_t(n))), q = p - 1;
  // p and q move apart together; the loop ends when one hits a non-blank or both leave the text.
  while (blank(p) && blank(q) && (p < n || q >= 0)) {
    ++p;
    --q;
  }
  if (blank(p) && blank(q)) return {};
  // When both sides are non-blank, the character at p (under the mouse) wins over the one left of
  // it.
  const long s = blank(p) ? q : p;
  const int face = faces[size_t(s)];
  long lo = s, hi = s;
  // A start that is itself a separator, such as '(', has no same-word neighbours and gives a
  // one-character span.
  for (bool grew = true; grew;) {
    grew = false;
    if (hi + 1 < n && faces[size_t(hi + 1)] == face && !separator(hi + 1)) {
      ++hi;
      grew = true;
    }
    if (lo - 1 >= 0 && faces[size_t(lo - 1)] == face && !separator(lo - 1)) {
      --lo;
      grew = true;
    }
  }
  return {true, size_t(lo), size_t(hi - lo + 1)};
}

}  // namespace selin
