// What the importers share: a failure as its message, naming the file and line; the target
// written through a temporary file; the notes about words cut to their width; the title.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"
#include "resources/messages.h"
#include "tools/import/import.h"
#include "tools/import/tsv.h"

namespace selin {

// The importer's own notice "import.<name>" filled with `args`.
std::string importText(std::string_view name, const std::vector<MessageArg>& args);
// Ends the import with message `id`.
void failWith(ImportReport& r, Msg id, const std::vector<MessageArg>& args);

// A file as messages name it: its bare name.
std::string fileLabel(const std::string& path);

// Reads a whole source file into `text`; ends the import with FileNotAccessible when it cannot.
bool readSource(ImportReport& r, const std::string& path, std::string& text);

// Reports a problem of a TSV line.
void failTsv(ImportReport& r, const std::string& file, const TsvProblem& p);

// Writes `head` then `body` as the target, through a temporary file beside it; says why when
// that fails.
bool writeTarget(ImportReport& r, const std::string& target, std::string_view head,
                 std::string_view body = {});

// Counts a word cut to `width` and names its line among the first ones.
void noteCut(ImportReport& r, const std::string& file, int line, int width);
// Adds the cut words of a later part of the same source, their notes and their count.
void addCutNotes(ImportReport& r, const ImportReport& part);
// After the last word: one more line counting the cut words not named.
void finishCutNotes(ImportReport& r);

// The title in the file's code page, at most 39 bytes.
std::string storedTitle(std::string_view utf8, int codePage);

// The file name without folder and extension (a default title).
std::string fileStem(const std::string& path);

}  // namespace selin
