// selin-cli book: reading and searching book files (.dbk) from the command line.
//
//   book info FILE
//   book verses FILE BOOK CHAPTER VERSE [--count N]
//   book count FILE BOOK CHAPTER
//   book search FILE PATTERN [--from B:C:V] [--to B:C:V] [--ignore-vowels] [--whole] [--count]
//   book value TEXT
//
// Verse text of a Hebrew book is printed as Unicode in reading order and a Hebrew PATTERN is
// typed the same way (wildcards * and ? as they are); Latin text is converted between the
// file's character set and UTF-8. With --raw texts are printed and taken as stored bytes (a
// Hebrew pattern then in visual order, as the search dialog's field holds it).
#include <charconv>
#include <filesystem>

#include "book/book_file.h"
#include "book/book_search.h"
#include "book/book_window.h"
#include "cli/cli.h"
#include "cli/word_cmd.h"
#include "text/unicode.h"

namespace selin::cli {
namespace {

constexpr const char* kUsage =
    "selin-cli book info FILE\n"
    "selin-cli book verses FILE BOOK CHAPTER VERSE [--count N]\n"
    "selin-cli book count FILE BOOK CHAPTER\n"
    "selin-cli book search FILE PATTERN [--from B:C:V] [--to B:C:V] [--ignore-vowels] [--whole]"
    " [--count]\n"
    "selin-cli book value TEXT\n"
    "selin-cli book words|lemma|parse ...  (word tags of a tagged Hebrew Bible)\n"
    "  --raw: texts as stored bytes";

// Opens FILE into a switched-on slot: the book is looked up by name in its folder, which
// becomes the working directory.
bool openBook(const std::string& path, BookSlot& slot, CliUi& ui) {
  const std::string name = enterFolderOf(path);
  if (name.empty()) {
    fail(Msg::CannotOpenFile, {std::filesystem::path(path).filename().string()});
    return false;
  }
  slot = BookSlot{};
  slot.fileName = name;
  slot.enabled = slot.visible = true;
  slot.position = {0, 1, 1, 1};
  return openBookFile(slot, ui);
}

std::string textOut(const BookSlot& slot, std::string_view bytes, bool raw) {
  if (raw) return std::string(bytes);
  return slot.hebrew ? glyphsToUnicode(bytes) : latinOut(bytes, slot.charset, false);
}

int runInfo(const BookSlot& slot, bool raw) {
  printRow({"title", latinOut(slot.title, slot.charset, raw)});
  printRow({"hebrew", slot.hebrew ? "1" : "0"});
  printRow({"charset", std::to_string(slot.charset)});
  printRow({"books", std::to_string(slot.bookCount)});
  for (size_t i = 0; i < slot.books.size(); ++i) {
    const BookEntry& e = slot.books[i];
    printRow(std::vector<std::string>{std::to_string(i + 1), latinOut(e.name, slot.charset, raw),
                                      latinOut(e.syncCode, slot.charset, raw),
                                      std::to_string(e.chapters)});
  }
  return kExitOk;
}

void printVerse(const BookSlot& slot, const VerseRecord& r, bool raw) {
  printRow(std::vector<std::string>{std::to_string(r.position.book),
                                    std::to_string(r.position.chapter),
                                    std::to_string(r.position.verse), textOut(slot, r.text, raw)});
}

int runVerses(const BookSlot& slot, const Args& args, bool raw) {
  VersePosition pos{0, 0, 0, 0};
  int count = 1;
  if (args.count() != 5 || !parseInt(args[2], pos.book) || !parseInt(args[3], pos.chapter) ||
      !parseInt(args[4], pos.verse) || !args.intOption("--count", count) || count < 1)
    return usage(kUsage);
  int64_t offset = LocateVerse(slot, pos);
  if (offset == 0)
    return fail(Msg::NoSuchVerse,
                {(long long)pos.book, (long long)pos.chapter, (long long)pos.verse, slot.fileName});
  VersePosition at = pos;
  VerseRecord record;
  for (int i = 0; i < count; ++i) {
    if (i > 0) offset = StepVerse(slot, at, offset, 1);
    record.offset = offset;
    if (!readVerse(slot, record)) break;
    printVerse(slot, record, raw);
  }
  return kExitOk;
}

int runCount(const BookSlot& slot, const Args& args) {
  VersePosition pos{0, 0, 0, 1};
  if (args.count() != 4 || !parseInt(args[2], pos.book) || !parseInt(args[3], pos.chapter))
    return usage(kUsage);
  printRow({std::to_string(countVerses(slot, pos))});
  return kExitOk;
}

int runSearch(BookSlots& slots, const Args& args, CliUi& ui, bool raw) {
  const BookSlot& slot = slots[0];
  if (args.count() != 3) return usage(kUsage);
  BookSearchState state;
  state.bookToSearch = 0;
  state.ignoreVowels = args.flag("--ignore-vowels");
  state.wholeWords = args.flag("--whole");
  wholeFileRange(slot, state.rangeFrom, state.rangeTo);
  if (auto from = args.option("--from"); from && !parsePosition(*from, state.rangeFrom))
    return usage(kUsage);
  if (auto to = args.option("--to"); to && !parsePosition(*to, state.rangeTo)) return usage(kUsage);
  const std::string field =
      slot.hebrew ? hebrewIn(args[2], raw) : latinIn(args[2], slot.charset, raw);
  switch (runBookSearch(state, slots, ui, field)) {
    case SearchOutcome::EmptyPattern: return usage("the pattern is empty");
    case SearchOutcome::BadRange:
    case SearchOutcome::NoMemory: return kExitFailure;
    case SearchOutcome::NoHits:
    case SearchOutcome::Hits: break;
  }
  // --count: only the number of hit verses.
  if (args.flag("--count")) {
    printRow({std::to_string(state.hits.size())});
    return kExitOk;
  }
  std::string out;
  VerseRecord record;
  for (int64_t hit : state.hits) {
    record.offset = hit;
    if (!readVerse(slot, record)) break;
    out += std::to_string(record.position.book) + '\t' + std::to_string(record.position.chapter) +
           '\t' + std::to_string(record.position.verse) + '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kExitOk;
}

int runBook(const std::vector<std::string>& tokens) {
  if (!tokens.empty() && isWordStudyCommand(tokens[0])) return runWordStudy(tokens);
  // --count takes a number with verses and is a flag with search.
  const bool search = !tokens.empty() && tokens[0] == "search";
  Args args(tokens, search ? std::initializer_list<std::string_view>{"--raw", "--ignore-vowels",
                                                                     "--whole", "--count"}
                           : std::initializer_list<std::string_view>{"--raw", "--ignore-vowels",
                                                                     "--whole"});
  if (!args.error().empty()) return usage(args.error());
  if (args.count() < 2) return usage(kUsage);
  if (auto unknown =
          args.unknownOption({"--raw", "--ignore-vowels", "--whole", "--count", "--from", "--to"}))
    return usage("unknown option " + *unknown);
  const bool raw = args.flag("--raw");
  const std::string& sub = args[0];
  if (sub == "value") {
    if (args.count() != 2) return usage(kUsage);
    std::string text = raw ? args[1] : unicodeToGlyphs(args[1]).glyphs;
    std::array<int, 3> v = NumericValue(text, 0, text.size());
    printRow(
        std::vector<std::string>{std::to_string(v[0]), std::to_string(v[1]), std::to_string(v[2])});
    return kExitOk;
  }
  if (sub != "info" && sub != "verses" && sub != "count" && sub != "search") return usage(kUsage);
  CliUi ui;
  BookSlots slots = makeBookSlots();
  if (!openBook(args[1], slots[0], ui)) return kExitFailure;
  if (sub == "info") return runInfo(slots[0], raw);
  if (sub == "verses") return runVerses(slots[0], args, raw);
  if (sub == "count") return runCount(slots[0], args);
  return runSearch(slots, args, ui, raw);
}

}  // namespace
SELIN_CLI_COMMAND("book", "book files: info, verses, count, search, value", runBook);
}  // namespace selin::cli
