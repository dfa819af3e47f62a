// The settings reader over arbitrary bytes as the text of selin.ini: no crash, reading and
// saving agree on which lines hold settings, and the values read survive being written and read
// again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  selin::AppSettings s;
  selin::readSettings(text, s);

  // Saving must consume exactly the lines that reading takes as settings.
  int readLines = 0, copiedLines = 0;
  size_t pos = 0;
  for (std::string v; selin::readSettingLine(text, pos, v);) ++readLines;
  selin::OutFile sink;
  if (!sink.create("/dev/null")) return 0;
  pos = 0;
  while (selin::copySettingLine(text, pos, sink, "x", true)) ++copiedLines;
  if (readLines != copiedLines) std::abort();

  // What was read is written in a form that reads back the same.
  std::string written;
  for (int i = 0; i < selin::kSettingLineCount; ++i)
    written += selin::formatSettingLine(s, i) + "\n";
  selin::AppSettings again;
  selin::readSettings(written, again);
  if (!(again == s)) std::abort();
  return 0;
}
