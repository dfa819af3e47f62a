// The options dialog's working copy of the settings, its checks and value transformations, and
// the choice of the character set the Latin font is shown in.
//
// The dialog fills an OptionsWorkingCopy from the settings when it opens, edits only the copy
// while it is open and hands it to applyOptions on OK; Storno simply drops the copy. Everything
// the dialog decides about a value (which Hebrew sizes are accepted, what the font chooser's
// result becomes, which colour follows which) happens here, so the GUI only moves values
// between its controls and these functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings.h"
#include "platform/limits.h"
#include "platform/ui.h"

namespace selin {

// Hebrew font sizes the size field accepts, and Latin sizes the font chooser offers.
inline constexpr int kMinHebrewSize = 5;
inline constexpr int kMaxHebrewSize = 42;
inline constexpr int kMinLatinSize = 5;
inline constexpr int kMaxLatinSize = 38;
// A Latin size outside 5..38 from the font chooser becomes this size.
inline constexpr int kFallbackLatinSize = 16;

// Indices of the colours the dialog edits.
enum class LexiconColour { Comment = 0, Hebrew = 1, Header = 2 };
enum class BookColour { Text = 0, Index = 2, SearchResults = 3 };

struct OptionsWorkingCopy {
  int32_t Opt_refresh = 0;
  int32_t Opt_script = 0;
  int32_t Opt_tooltip = 0;
  int32_t Opt_chartable = 0;
  int32_t Opt_topmost = 0;
  int32_t Opt_wheel = 0;
  int32_t Opt_splash = 0;
  int32_t Opt_autoend = 0;
  int32_t Opt_saveonexit = 0;
  int32_t Opt_minim_books = 0;
  uint32_t lexColours[3] = {};   // comment, Hebrew, header
  uint32_t bookColours[4] = {};  // text, its copy, index, search results
  int32_t FontC_size = 0;
  int32_t FontC_weight = 0;
  int32_t FontC_italic = 0;
  int32_t FontC_charset = 0;
  std::string FontC_name;
  int32_t FontH_size = 0;
  int32_t FontH_weight = 0;
  bool latinFontChosen = false;  // the font chooser was confirmed at least once
};

// The working copy when the dialog opens.
OptionsWorkingCopy openOptions(const AppSettings& settings);

// The Hebrew size field changed: a whole number in 5..42 (blanks around it allowed) becomes the
// working size and true is returned; anything else leaves the size and returns false (the
// dialog then blanks its Hebrew preview).
bool setHebrewSizeField(OptionsWorkingCopy& copy, std::string_view text);
// "Tučný": weight 700 when checked, 400 when not.
void setHebrewBold(OptionsWorkingCopy& copy, bool bold);
bool hebrewBold(const OptionsWorkingCopy& copy);

// What the system font chooser returned.
struct ChosenLatinFont {
  int height = 0;  // may be negative (a character height); its absolute value is the size
  int weight = 400;
  bool italic = false;
  int charset = kDefaultCodePage;
  std::string face;
};
// The font chooser's OK: takes over the font and marks the Latin font chosen. A size outside
// 5..38 becomes 16 and false is returned (the dialog beeps). A face name longer than the
// settings hold is cut to 31 bytes.
bool takeLatinFont(OptionsWorkingCopy& copy, const ChosenLatinFont& chosen);

// A colour chooser's result. The book text colour sets its copy as well.
void setLexiconColour(OptionsWorkingCopy& copy, LexiconColour which, uint32_t colour);
void setBookColour(OptionsWorkingCopy& copy, BookColour which, uint32_t colour);

// What OK changed, so the window refreshes only what is needed.
struct OptionsEffects {
  bool latinFontChanged = false;
  bool hebrewFontChanged = false;
  bool coloursChanged = false;
  bool scriptChanged = false;
  bool tooltipChanged = false;
  bool chartableChanged = false;
  bool topmostChanged = false;
  bool wheelChanged = false;
  bool anyChange = false;
};

// OK: stores the working copy into the settings. The Latin font is stored only when it was
// chosen in this dialog; the Hebrew font, colours and switches always.
OptionsEffects applyOptions(AppSettings& settings, const OptionsWorkingCopy& copy);

// The character set the Latin font is shown in for a file of `charset`: that set when the
// face `face` has it, otherwise 238.
int changeLatinFontCharset(Ui& ui, std::string_view face, int charset);

// The texts of the dialog's two previews.
inline constexpr const char* kLatinPreviewText = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOo";
inline constexpr const char* kHebrewPreviewGlyphs = "JIHGFEDCBA@";

}  // namespace selin
