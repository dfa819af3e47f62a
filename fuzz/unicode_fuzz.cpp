// Unicode <-> glyph conversion over arbitrary bytes: no crash, and glyphs made from Unicode
// convert back to the same glyphs.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  selin::GlyphConversion g = selin::unicodeToGlyphs(in);
  std::string back = selin::glyphsToUnicode(g.glyphs);
  if (selin::unicodeToGlyphs(back).glyphs != g.glyphs) std::abort();
  selin::glyphsToUnicode(in);
  return 0;
}
