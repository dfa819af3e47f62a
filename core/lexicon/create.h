// Creating a new, empty lexicon: the OK checks of the "Nový slovník/lexikon" dialog for the
// lexicon type and the 1024-byte header it writes. The new file is not opened.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/new_file.h"
#include "lexicon/lexicon_file.h"
#include "platform/ui.h"

namespace selin {

// Attribute list positions of the dialog and the codes they store.
inline constexpr int kAttributeChoices = 3;  // 0 paragraph break, 1 five spaces, 2 system data
uint8_t lexiconAttributeCode(int listPosition);

struct NewLexiconItem {
  int width = 10;
  int attribute = 0;  // list position 0, 1 or 2
  std::string label;  // at most 19 bytes are kept
};

// The dialog's fields as typed: the fields every type shares, and the header items.
struct NewLexiconForm {
  NewFileFields fields{kNewLexicon, {}, {}, false, "30", std::to_string(kDefaultCodePage)};
  int itemCount = 0;  // 0..10
  std::array<NewLexiconItem, lex::kMaxItems> items = defaultItems();

  static std::array<NewLexiconItem, lex::kMaxItems> defaultItems();
};

enum class NewLexiconResult {
  Created,
  Stay,   // a check failed (its message shown) or the person kept the old file: dialog stays
  Failed  // the file could not be written (CannotOpenTempFile shown)
};

// OK for a lexicon: the checks every type shares (checkNewFileDialog: WordWidthOutOfRange,
// CodePageOutOfRange, FileNameCorrected, FileNameInvalid, FileInUse, FileExistsOverwrite), then the
// header is written through a temporary file (CannotOpenTempFile when that fails). Item widths
// above 49 are stored as 49: a wider field is outside the format and no reader could open the
// file. `createdName` receives "<name>.lex".
NewLexiconResult createLexiconFromForm(NewLexiconForm& form,
                                       const std::vector<std::string>& namesInUse, Ui& ui,
                                       std::string& createdName);

}  // namespace selin
