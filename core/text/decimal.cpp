/*
 * Reads signed decimal numbers from text, saturating instead of overflowing, and comma-separated
 * lists of them, with every field read by scanDecimal.
 */
#include "text/decimal.h"

#include <algorithm>

namespace selin {

std::optional<long long> scanDecimal(std::string_view text, size_t& pos) {
  size_t i = pos;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t digits = i;
  long long value = 0;
  // Clamping at every step keeps value * 10 within long long.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), kDecimalSaturation);
  if (i == digits) return std::nullopt;
  pos = i;
  return negative ? -value : value;
}

bool scanDecimalList(std::string_view line, std::span<long long> out) {
  size_t i = 0;
  for (size_t f = 0; f < out.size(); ++f) {
    if (f > 0) {
      // White space may follow a comma but not precede it, so "1, 2" reads and "1 ,2" fails.
      if (i >= line.size() || line[i] != ',') return false;
      ++i;
    }
    std::optional<long long> v = scanDecimal(line, i);
    if (!v) return false;
    out[f] = *v;
  }
  return true;
}

}  // namespace selin
