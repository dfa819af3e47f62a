// The "new dictionary or lexicon" dialog: the checks of its OK button, shared by dictionaries
// and lexicons, and the header of a new empty dictionary.
//
// The dialog's fields are plain strings; the checks write corrected values back into them
// (the title cut to 39 characters, the name cut at its first ".", the code page as read) so
// the dialog shows what will be used. The lexicon side builds its own header from the checked
// plan (NewFilePlan) and writes it the same way.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "text/collation.h"
#include "dictionary/dictionary_file.h"

namespace selin {

// The file types of the dialog's type list.
inline constexpr int kNewIntoHebrew = 0, kNewFromHebrew = 1, kNewLexicon = 2;

struct NewFileFields {
  int type = kNewIntoHebrew;
  std::string name;              // file name without extension
  std::string title;             // stored bytes (the file's code page)
  bool customWidth = false;      // "Vlastní (100max)"
  std::string widthText = "30";  // the custom width field
  std::string codePageText = std::to_string(kDefaultCodePage);
};

// What OK decided: the file to write and the header values.
struct NewFilePlan {
  int type = kNewIntoHebrew;
  std::string fileName;  // with its extension
  std::string title;     // at most 39 characters
  int width = dict::kDefaultWidth;
  int codePage = kDefaultCodePage;
};

// The extension of a type: ".2he", ".he2" or ".lex".
std::string_view newFileExtension(int type);

// OK, steps common to every type, in order: custom width 5..100 (WordWidthOutOfRange), code page
// 0..255 (CodePageOutOfRange), title cut to 39 characters, name cut at its first "."
// (FileNameCorrected) and not empty (FileNameInvalid), at most 63 characters (silently refused),
// not the file of a slot (FileInUse; namesInUse holds the six dictionary and three lexicon slots'
// names), and an existing file only when the person agrees to overwrite it (FileExistsOverwrite).
// Nothing means the dialog stays open.
std::optional<NewFilePlan> checkNewFileDialog(NewFileFields& fields,
                                              std::span<const std::string> namesInUse, Ui& ui);

// The 1024 header bytes of a new empty dictionary with the given order and date.
HeaderBytes newDictionaryHeader(const NewFilePlan& plan, const SortTable& order,
                                std::string_view date);

// Writes a new empty dictionary (type 0 or 1) through a temporary file; CannotOpenTempFile when
// that fails.
bool createDictionaryFile(const NewFilePlan& plan, const SortTable& order, Ui& ui);

// The file dialog of the "Vlastní" sort order: "Tabulky řazení (*.TAB)" with "*.tab".
FileChoice sortTableFileChoice();

// "Vlastní" sort order: reads the chosen sort-table file, or shows FileNotAccessible with its name,
// or WrongFormat when it holds no order.
std::optional<SortTable> loadCustomSortOrder(const std::string& path, Ui& ui);

}  // namespace selin
