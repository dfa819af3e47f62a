// selin-cli book words|lemma|parse: the word tags of a tagged Hebrew Bible (the .dbw file
// beside the book file).
//
//   book words FILE B C V [--lang cs|en]   index, word, lemma, morph, parse (and "qere" for a
//                                          reading the text does not hold)
//   book lemma FILE STRONG [--morph PATTERN] [--from B:C:V] [--to B:C:V] [--count]
//                                          book, chapter, verse, word index; STRONG "-": none
//   book parse MORPH [--lang cs|en]        the parse text
#include "cli/word_cmd.h"

#include <charconv>

#include "book/book_file.h"
#include "cli/cli.h"
#include "text/unicode.h"
#include "words/lemma_search.h"
#include "words/morph.h"
#include "words/word_tags.h"

namespace selin::cli {
namespace {

// Printed by usage() for a bad "book words", "book lemma" or "book parse" command line.
constexpr const char* kUsage =
    "selin-cli book words FILE BOOK CHAPTER VERSE [--lang cs|en]\n"
    "selin-cli book lemma FILE STRONG|- [--morph PATTERN] [--from B:C:V] [--to B:C:V] [--count]\n"
    "selin-cli book parse MORPH [--lang cs|en]";

// --lang defaults to cs. Any value other than cs or en returns false, and the callers then print
// the usage.
bool languageOption(const Args& args, MorphLanguage& language) {
  const std::string lang = args.option("--lang").value_or("cs");
  if (lang != "cs" && lang != "en") return false;
  language = lang == "cs" ? MorphLanguage::Czech : MorphLanguage::English;
  return true;
}

// The tags of FILE; a book without them fails with NoWordTags (or the message of a bad tag file).
std::unique_ptr<WordTags> tagsOf(const std::string& path, CliUi& ui) {
  std::unique_ptr<WordTags> tags = openWordTags(path, ui);
  // openWordTags may already have reported its own error through ui. NoWordTags is added only when
  // nothing was reported, so a failure prints one message.
  if (!tags && !ui.lastError()) fail(Msg::NoWordTags, {path});
  return tags;
}

int runWords(const Args& args) {
  VersePosition pos;
  MorphLanguage language;
  if (args.count() != 5 || !parseInt(args[2], pos.book) || !parseInt(args[3], pos.chapter) ||
      !parseInt(args[4], pos.verse) || !languageOption(args, language))
    return usage(kUsage);
  CliUi ui;
  BookSlot slot;
  slot.enabled = true;
  // A null stream and a stream that did not open both give CannotOpenFile.
  if (auto stream = BookStream::openFile(args[1]); !stream || !stream->isOpen()) {
    return fail(Msg::CannotOpenFile, {args[1]});
  } else if (!loadBookFile(slot, stream, ui)) {
    return kExitFailure;
  }
  std::unique_ptr<WordTags> tags = tagsOf(args[1], ui);
  if (!tags) return kExitFailure;
  const std::optional<size_t> verse = tags->findVerse(pos.book, pos.chapter, pos.verse);
  VerseRecord record;
  record.offset = LocateVerse(slot, pos);
  // The verse must be present both in the tag file and in the book. If either is missing, or the
  // verse cannot be read, the result is VerseNotTagged.
  if (!verse || record.offset == 0 || !readVerse(slot, record))
    return fail(Msg::VerseNotTagged, {pos.book, pos.chapter, pos.verse});
  const std::string_view text = record.text;
  for (size_t i = tags->firstWord(*verse); i < tags->endWord(*verse); ++i) {
    const TagWord w = tags->word(i);
    // A variant word takes its text from the tag file. Other words are cut from the verse text,
    // with the start clamped so an out-of-range start gives an empty string instead of a throw.
    const std::string_view stored =
        w.variant() ? tags->variantText(i)
                    : text.substr(std::min<size_t>(w.start, text.size()), w.length);
    // The index counts from 1 within the verse. With firstWord 100, word 102 prints as 3.
    std::vector<std::string> row{std::to_string(i - tags->firstWord(*verse) + 1),
                                 glyphsToUnicode(stored), std::string(tags->lemma(w)),
                                 std::string(tags->morph(w)), morphText(tags->morph(w), language)};
    if (w.variant()) row.push_back("qere");
    printRow(row);
  }
  return kExitOk;
}

int runLemma(const Args& args) {
  if (args.count() != 3) return usage(kUsage);
  LemmaQuery query;
  query.morphPattern = args.option("--morph").value_or("");
  // "-" searches by morph alone, so a morph pattern is then required.
  if (args[2] == "-") {
    if (query.morphPattern.empty()) return usage("give --morph PATTERN when STRONG is -");
  } else if (!parseStrongNumber(args[2], query.number, query.sense)) {
    return usage("STRONG is a Strong's number such as H430 or H1254a");
  }
  // Without --from or --to, the defaults widen the range to every position the fields can hold.
  VersePosition from{0, 1, 1, 1}, to{0, 255, 255, 255};
  if (auto f = args.option("--from"); f && !parsePosition(*f, from)) return usage(kUsage);
  if (auto t = args.option("--to"); t && !parsePosition(*t, to)) return usage(kUsage);
  CliUi ui;
  std::unique_ptr<WordTags> tags = tagsOf(args[1], ui);
  if (!tags) return kExitFailure;
  const std::vector<WordHit> hits = searchLemma(*tags, query, tagVerseRange(*tags, from, to));
  if (args.flag("--count")) {
    printRow({std::to_string(hits.size())});
    return kExitOk;
  }
  std::string out;
  // All lines are built into one string and written at once. The word index is given 1 added so
  // that it matches the index that book words prints.
  for (const WordHit& h : hits) {
    const VersePosition p = tags->verseAt(h.verse);
    out += std::to_string(p.book) + '\t' + std::to_string(p.chapter) + '\t' +
           std::to_string(p.verse) + '\t' + std::to_string(h.word + 1) + '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kExitOk;
}

}  // namespace

// Lets the book command send these three subcommands here.
bool isWordStudyCommand(std::string_view sub) {
  return sub == "words" || sub == "lemma" || sub == "parse";
}

int runWordStudy(const std::vector<std::string>& tokens) {
  Args args(tokens, {"--count"});
  if (!args.error().empty()) return usage(args.error());
  if (auto unknown = args.unknownOption({"--lang", "--morph", "--from", "--to", "--count"}))
    return usage("unknown option " + *unknown);
  if (args.count() < 2) return usage(kUsage);
  if (args[0] == "words") return runWords(args);
  if (args[0] == "lemma") return runLemma(args);
  // The only subcommand left is parse: MORPH is formatted in the chosen language without opening
  // any file.
  MorphLanguage language;
  if (args.count() != 2 || !languageOption(args, language)) return usage(kUsage);
  printRow({morphText(args[1], language)});
  return kExitOk;
}

}  // namespace selin::cli
