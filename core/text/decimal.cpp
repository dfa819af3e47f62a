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
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), kDecimalSaturation);
  if (i == digits) return std::nullopt;
  pos = i;
  return negative ? -value : value;
}

}  // namespace selin
