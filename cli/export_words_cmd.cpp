// selin-cli export words FILE.2he|FILE.he2: the records of a dictionary as UTF-8 TSV on
// standard output, one "key<TAB>value<TAB>type" line per live record in file order (Hebrew in
// reading order, Latin text from the file's code page). `import words ... --key-column 1
// --value-column 2 --type-column 3` reads it back.
#include <cstdio>

#include "cli/cli.h"
#include "cli/export_words.h"
#include "tools/import/import.h"

namespace selin::cli {

int runExportWords(const std::vector<std::string>& tokens) {
  Args args(tokens, {});
  if (!args.error().empty() || args.count() != 1 || args.unknownOption({}))
    return usage("selin-cli export words FILE.2he|FILE.he2");
  std::string tsv;
  ImportReport r;
  if (!exportWords(args[0], tsv, r)) {
    printMessage(stderr, r.errorId.value_or(Msg{}), r.error);
    return kExitFailure;
  }
  std::fwrite(tsv.data(), 1, tsv.size(), stdout);
  return kExitOk;
}

}  // namespace selin::cli
