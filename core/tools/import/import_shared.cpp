/*
 * Shared helpers for the importers. They record failures in the report as a message id plus
 * readable text naming the file, read inputs whole, and write targets through replaceFile. They
 * also count every cut field while naming only the first 20 in warnings. Parts converted apart are
 * merged with addCutNotes, and finishCutNotes runs last to add the summary line.
 */
#include "tools/import/import_shared.h"

#include <filesystem>

#include "platform/files.h"
#include "resources/strings.h"
#include "tools/import/convert.h"

namespace selin {
namespace {

// Warnings about cut words name this many lines; the rest are counted in one more line.
constexpr int kNamedCutLines = 20;

}  // namespace

// Texts are looked up under the "import." prefix, so "word_cut" reads "import.word_cut".
std::string importText(std::string_view name, const std::vector<MessageArg>& args) {
  return fillMessage(namedText(std::string("import.") + std::string(name)), args);
}

// Sets ok, errorId and error together; a later failure overwrites an earlier one.
void failWith(ImportReport& r, Msg id, const std::vector<MessageArg>& args) {
  r.ok = false;
  r.errorId = id;
  r.error = fillMessage(stringText(id), args);
}

std::string fileLabel(const std::string& path) { return std::string(baseName(path)); }

bool readSource(ImportReport& r, const std::string& path, std::string& text) {
  if (readWholeFile(path, text)) return true;
  failWith(r, Msg::FileNotAccessible, {fileLabel(path)});
  return false;
}

// Reports a problem of a TSV line.
void failTsv(ImportReport& r, const std::string& file, const TsvProblem& p) {
  // Messages name only the base name; TsvError::None leaves the report untouched.
  std::string f = fileLabel(file);
  switch (p.kind) {
    case TsvError::MissingColumn:
      failWith(r, Msg::ImportMissingColumn, {f, p.line, p.column});
      break;
    case TsvError::BadUtf8: failWith(r, Msg::ImportNotUtf8, {f, p.line}); break;
    case TsvError::VerseNumbers: failWith(r, Msg::ImportNoVerseNumbers, {f, p.line}); break;
    case TsvError::VerseRange: failWith(r, Msg::ImportVerseOutOfRange, {f, p.line}); break;
    case TsvError::EmptyBook: failWith(r, Msg::ImportNoBookName, {f, p.line}); break;
    case TsvError::None: break;
  }
}

// Writes the target through a temporary file beside it; says why when that fails.
bool writeTarget(ImportReport& r, const std::string& target, std::string_view head,
                 std::string_view body) {
  // Any result but Done becomes that result's message, naming the full target path.
  ReplaceResult res =
      replaceFile(target, [&](OutFile& out) { return out.write(head) && out.write(body); });
  if (res == ReplaceResult::Done) return true;
  failWith(r, replaceFailureMessage(res), {target});
  return false;
}

void noteCut(ImportReport& r, const std::string& file, int line, int width) {
  // Every cut is counted, but the 21st and later add no warning.
  ++r.cut;
  if (r.cut <= kNamedCutLines)
    r.warnings.push_back(importText("word_cut", {fileLabel(file), line, width}));
}

void addCutNotes(ImportReport& r, const ImportReport& part) {
  // The limit counts all warnings held, not only cut notes; the part's cut count is added in full.
  for (const std::string& note : part.warnings)
    if (r.warnings.size() < size_t(kNamedCutLines)) r.warnings.push_back(note);
  r.cut += part.cut;
}

void finishCutNotes(ImportReport& r) {
  // With 25 cuts, one line reports the 5 not named.
  if (r.cut > kNamedCutLines)
    r.warnings.push_back(importText("more_cut", {r.cut - kNamedCutLines}));
}

// The title in the file's code page, at most 39 bytes.
std::string storedTitle(std::string_view utf8, int codePage) {
  // Whether the title was cut and what it lost are discarded.
  TextLosses ignored;
  bool cut = false;
  return latinField(collapseBlanks(utf8), codePage, 39, cut, ignored);
}

std::string fileStem(const std::string& path) {
  // stem drops only the last extension: "a.b.2he" gives "a.b".
  return std::filesystem::path(path).stem().string();
}

}  // namespace selin
