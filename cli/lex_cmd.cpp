// selin-cli lex: lexicon files from the command line.
//
//   lex new NAME [--title T] [--width N] [--code-page N] [--item WIDTH:ATTR:LABEL]...
//   lex info FILE
//   lex lookup FILE WORD
//   lex show FILE NUMBER [--editor]
//   lex search FILE PATTERN [--from WORD] [--hebrew] [--ignore-vowels] [--whole] [--count]
//                           [--field all|comment|N]
//   lex add FILE KEY TEXT | lex edit FILE NUMBER TEXT | lex delete FILE NUMBER
//   lex sort FILE | lex dump FILE
//
// Keys and Hebrew patterns are Unicode in reading order; item and comment texts are Latin text
// with Hebrew runs in "{" "}" (Unicode in reading order inside the braces). With --raw every
// text is taken and printed as stored bytes. TEXT is the record editor's text: every item and
// the comment wrapped in "#".
#include <filesystem>

#include "app/settings.h"
#include "cli/cli.h"
#include "lexicon/create.h"
#include "lexicon/edit.h"
#include "lexicon/mixed_text.h"
#include "lexicon/render.h"
#include "lexicon/search.h"
#include "text/codepage.h"
#include "text/unicode.h"

namespace selin::cli {
namespace {

// Printed by usage() whenever a lex command line does not fit. --raw and --yes apply to every
// subcommand because runLex reads them before it dispatches.
constexpr const char* kUsage =
    "selin-cli lex new NAME [--title T] [--width N] [--code-page N] [--item WIDTH:ATTR:LABEL]...\n"
    "selin-cli lex info|sort|dump FILE\n"
    "selin-cli lex lookup FILE WORD\n"
    "selin-cli lex show FILE NUMBER [--editor]\n"
    "selin-cli lex search FILE PATTERN [--from WORD] [--hebrew] [--ignore-vowels] [--whole] "
    "[--field all|comment|N] [--count]\n"
    "selin-cli lex add FILE KEY TEXT | edit FILE NUMBER TEXT | delete FILE NUMBER\n"
    "  --raw: texts as stored bytes; --yes: answer Yes to questions";

// Latin text with Hebrew runs: the Latin parts in the file's code page, the runs in visual
// order inside their braces.
std::string mixedOut(std::string_view bytes, int charset, bool raw) {
  // With --raw the stored bytes pass through untouched. mixedIn does the same with --raw, so text
  // dumped with --raw can be given back with --raw unchanged.
  if (raw) return std::string(bytes);
  // convertMixedText hands the Latin parts to the first lambda and the braced runs to the second,
  // so only the runs are turned from stored glyphs into Unicode.
  return convertMixedText(
      bytes, [&](std::string_view s) { return latinToUtf8(s, charset); },
      [](std::string_view run) { return visualGlyphsToUnicode(run); });
}

// The reverse of mixedOut: UTF-8 Latin parts go into the code page and Unicode runs become stored
// visual glyphs. Only the glyphs of unicodeToVisualGlyphs are kept.
std::string mixedIn(std::string_view arg, int charset, bool raw) {
  if (raw) return std::string(arg);
  return convertMixedText(
      arg, [&](std::string_view s) { return utf8ToLatin(s, charset); },
      [](std::string_view run) { return unicodeToVisualGlyphs(run).glyphs; });
}

// The Latin parts of a mixed argument fit the lexicon's code page; otherwise CharsNotInCodePage
// names the characters that do not.
bool latinPartsFit(std::string_view arg, int charset, CliUi& ui, bool raw) {
  // Raw bytes are stored as given, so there is nothing to check against the code page.
  if (raw) return true;
  // Only the Latin parts are collected. Both lambdas return empty strings and the converted result
  // is thrown away, so the appends are the only effect.
  std::string latin;
  convertMixedText(
      arg,
      [&](std::string_view s) {
        latin += s;
        return std::string();
      },
      [](std::string_view) { return std::string(); });
  return checkCodePageText(ui, latin, charset);
}

// Makes FILE's folder the working directory (files are opened by bare name) and opens it.
bool openLexicon(const std::string& path, LexiconSlot& slot, CliUi& ui, OpenMode mode) {
  // An empty name means the folder could not be entered. The message then names only the file
  // part, so "dicts/greek.lex" is reported as "greek.lex".
  const std::string name = enterFolderOf(path);
  if (name.empty()) {
    fail(Msg::CannotOpenFile, {std::filesystem::path(path).filename().string()});
    return false;
  }
  // The slot gets the bare name, which openLexiconSlot opens relative to the folder just entered.
  slot.open = 1;
  slot.fileName = name;
  // Any check result other than Ok counts as a failure.
  return openLexiconSlot(slot, ui, AppSettings().FontC_name, mode) == LexiconFileCheck::Ok;
}

// The offset of live record `number`, or 0 with an error on standard error.
int64_t recordOffset(LexiconSlot& slot, const std::string& number) {
  // An offset of 0 stands for "not found". A NUMBER that does not parse, such as "12x", gets the
  // same NoSuchRecord message as a number with no live record.
  int n = 0;
  int64_t offset = parseInt(number, n, NumberText::Padded) ? FindLexiconRecordByNumber(slot, n) : 0;
  if (offset == 0) fail(Msg::NoSuchRecord, {number});
  return offset;
}

// Every result other than Done becomes the failure exit code.
int exitOf(LexiconEditResult r) { return r == LexiconEditResult::Done ? kExitOk : kExitFailure; }

// Only the first list.filled rows hold results. Each is printed as record number and key.
void printRows(const LexiconList& list, bool raw) {
  for (int r = 0; r < list.filled; ++r)
    printRow(
        {std::to_string(list.rows[size_t(r)].number), hebrewOut(list.rows[size_t(r)].key, raw)});
}

int runNew(const Args& args, CliUi& ui, bool raw) {
  if (args.count() != 2) return usage(kUsage);
  NewLexiconForm form;
  form.fields.name = args[1];
  if (auto w = args.option("--width")) {
    form.fields.customWidth = true;
    form.fields.widthText = *w;
  }
  if (auto cp = args.option("--code-page")) form.fields.codePageText = *cp;
  // The code page is worked out before the title and item labels are converted, because mixedIn
  // needs it.
  const int codePage = typedCodePage(form.fields.codePageText);
  form.fields.title = mixedIn(args.option("--title").value_or(""), codePage, raw);
  const std::vector<std::string> items = args.options("--item");
  // Extra --item options are refused here, before form.items is indexed.
  if (items.size() > size_t(lex::kMaxItems)) return usage("at most 10 items");
  form.itemCount = int(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& spec = items[i];
    // a is the first colon and b the second; b stays npos when there is no first colon. For
    // "20:1:Meaning": a=1, b=3, width "20", attribute "1", label "Meaning". Further colons stay in
    // the label.
    size_t a = spec.find(':'), b = a == std::string::npos ? a : spec.find(':', a + 1);
    NewLexiconItem& item = form.items[i];
    // A spec with fewer than two colons, a number that does not parse, a negative width or an
    // attribute outside 0..2 is refused before the lexicon is created.
    if (b == std::string::npos || !parseInt(spec.substr(0, a), item.width, NumberText::Padded) ||
        !parseInt(spec.substr(a + 1, b - a - 1), item.attribute, NumberText::Padded) ||
        item.attribute < 0 || item.attribute > 2 || item.width < 0)
      return usage("--item WIDTH:ATTR:LABEL with ATTR 0, 1 or 2");
    item.label = mixedIn(spec.substr(b + 1), codePage, raw);
  }
  std::string created;
  // On any result other than Created nothing is printed. The name of the new file is printed only
  // on success.
  if (createLexiconFromForm(form, {}, ui, created) != NewLexiconResult::Created)
    return kExitFailure;
  printRow({created});
  return kExitOk;
}

int runInfo(LexiconSlot& slot, bool raw) {
  // The header is printed as name/value rows, followed by one "item" row per header item with
  // width, attribute and label.
  printRow({"title", mixedOut(slot.title, slot.codePage, raw)});
  printRow({"keywidth", std::to_string(slot.keyWidth)});
  printRow({"count", std::to_string(slot.recordCount)});
  printRow({"deleted", std::to_string(slot.deletedCount)});
  printRow({"codepage", std::to_string(slot.codePage)});
  for (int i = 0; i < slot.itemCount; ++i) {
    const LexiconHeaderItem& item = slot.items[size_t(i)];
    printRow({"item", std::to_string(item.width), std::to_string(item.attribute),
              mixedOut(item.label, slot.codePage, raw)});
  }
  return kExitOk;
}

int runShow(LexiconSlot& slot, const Args& args) {
  if (args.count() != 3) return usage(kUsage);
  const int64_t offset = recordOffset(slot, args[2]);
  if (offset == 0) return kExitFailure;
  LexiconRecord record;
  record.offset = offset;
  readLexiconRecord(slot, record, ReadDirection::Forward, true);
  // The record is rendered with the Latin face, font heights, lexicon colours and script setting
  // of an AppSettings as constructed here.
  const AppSettings settings;
  const FontWorkingCopy fonts = makeFontWorkingCopy(settings);
  RtfFrameInputs inputs;
  inputs.charset = slot.codePage;
  inputs.latinFace = settings.FontC_name;
  inputs.latinSize = fonts.latinHeight;
  inputs.hebrewSize = fonts.hebrewHeight;
  const LexiconColors colors = {settings.Opt_lxcolors[0], settings.Opt_lxcolors[1],
                                settings.Opt_lxcolors[2]};
  RtfOutput out;
  renderLexiconRecord(
      slot, record, buildRtfFrames(inputs, colors), settings.Opt_script != 0,
      args.flag("--editor") ? LexiconRenderMode::Editor : LexiconRenderMode::Display, out);
  // The RTF document is written as bytes, with no conversion or added newline.
  std::fwrite(out.document().data(), 1, out.document().size(), stdout);
  return kExitOk;
}

int runSearch(LexiconSlot& slot, const Args& args, CliUi& ui, bool raw) {
  if (args.count() != 3) return usage(kUsage);
  LexiconSearchOptions options;
  options.hebrewPattern = args.flag("--hebrew");
  options.ignoreVowels = args.flag("--ignore-vowels");
  options.wholeWords = args.flag("--whole");
  const std::string field = args.option("--field").value_or("all");
  // "all" and "comment" map to special field values. A number picks one item field, counted from 1
  // up to 10.
  if (field == "all") {
    options.field = kSearchAllFields;
  } else if (field == "comment") {
    options.field = kSearchComment;
  } else if (!parseInt(field, options.field, NumberText::Padded) || options.field < 1 ||
             options.field > 10) {
    return usage("--field all, comment or 1..10");
  }
  // With --hebrew the pattern becomes stored Hebrew glyphs; otherwise it is Latin text in the
  // lexicon's code page.
  const std::string pattern =
      options.hebrewPattern ? hebrewIn(args[2], raw) : latinIn(args[2], slot.codePage, raw);
  std::string check;
  // The usage message names {, } and #, the characters that mark Hebrew runs and item limits in
  // record text.
  if (!prepareLexiconPattern(pattern, options, check))
    return usage("a pattern may not hold {, } or #");
  if (args.flag("--count")) {
    // A negative count means the search failed.
    const int64_t hits = CountLexiconHits(slot, pattern, options);
    if (hits < 0) return kExitFailure;
    printRow({std::to_string(hits)});
    return kExitOk;
  }
  LexiconList list;
  // --from sets the key the listing starts at; when it is absent an empty key is passed.
  if (!lexiconLookup(slot, list, ui, hebrewIn(args.option("--from").value_or(""), raw), pattern,
                     options))
    return kExitFailure;
  printRows(list, raw);
  return kExitOk;
}

int runDump(LexiconSlot& slot, bool raw) {
  LexiconRecordSpan span;
  // The scan starts right after the header and prints each span scanLexiconRecord returns, with
  // its status as the second column.
  int64_t from = lex::kHeaderSize;
  while (scanLexiconRecord(slot, from, span)) {
    LexiconRecord r;
    readLexiconRecordSpan(slot, span, r);
    std::vector<std::string> row = {std::to_string(r.number), std::to_string(span.status),
                                    hebrewOut(r.key, raw)};
    for (int i = 0; i < slot.itemCount; ++i)
      row.push_back(mixedOut(r.items[size_t(i)], slot.codePage, raw));
    row.push_back(mixedOut(r.comment, slot.codePage, raw));
    printRow(row);
    // The next scan starts right after this span. A span of length 0 would never move on.
    from = span.offset + span.length;
  }
  return kExitOk;
}

int runLex(const std::vector<std::string>& tokens) {
  // These names are given to Args as flags that take no value. The other options in the list below
  // take one.
  Args args(tokens,
            {"--raw", "--yes", "--editor", "--hebrew", "--ignore-vowels", "--whole", "--count"});
  if (!args.error().empty()) return usage(args.error());
  if (auto u = args.unknownOption({"--raw", "--yes", "--editor", "--hebrew", "--ignore-vowels",
                                   "--whole", "--count", "--title", "--width", "--code-page",
                                   "--item", "--from", "--field"}))
    return usage("unknown option " + *u);
  // Every subcommand needs at least its name and a FILE or NAME.
  if (args.count() < 2) return usage(kUsage);
  const std::string& command = args[0];
  const bool raw = args.flag("--raw");
  CliUi ui(args.flag("--yes"));
  // new is dispatched first: it works on no existing file and has no fixed argument count.
  if (command == "new") return runNew(args, ui, raw);

  // The counts include the subcommand itself. For example, "add FILE KEY TEXT" is 4.
  static const std::map<std::string, size_t> kArity = {{"info", 2},   {"lookup", 3}, {"show", 3},
                                                       {"search", 3}, {"add", 4},    {"edit", 4},
                                                       {"delete", 3}, {"sort", 2},   {"dump", 2}};
  auto arity = kArity.find(command);
  if (arity == kArity.end() || args.count() != arity->second) return usage(kUsage);
  // Only these four commands open the file for writing; the rest open it read-only.
  const bool writes =
      command == "add" || command == "edit" || command == "delete" || command == "sort";
  LexiconSlot slot;
  if (!openLexicon(args[1], slot, ui, writes ? OpenMode::ReadWrite : OpenMode::ReadOnly))
    return kExitFailure;

  if (command == "info") return runInfo(slot, raw);
  if (command == "show") return runShow(slot, args);
  if (command == "search") return runSearch(slot, args, ui, raw);
  if (command == "dump") return runDump(slot, raw);
  if (command == "sort") return exitOf(lexiconSort(slot, ui));
  // A lookup is a listing from WORD with an empty pattern and default options.
  if (command == "lookup") {
    LexiconList list;
    if (!lexiconLookup(slot, list, ui, hebrewIn(args[2], raw), "", {})) return kExitFailure;
    printRows(list, raw);
    return kExitOk;
  }
  if (command == "add") {
    int number = 0;
    const std::string key = hebrewIn(args[2], raw);
    // The key is checked against the file's key width. The text is checked, then its Latin parts
    // against the code page, all before anything is written.
    if (int rc = checkTypedText(args[2], key, slot.keyWidth, raw)) return rc;
    if (int rc = checkTypedText(args[3], {}, -1, raw)) return rc;
    if (!latinPartsFit(args[3], slot.codePage, ui, raw)) return kExitFailure;
    const LexiconEditResult r =
        lexiconAddRecord(slot, ui, key, mixedIn(args[3], slot.codePage, raw), &number);
    // The number of the new record is printed only when the add succeeds.
    if (r == LexiconEditResult::Done) printRow({std::to_string(number)});
    return exitOf(r);
  }
  // edit and delete both find the record by number, then read it for the old key, which both edit
  // calls take.
  const int64_t offset = recordOffset(slot, args[2]);
  if (offset == 0) return kExitFailure;
  LexiconRecord old;
  old.offset = offset;
  readLexiconRecord(slot, old, ReadDirection::Forward, false);
  if (command == "edit") {
    if (int rc = checkTypedText(args[3], {}, -1, raw)) return rc;
    if (!latinPartsFit(args[3], slot.codePage, ui, raw)) return kExitFailure;
    return exitOf(
        lexiconEditRecord(slot, ui, offset, old.key, mixedIn(args[3], slot.codePage, raw)));
  }
  // The arity table leaves delete as the only command still unhandled here.
  return exitOf(lexiconDeleteRecord(slot, ui, offset, old.key));
}

}  // namespace
SELIN_CLI_COMMAND("lex",
                  "lexicon files: new, info, lookup, show, search, add, edit, delete, sort, dump",
                  runLex);
}  // namespace selin::cli
