// selin-cli dict ...: dictionary files (.2he, .he2) from the command line.
//
//   dict new NAME --into|--from [--title T] [--width N] [--tab FILE] [--code-page N]
//   dict info FILE            title, direction, width, count, deleted, codepage, date
//   dict lookup FILE WORD [--type C]
//   dict add FILE KEY VALUE [TYPE]       dict change FILE INDEX KEY VALUE [TYPE]
//   dict delete FILE INDEX    dict sort FILE    dict dedupe FILE    dict opposite FILE
//   dict append FILE OTHER [--larger] [--keep]    dict title FILE TEXT    dict dump FILE
//
// Keys and translations are Unicode (Hebrew in reading order) and UTF-8 Latin text converted
// with the file's code page; with --raw they are the stored bytes. A FILE in another directory
// is worked on there: the command changes into its directory, where its temporary files are
// written. Questions are answered Yes only with --yes; information boxes (the dictionary
// information after dedupe and append) are printed on standard output.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "cli/cli.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/editing.h"
#include "dictionary/lookup.h"
#include "dictionary/maintenance.h"
#include "dictionary/new_file.h"
#include "dictionary/word_list.h"
#include "text/codepage.h"

namespace selin::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "selin-cli dict new NAME --into|--from [--title T] [--width N] [--tab FILE] [--code-page N]\n"
    "       selin-cli dict info|sort|dedupe|opposite|dump FILE\n"
    "       selin-cli dict lookup FILE WORD [--type C]\n"
    "       selin-cli dict add FILE KEY VALUE [TYPE]\n"
    "       selin-cli dict change FILE INDEX KEY VALUE [TYPE]\n"
    "       selin-cli dict delete FILE INDEX\n"
    "       selin-cli dict append FILE OTHER [--larger] [--keep]\n"
    "       selin-cli dict title FILE TEXT\n"
    "  options: --raw (stored bytes), --yes (answer questions with Yes)";

// Information boxes are the command's output; everything else goes where CliUi puts it.
class DictUi : public CliUi {
 public:
  DictUi(bool assumeYes, bool infoToStdout) : CliUi(assumeYes), infoToStdout_(infoToStdout) {}
  Answer show(const Message& m) override {
    if (infoToStdout_ && m.icon == Icon::Information && m.buttons == Buttons::Ok) {
      printMessage(stdout, m.textId, m.text);
      return Answer::Ok;
    }
    return CliUi::show(m);
  }

 private:
  bool infoToStdout_;
};

struct Context {
  bool raw = false;
  DictUi& ui;
  DictionarySlots slots;
  int direction = kIntoHebrew;  // the file sits in the slot of its direction, pair 1
};

// Opens FILE into the slot of its own direction. Returns 0 or the exit code of the failure.
int openFile(Context& c, const std::string& path, OpenMode mode) {
  std::string name = enterFolderOf(path);
  if (name.empty()) return fail(Msg::CannotOpenFile, {path});
  HeaderBytes header{};
  if (std::optional<Msg> id = checkDictionaryFile(name, -1, &header)) return fail(*id, {name});
  const int direction = header[dict::kDirectionOffset];
  if (direction != kIntoHebrew && direction != kFromHebrew) return fail(Msg::WrongFormat, {name});
  c.direction = direction;
  DictionarySlot& s = c.slots.at(direction, 0);
  s.open = 1;
  s.fileName = name;
  return openDictionarySlot(s, mode, c.ui, "Arial") ? 0 : kExitFailure;
}

DictionarySlot& current(Context& c) { return c.slots.at(c.direction, 0); }

// Text of the key or value column of the slot's direction.
bool hebrewColumn(const DictionarySlot& s, bool key) { return (s.direction == kFromHebrew) == key; }
std::string textIn(Context& c, const std::string& arg, bool key) {
  const DictionarySlot& s = current(c);
  return hebrewColumn(s, key) ? hebrewIn(arg, c.raw) : latinIn(arg, s.codePage, c.raw);
}
std::string textOut(Context& c, const std::string& stored, bool key) {
  const DictionarySlot& s = current(c);
  return hebrewColumn(s, key) ? hebrewOut(stored, c.raw) : latinOut(stored, s.codePage, c.raw);
}
uint8_t typeIn(Context& c, const std::string& arg) {
  std::string t = latinIn(arg, current(c).codePage, c.raw);
  return t.empty() ? 0 : uint8_t(t[0]);
}
std::string typeOut(Context& c, uint8_t type) {
  if (type == 0) return {};
  return latinOut(std::string(1, char(type)), current(c).codePage, c.raw);
}

// A typed word is refused rather than changed: text that is not UTF-8, longer than its field, or
// with characters the file's code page cannot hold in its Latin column or type (CharsNotInCodePage
// names them).
int checkWord(Context& c, const WordInput& in, const std::string& key, const std::string& value,
              const std::string& type) {
  const DictionarySlot& s = current(c);
  if (int rc = checkTypedText(key, in.key, s.keyWidth(), c.raw)) return rc;
  if (int rc = checkTypedText(value, in.value, s.valueWidth(), c.raw)) return rc;
  if (c.raw) return 0;
  const std::string latin = (hebrewColumn(s, true) ? value : key) + type;
  return checkCodePageText(c.ui, latin, s.codePage) ? 0 : kExitFailure;
}

int editResult(EditResult r) {
  switch (r) {
    case EditResult::Done: return kExitOk;
    case EditResult::Refused: return usage("no live record with that index in a writable file");
    default: return kExitFailure;
  }
}

int runNew(Context& c, const Args& a) {
  if (a.count() != 2 || a.flag("--into") == a.flag("--from")) return usage(kUsage);
  NewFileFields fields;
  fields.type = a.flag("--from") ? kNewFromHebrew : kNewIntoHebrew;
  fields.name = a[1];
  if (auto cp = a.option("--code-page")) fields.codePageText = *cp;
  if (auto w = a.option("--width")) {
    fields.customWidth = true;
    fields.widthText = *w;
  }
  if (auto t = a.option("--title"))
    fields.title = latinIn(*t, typedCodePage(fields.codePageText), c.raw);
  SortTable order = StandardLatinOrder;
  if (auto tab = a.option("--tab")) {
    auto loaded = loadCustomSortOrder(*tab, c.ui);
    if (!loaded) return kExitFailure;
    order = *loaded;
  }
  auto plan = checkNewFileDialog(fields, {}, c.ui);
  if (!plan) return kExitFailure;
  if (!createDictionaryFile(*plan, order, c.ui)) return kExitFailure;
  printRow({plan->fileName});
  return kExitOk;
}

int runInfo(Context& c) {
  const DictionarySlot& s = current(c);
  printRow({"title", latinOut(s.title, s.codePage, c.raw)});
  printRow({"direction", std::to_string(s.direction)});
  printRow({"width", std::to_string(s.latinWidth)});
  printRow({"count", std::to_string(s.count)});
  printRow({"deleted", std::to_string(s.deleted)});
  printRow({"codepage", std::to_string(s.codePage)});
  printRow({"date", s.date});
  return kExitOk;
}

int runLookup(Context& c, const Args& a) {
  if (a.count() != 3) return usage(kUsage);
  WordList list;
  // As the filter field: its first character when above 0x20, otherwise no filter.
  if (auto t = a.option("--type")) {
    std::string field = latinIn(*t, current(c).codePage, c.raw);
    list.typeFilter = readTypeFilter(field);
  }
  if (!lookupWord(list, current(c), textIn(c, a[2], true), c.ui)) return kExitFailure;
  for (int i = 0; i < list.filled; ++i) {
    const WordListRow& row = list.rows[size_t(i)];
    printRow({textOut(c, row.key, true), textOut(c, row.value, false), typeOut(c, row.type),
              std::to_string(row.index)});
  }
  return kExitOk;
}

int runDump(Context& c) {
  const DictionarySlot& s = current(c);
  for (int i = 0; i < s.count; ++i) {
    auto r = readWordRecord(s, i);
    if (!r) break;
    bool deleted = r->type == dict::kDeletedType;
    printRow({std::to_string(i), textOut(c, r->key, true), textOut(c, r->value, false),
              deleted ? std::string() : typeOut(c, r->type), deleted ? "deleted" : "live"});
  }
  return kExitOk;
}

int runAppend(Context& c, const Args& a, const fs::path& other) {
  // The appended file must lie beside the dictionary: both are named by bare names there.
  std::error_code ec;
  fs::path dir = fs::current_path(ec);
  fs::path name = other.filename();
  if (other.parent_path().lexically_normal() != dir.lexically_normal())
    return fail(Msg::CannotOpenFile, {other.filename().string()});
  AppendChoice choice;
  if (!chooseAppendFile(choice, c.slots, current(c).direction, 0, name.string(), c.ui))
    return kExitFailure;
  return appendDictionary(current(c), choice, a.flag("--larger"), !a.flag("--keep"), c.ui)
             ? kExitOk
             : kExitFailure;
}

int runDict(const std::vector<std::string>& tokens) {
  Args a(tokens, {"--raw", "--yes", "--into", "--from", "--larger", "--keep"});
  if (!a.error().empty()) return usage(a.error());
  if (a.count() < 2) return usage(kUsage);
  if (auto bad = a.unknownOption({"--raw", "--yes", "--into", "--from", "--larger", "--keep",
                                  "--title", "--width", "--tab", "--code-page", "--type"}))
    return usage("unknown option " + *bad);
  // "new" prints the file name it created; its notices stay on standard error.
  DictUi ui(a.flag("--yes"), a[0] != "new");
  Context c{a.flag("--raw"), ui, {}, kIntoHebrew};
  const std::string& sub = a[0];
  if (sub == "new") return runNew(c, a);

  struct Shape {
    const char* name;
    size_t minArgs, maxArgs;
    bool writes;
  };
  static const Shape shapes[] = {
      {"info", 2, 2, false},  {"lookup", 3, 3, false}, {"dump", 2, 2, false},
      {"add", 4, 5, true},    {"change", 5, 6, true},  {"delete", 3, 3, true},
      {"sort", 2, 2, true},   {"dedupe", 2, 2, true},  {"opposite", 2, 2, true},
      {"append", 3, 3, true}, {"title", 3, 3, true},
  };
  const Shape* shape = nullptr;
  for (const Shape& s : shapes)
    if (sub == s.name) shape = &s;
  if (!shape || a.count() < shape->minArgs || a.count() > shape->maxArgs) return usage(kUsage);

  // The appended file's path is taken before changing directory.
  fs::path other;
  if (sub == "append") {
    std::error_code ec;
    other = fs::absolute(a[2], ec).lexically_normal();
  }
  if (int rc = openFile(c, a[1], shape->writes ? OpenMode::ReadWrite : OpenMode::ReadOnly))
    return rc;
  DictionarySlot& s = current(c);
  WordList list;

  if (sub == "info") return runInfo(c);
  if (sub == "lookup") return runLookup(c, a);
  if (sub == "dump") return runDump(c);
  if (sub == "add") {
    WordInput in{textIn(c, a[2], true), textIn(c, a[3], false),
                 a.count() > 4 ? typeIn(c, a[4]) : uint8_t(0)};
    if (int rc = checkWord(c, in, a[2], a[3], a.count() > 4 ? a[4] : std::string())) return rc;
    return editResult(addWord(list, s, in, ui));
  }
  if (sub == "change" || sub == "delete") {
    int index = 0;
    if (!parseInt(a[2], index)) return usage(kUsage);
    if (sub == "delete") return editResult(deleteWord(list, s, index, ui));
    WordInput in{textIn(c, a[3], true), textIn(c, a[4], false),
                 a.count() > 5 ? typeIn(c, a[5]) : uint8_t(0)};
    if (int rc = checkWord(c, in, a[3], a[4], a.count() > 5 ? a[5] : std::string())) return rc;
    return editResult(changeWord(list, s, index, in, ui));
  }
  if (sub == "sort") return sortDictionaryFile(s, ui) ? kExitOk : kExitFailure;
  if (sub == "dedupe") return sortAndRemoveRepeated(s, ui) ? kExitOk : kExitFailure;
  if (sub == "opposite") {
    if (!buildOppositeDictionary(c.slots, c.direction, 0, ui)) return kExitFailure;
    printRow({oppositeFileName(s.fileName, c.direction)});
    return kExitOk;
  }
  if (sub == "append") return runAppend(c, a, other);
  if (sub == "title") {
    return changeDictionaryTitle(s, latinIn(a[2], s.codePage, c.raw), ui) ? kExitOk : kExitFailure;
  }
  return usage(kUsage);
}

}  // namespace
SELIN_CLI_COMMAND("dict", "dictionary files: new, info, lookup, edit, sort, maintenance", runDict);
}  // namespace selin::cli
