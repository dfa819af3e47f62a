// selin-cli type KEYS: types each byte into an empty Hebrew field as a key press and prints
// the stored bytes in hex and the text as Unicode in reading order.
#include "cli/cli.h"
#include "text/hebrew.h"
#include "text/unicode.h"

namespace selin::cli {
namespace {

int runType(const std::vector<std::string>& tokens) {
  if (tokens.size() != 1) return usage("selin-cli type KEYS");
  HebrewField field;
  bool rawNext = false;
  for (char ch : tokens[0]) {
    uint8_t b = uint8_t(ch);
    bool shift = b >= 'A' && b <= 'Z';
    bool ctrl = b < 0x20;
    typeIntoHebrewField(field, b, shift, ctrl, rawNext, /*autoFinal=*/true);
  }
  printRow({hex(field.text), visualGlyphsToUnicode(field.text)});
  return kExitOk;
}

}  // namespace
SELIN_CLI_COMMAND("type", "type keys into a Hebrew field and show the stored bytes", runType);
}  // namespace selin::cli
