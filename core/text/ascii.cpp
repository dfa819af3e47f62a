/*
 * Folds only A-Z to a-z and leaves bytes from 0x80 up unchanged, so text in any 8-bit code page
 * compares by ASCII case alone.
 */
#include "text/ascii.h"

namespace selin {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool hasVisibleByte(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > 0x20) return true;
  return false;
}

}  // namespace selin
