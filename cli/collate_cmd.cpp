// selin-cli collate A B [--order latin|hebrew|FILE.tab] [--raw]: compares two words as
// dictionary keys are compared and prints -1, 0 or 1.
//
// Latin words are UTF-8 converted to code page 1250; Hebrew words are Unicode in reading order
// (with --raw glyph codes in visual order, as stored) and are compared in reading order.
#include "cli/cli.h"
#include "text/collation.h"
#include "platform/files.h"
#include "platform/limits.h"
#include "text/hebrew.h"

namespace selin::cli {
namespace {

int runCollate(const std::vector<std::string>& tokens) {
  Args a(tokens, {"--raw"});
  if (!a.error().empty() || a.count() != 2 || a.unknownOption({"--raw", "--order"}))
    return usage("selin-cli collate A B [--order latin|hebrew|FILE.tab] [--raw]");
  const bool raw = a.flag("--raw");
  const std::string order = a.option("--order").value_or("latin");
  int result = 0;
  if (order == "hebrew") {
    // Keys are stored in visual order and reversed before they are compared.
    std::string x = reversed(hebrewIn(a[0], raw)), y = reversed(hebrewIn(a[1], raw));
    result = collate(x, y, HebrewOrder);
  } else {
    SortTable table = StandardLatinOrder;
    if (order != "latin") {
      auto loaded = loadSortTableText(order);
      if (!loaded) return fail(Msg::FileNotAccessible, {std::string(baseName(order))});
      table = *loaded;
    }
    result =
        collate(latinIn(a[0], kDefaultCodePage, raw), latinIn(a[1], kDefaultCodePage, raw), table);
  }
  printRow({std::to_string(result)});
  return kExitOk;
}

}  // namespace
SELIN_CLI_COMMAND("collate", "compare two words as dictionary keys (-1, 0, 1)", runCollate);
}  // namespace selin::cli
