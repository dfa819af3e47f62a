// The settings reader over arbitrary bytes as selin.ini: no crash, reading and saving agree on
// which lines hold settings, and the values read survive being written and read again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/settings.h"

namespace {

const std::string& scratchPath() {
  static const std::string path = "/dev/shm/settings_fuzz_" + std::to_string(getpid()) + ".ini";
  return path;
}

bool writeBytes(const std::string& path, const void* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = scratchPath();
  if (!writeBytes(path, data, size)) return 0;

  selin::SilentUi ui;
  selin::AppSettings s;
  selin::SettingsPaths paths{path};
  if (selin::LoadSettings(paths, s, ui) != selin::LoadResult::Read) std::abort();

  // Saving must consume exactly the lines that reading takes as settings.
  int readLines = 0, copiedLines = 0;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    for (std::string v; selin::ReadSettingLine(f, v);) ++readLines;
    std::fclose(f);
  }
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    selin::OutFile sink;
    if (sink.create("/dev/null"))
      while (selin::CopySettingLine(f, sink, "x", true)) ++copiedLines;
    std::fclose(f);
  }
  if (readLines != copiedLines) std::abort();

  // What was read is written in a form that reads back the same.
  std::string text;
  for (int i = 0; i < selin::kSettingLineCount; ++i) text += selin::formatSettingLine(s, i) + "\n";
  if (!writeBytes(path, text.data(), text.size())) return 0;
  selin::AppSettings again;
  if (selin::LoadSettings(paths, again, ui) != selin::LoadResult::Read || !(again == s))
    std::abort();
  std::remove(path.c_str());
  return 0;
}
