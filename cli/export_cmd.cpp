// selin-cli export: RTF export of a dictionary or lexicon, export for the handheld edition,
// and (dispatched to its own file) the word-list export.
//
//   export rtf FILE OUT [--selected NUMBER] [--no-items] [--no-colors] [--hebrew-size N]
//                       [--latin-size N] [--yes]
//   export mdd FILE.he2 OUT --tab FILE.tab [--no-vowels] [--yes]
//   export words ...
//
// OUT without an extension gets ".rtf" or ".mdd" as the dialogs append it. Data files are
// opened by bare name, so the command works in FILE's folder; OUT and the .tab file are taken
// relative to the folder the command was started in. Sizes default to the export dialog's
// initial values for the default font settings. An existing OUT is replaced only with --yes.
// Like the dialog, `export mdd` sorts the dictionary before writing it.
#include <unistd.h>

#include <filesystem>

#include "app/settings.h"
#include "cli/cli.h"
#include "cli/export_words.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/lookup.h"
#include "lexicon/lexicon_file.h"
#include "export/rtf_export.h"
#include "export/handheld.h"

namespace selin::cli {

namespace {

constexpr const char* kUsage =
    "selin-cli export rtf FILE OUT [--selected NUMBER] [--no-items] [--no-colors] "
    "[--hebrew-size N] [--latin-size N] [--yes]\n"
    "       selin-cli export mdd FILE.he2 OUT --tab FILE.tab [--no-vowels] [--yes]\n"
    "       selin-cli export words ...";

// OUT as given, with the extension appended when it has none.
std::string withExtension(const std::string& out, const char* extension) {
  std::filesystem::path p(out);
  return p.has_extension() ? out : out + extension;
}

std::string absolute(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.string();
}

int outcomeExit(ExportOutcome outcome) {
  return outcome == ExportOutcome::Done ? kExitOk : kExitFailure;
}

// Opens a dictionary of either direction (told by header byte 5) into `slot`.
bool openDictionary(const std::string& name, int direction, DictionarySlot& slot, Ui& ui,
                    OpenMode mode) {
  if (std::optional<Msg> id = checkDictionaryFile(name, direction)) {
    fail(*id, {name});
    return false;
  }
  slot.open = 1;
  slot.fileName = name;
  slot.direction = direction;
  return openDictionarySlot(slot, mode, ui, AppSettings{}.FontC_name);
}

int runRtf(const std::vector<std::string>& tokens) {
  Args args(tokens, {"--no-items", "--no-colors", "--yes"});
  if (!args.error().empty()) return usage(args.error());
  if (auto u = args.unknownOption(
          {"--selected", "--no-items", "--no-colors", "--hebrew-size", "--latin-size", "--yes"}))
    return usage("unknown option " + *u);
  if (args.count() != 2) return usage(kUsage);

  const AppSettings defaults;
  RtfExportDialogInit init = initRtfExportDialog(true, defaults.FontH_size, defaults.FontC_size);
  int selected = 0;
  if (!args.intOption("--selected", selected) ||
      !args.intOption("--hebrew-size", init.hebrewPoints) ||
      !args.intOption("--latin-size", init.latinPoints))
    return usage("a number is expected");

  RtfExportRequest request;
  request.fileName = absolute(withExtension(args[1], ".rtf"));
  request.wholeFile = !args.option("--selected");
  request.hebrewPoints = init.hebrewPoints;
  request.latinPoints = init.latinPoints;
  request.latinFace = defaults.FontC_name;
  request.script = defaults.Opt_script != 0;
  for (int i = 0; i < 3; ++i) request.colors[size_t(i)] = defaults.Opt_lxcolors[i];

  CliUi ui(args.flag("--yes"));
  const std::string name = enterFolderOf(args[0]);
  std::optional<FileKind> kind = name.empty() ? std::nullopt : sniffFileKind(name);
  if (!kind) return fail(Msg::CannotOpenFile, {std::string(baseName(args[0]))});

  if (kind->lexicon) {
    LexiconSlot slot;
    slot.open = 1;
    slot.fileName = name;
    if (openLexiconSlot(slot, ui, defaults.FontC_name, OpenMode::ReadOnly) != LexiconFileCheck::Ok)
      return kExitFailure;
    request.charset = slot.codePage;
    request.withItems = !args.flag("--no-items");
    request.inColor = !args.flag("--no-colors");
    std::optional<int64_t> offset;
    if (!request.wholeFile)
      if (int64_t o = FindLexiconRecordByNumber(slot, selected); o != 0) offset = o;
    return outcomeExit(exportLexiconRtf(ui, request, slot, offset, {}));
  }

  // A dictionary export has neither header items nor colours, as the dialog greys them.
  // Any direction byte but "from Hebrew" tries the file as into Hebrew, whose checks refuse it.
  const int direction = kind->direction == kFromHebrew ? kFromHebrew : kIntoHebrew;
  DictionarySlot slot;
  if (!openDictionary(name, direction, slot, ui, OpenMode::ReadOnly)) return kExitFailure;
  request.charset = slot.codePage;
  request.withItems = false;
  request.inColor = false;
  std::optional<int> index;
  if (!request.wholeFile) index = selected;
  return outcomeExit(exportDictionaryRtf(ui, request, slot, index, {}));
}

int runMdd(const std::vector<std::string>& tokens) {
  Args args(tokens, {"--no-vowels", "--yes"});
  if (!args.error().empty()) return usage(args.error());
  if (auto u = args.unknownOption({"--tab", "--no-vowels", "--yes"}))
    return usage("unknown option " + *u);
  auto tab = args.option("--tab");
  if (args.count() != 2 || !tab) return usage(kUsage);

  MddExportRequest request;
  request.fileName = absolute(withExtension(args[1], ".mdd"));
  request.keepVowels = !args.flag("--no-vowels");
  CliUi ui(args.flag("--yes"));

  HandheldCharTable table;
  if (!loadHandheldTable(ui, *tab, table)) return kExitFailure;

  const std::string name = enterFolderOf(args[0]);
  if (name.empty()) return fail(Msg::CannotOpenFile, {std::string(baseName(args[0]))});
  const OpenMode mode =
      ::access(name.c_str(), W_OK) == 0 ? OpenMode::ReadWrite : OpenMode::ReadOnly;
  DictionarySlot slot;
  if (!openDictionary(name, kFromHebrew, slot, ui, mode)) return kExitFailure;
  auto sort = [&] {
    if (slot.mode == OpenMode::ReadWrite) sortDictionaryFile(slot, ui);
  };
  return outcomeExit(exportHandheld(ui, request, table, slot, sort, {}));
}

int runExport(const std::vector<std::string>& tokens) {
  if (tokens.empty()) return usage(kUsage);
  std::vector<std::string> rest(tokens.begin() + 1, tokens.end());
  if (tokens[0] == "rtf") return runRtf(rest);
  if (tokens[0] == "mdd") return runMdd(rest);
  if (tokens[0] == "words") return runExportWords(rest);
  return usage(kUsage);
}

}  // namespace
SELIN_CLI_COMMAND("export", "export to RTF, to the handheld edition (.mdd) or as a word list",
                  runExport);
}  // namespace selin::cli
