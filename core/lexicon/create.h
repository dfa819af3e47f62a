// Creating a new, empty lexicon: the OK checks of the "Nový slovník/lexikon" dialog for the
// lexicon type and the 1024-byte header it writes. The new file is not opened.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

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

// The dialog's fields as typed.
struct NewLexiconForm {
  std::string name;             // file name without extension
  std::string title;            // cut to 39 bytes
  bool customWidth = false;     // "Vlastní (100max)"
  std::string widthText = "30"; // read when customWidth
  std::string codePageText = "238";
  int itemCount = 0;            // 0..10
  std::array<NewLexiconItem, lex::kMaxItems> items = defaultItems();

  static std::array<NewLexiconItem, lex::kMaxItems> defaultItems();
};

enum class NewLexiconResult {
  Created,
  Stay,  // a check failed (its message shown) or the person kept the old file: dialog stays
  Failed // the file could not be written (2045 shown)
};

// OK for a lexicon: 2009 custom width outside 5..100, 2117 code page outside 0..255, 2011 when
// the name held an extension (cut at its first "."), 2013 empty or unusable name, 2019 a name
// one of `namesInUse` holds (compared without regard to case), 2015 overwrite question. Item
// widths above 49 are stored as 49 (a wider field is outside the format). The form's fields are
// written back as the dialog shows them afterwards. `createdName` receives "<name>.lex".
NewLexiconResult createLexiconFromForm(NewLexiconForm& form,
                                       const std::vector<std::string>& namesInUse, Ui& ui,
                                       std::string& createdName);

}  // namespace selin
