// selin-cli import words|bible|strongs: builds the program's files from standard formats.
//
//   import words TSV OUT.2he|OUT.he2 --key-column N --value-column M [--type-column K]
//                [--title T] [--width W] [--code-page C]
//   import bible TSV|OSIS-DIR OUT.dbk --title T [--hebrew] [--names cs|en|FILE] [--code-page C]
//   import strongs HebrewStrong.xml OUT.lex [--title T] [--code-page C]
//
// On success the counts of the import are printed as "name<TAB>number" lines (records, books,
// duplicates, skipped, cut, dropped_marks, folded_chars, unknown_chars, replaced_chars; for a
// Bible whose words carry lemma and morph also tag_file, tagged_words, untagged_words and
// respanned_words); notices about cut words go to standard error. A failure prints its
// message, naming the file and line, and leaves the target as it was.
#include <cstdio>

#include "cli/cli.h"
#include "tools/import/import.h"

namespace selin::cli {
namespace {

constexpr const char* kUsage =
    "selin-cli import words TSV OUT.2he|OUT.he2 --key-column N --value-column M "
    "[--type-column K] [--title T] [--width W] [--code-page C]\n"
    "       selin-cli import bible TSV|OSIS-DIR OUT.dbk --title T [--hebrew] "
    "[--names cs|en|FILE] [--code-page C]\n"
    "       selin-cli import strongs HebrewStrong.xml OUT.lex [--title T] [--code-page C]";

int finish(const ImportReport& r, bool withBooks) {
  for (const std::string& w : r.warnings) std::fprintf(stderr, "%s\n", w.c_str());
  if (!r.ok) {
    printMessage(stderr, r.errorId.value_or(Msg{}), r.error);
    return kExitFailure;
  }
  printRow({"records", std::to_string(r.records)});
  if (withBooks) printRow({"books", std::to_string(r.books)});
  printRow({"duplicates", std::to_string(r.duplicates)});
  printRow({"skipped", std::to_string(r.skipped)});
  printRow({"cut", std::to_string(r.cut)});
  printRow({"dropped_marks", std::to_string(r.losses.droppedMarks)});
  printRow({"folded_chars", std::to_string(r.losses.foldedChars)});
  printRow({"unknown_chars", std::to_string(r.losses.unknownChars)});
  printRow({"replaced_chars", std::to_string(r.losses.replacedChars)});
  if (!r.tagFile.empty()) {
    printRow({"tag_file", r.tagFile});
    printRow({"tagged_words", std::to_string(r.tagWords)});
    printRow({"untagged_words", std::to_string(r.untaggedWords)});
    printRow({"respanned_words", std::to_string(r.respannedWords)});
  }
  return kExitOk;
}

// Reads --code-page into `codePage`; CodePageOutOfRange when it is outside 0..255.
bool codePageOption(const Args& args, int& codePage, int& exitCode) {
  if (!args.intOption("--code-page", codePage)) {
    exitCode = usage(kUsage);
    return false;
  }
  if (codePage < 0 || codePage > 255) {
    exitCode = fail(Msg::CodePageOutOfRange);
    return false;
  }
  return true;
}

int importWordsCommand(const Args& args) {
  if (args.count() != 3 || args.unknownOption({"--key-column", "--value-column", "--type-column",
                                               "--title", "--width", "--code-page"}))
    return usage(kUsage);
  WordImportOptions o;
  o.direction = dictionaryDirectionOf(args[2]);
  if (o.direction < 0) return usage("the target of import words ends in .2he or .he2");
  if (!args.option("--key-column") || !args.option("--value-column")) return usage(kUsage);
  if (!args.intOption("--key-column", o.columns.key) ||
      !args.intOption("--value-column", o.columns.value) ||
      !args.intOption("--type-column", o.columns.type) || !args.intOption("--width", o.width))
    return usage(kUsage);
  if (o.columns.key < 1 || o.columns.value < 1 || o.columns.type < 0)
    return usage("columns are counted from 1");
  if (o.width < 5 || o.width > 100) return fail(Msg::WordWidthOutOfRange);
  int exitCode = 0;
  if (!codePageOption(args, o.codePage, exitCode)) return exitCode;
  o.title = args.option("--title").value_or("");
  return finish(importWords(args[1], args[2], o), false);
}

int importBibleCommand(const Args& args) {
  if (args.count() != 3 || args.unknownOption({"--title", "--hebrew", "--names", "--code-page"}))
    return usage(kUsage);
  BibleImportOptions o;
  o.hebrew = args.flag("--hebrew");
  o.title = args.option("--title").value_or("");
  int exitCode = 0;
  if (!codePageOption(args, o.codePage, exitCode)) return exitCode;
  if (auto names = args.option("--names")) {
    if (auto set = bookNameSet(*names))
      o.nameSet = *set;
    else
      o.namesFile = *names;
  }
  return finish(importBible(args[1], args[2], o), true);
}

int importStrongsCommand(const Args& args) {
  if (args.count() != 3 || args.unknownOption({"--title", "--code-page"})) return usage(kUsage);
  StrongsImportOptions o;
  if (auto t = args.option("--title")) o.title = *t;
  int exitCode = 0;
  if (!codePageOption(args, o.codePage, exitCode)) return exitCode;
  return finish(importStrongs(args[1], args[2], o), false);
}

int runImport(const std::vector<std::string>& tokens) {
  Args args(tokens, {"--hebrew"});
  if (!args.error().empty() || args.count() < 1) return usage(kUsage);
  if (args[0] == "words") return importWordsCommand(args);
  if (args[0] == "bible") return importBibleCommand(args);
  if (args[0] == "strongs") return importStrongsCommand(args);
  return usage(kUsage);
}

}  // namespace
SELIN_CLI_COMMAND("import", "build dictionaries, books and lexicons from TSV and XML", runImport);
}  // namespace selin::cli
