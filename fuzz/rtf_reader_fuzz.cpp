// The RTF reader over arbitrary bytes: no crash, no hang, and never more text out than bytes in.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rtf/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  selin::ParsedRtf doc = selin::parseRtf(in);
  size_t text = 0;
  for (const selin::RtfParagraph& p : doc.paragraphs) {
    for (const selin::RtfRun& r : p.runs) {
      if (r.bytes.empty() || r.size < 1 || r.size > 3276) std::abort();
      text += r.bytes.size();
    }
  }
  if (text > size || doc.fonts.size() > size || doc.colors.size() > size) std::abort();
  return 0;
}
