// The program's settings and the text file selin.ini that keeps them between runs.
//
// selin.ini is read purely by position: the n-th meaningful line sets the n-th setting of
// settingLines(), whatever its key text says (the file's own header warns that the order of
// lines matters). Comment lines (starting with "#") and empty lines are skipped on reading
// and copied through unchanged on saving, and text after a "#" on a setting line is ignored.
//
// Saving rewrites the file line by line from the old one: lines 1-32 (open files, last
// session) always take the current values, lines 33-63 only when Opt_saveonexit is set, and
// a window's line only when that window can report its place. The new text goes through a
// temporary file that is synced and renamed over selin.ini, so a failed save never leaves a
// damaged or missing settings file.
#pragma once

#include "platform/limits.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/ui.h"

namespace selin {

// A screen rectangle in pixels.
struct SettingsRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SettingsRect&) const = default;
};

// The two settings of a dictionary, lexicon or book slot: reopen it at start, and its bare
// file name (at most kMaxNameLength characters, no white space).
struct SlotFile {
  int32_t open = 0;
  std::string name;
  bool operator==(const SlotFile&) const = default;
};

// A book window's place and its two flags.
struct BookWindowCfg {
  SettingsRect rect;
  int32_t visible = 1;
  int32_t synchronised = 0;
  bool operator==(const BookWindowCfg&) const = default;
};

inline constexpr int kSettingLineCount = 63;

// A colour as the settings hold it: red + green * 256 + blue * 65536.
inline uint32_t makeColour(int red, int green, int blue) {
  return uint32_t(red & 0xFF) | (uint32_t(green & 0xFF) << 8) | (uint32_t(blue & 0xFF) << 16);
}
inline int colourRed(uint32_t c) { return int(c & 0xFF); }
inline int colourGreen(uint32_t c) { return int((c >> 8) & 0xFF); }
inline int colourBlue(uint32_t c) { return int((c >> 16) & 0xFF); }

// Every value of selin.ini, each field named by its key. The values given here are the
// defaults the program holds before the file is read.
struct AppSettings {
  // Slots in key order: dict = Dict0C, Dict0H, Dict1C, Dict1H, Dict2C, Dict2H (pair n into
  // Hebrew at 2n, from Hebrew at 2n + 1); lex = Lex0..Lex2; book = Book0..Book5.
  SlotFile dict[kDictionarySlots];
  SlotFile lex[kLexiconSlots];
  SlotFile book[kBookSlots];

  int32_t Opt_saveonexit = 1;
  int32_t Opt_last_session[3] = {0, 1, 0};  // active kind, direction, slot
  int32_t Opt_refresh = 1;
  int32_t Opt_script = 0;
  int32_t Opt_tooltip = 1;
  int32_t Opt_chartable = 1;
  int32_t Opt_topmost = 0;
  int32_t Opt_wheel = 0;
  int32_t Opt_splash = 1;
  int32_t Opt_autoend = 1;
  int32_t Opt_minim_books = 1;
  int32_t Opt_width_dict = 50;
  int32_t Opt_width_lex = 30;
  // Comment, Hebrew, header.
  uint32_t Opt_lxcolors[3] = {makeColour(0, 0, 0), makeColour(0, 0, 255), makeColour(255, 0, 0)};
  // Text, a copy of the text colour, index, search results. The file stores text, index and
  // search results; the copy follows the text colour whenever the line is read.
  uint32_t Opt_bkcolors[4] = {makeColour(0, 0, 0), makeColour(0, 0, 0), makeColour(0, 0, 255),
                              makeColour(255, 0, 0)};
  int32_t FontC_size = 16;
  int32_t FontC_weight = 700;
  int32_t FontC_italic = 0;
  int32_t FontC_charset = kDefaultCodePage;
  std::string FontC_name = "Arial";  // at most kMaxNameLength bytes, blanks allowed
  int32_t FontH_size = 38;
  int32_t FontH_weight = 400;
  SettingsRect Win_main{100, 100, 500, 300};
  SettingsRect Win_input{150, 150, 450, 280};
  SettingsRect Win_input2{150, 150, 550, 480};
  SettingsRect Win_table{0, 0, 165, 200};
  // Book0Cfg..Book5Cfg: window n at 100 + 16n, 100 + 16n, 300 + 16n, 250 + 16n, shown, not
  // synchronised.
  BookWindowCfg bookCfg[kBookSlots] = {{{100, 100, 300, 250}, 1, 0}, {{116, 116, 316, 266}, 1, 0},
                                       {{132, 132, 332, 282}, 1, 0}, {{148, 148, 348, 298}, 1, 0},
                                       {{164, 164, 364, 314}, 1, 0}, {{180, 180, 380, 330}, 1, 0}};
  SettingsRect BookSearchCfg{150, 150, 350, 300};

  bool operator==(const AppSettings&) const = default;
};

// Where the settings file lives (see run_mode.h).
struct SettingsPaths {
  std::string settingsFile = "selin.ini";
};

// One line of the settings file in table order: its key and what kind of value it holds.
enum class SettingKind {
  Numbers,   // one or more integers separated by ", "
  FileName,  // a slot's file name: up to the first white space
  FaceName,  // the Latin face name: the first 31 bytes, blanks included
  Colours,   // three colours written as nine numbers (red, green, blue triples)
};

struct SettingLine {
  std::string key;  // "Dict0C", "Opt_last_session", "Book3Cfg", ...
  SettingKind kind;
  int count;  // numbers in the line (Numbers), colours (Colours), else 1
  int index;  // slot number for slot lines, else 0
};

// The 63 setting lines in file order.
std::span<const SettingLine> settingLines();

// The decimal integer at `pos` of `text` after optional white space, with an optional sign, as
// "%d" reads the settings' numbers; false when there is none or it does not fit 32 bits. On
// success `pos` is moved past it.
bool parseNumber(std::string_view text, size_t& pos, int32_t& value);

// The line "key=value" as the program writes it ("Opt_last_session=0, 1, 0"), for line
// `line` (0-based) of settingLines().
std::string formatSettingLine(const AppSettings& s, int line);
// Sets the value of line `line` from the value text of a file line. Numbers that do not
// parse keep their values, as do all numbers after the first one that fails.
void parseSettingValue(AppSettings& s, int line, std::string_view value);

// The text of a newly created settings file: the six header lines, lines 1-15 as 0, lines
// 16-30 empty, and lines 31-63 from `held` with the book windows shown and synchronised.
std::string defaultSettingsText(const AppSettings& held);

// Reads the value of the next setting line of `text` from `pos` on, moving `pos` past it:
// skips empty lines and lines that start with "#", stops a line at "#" or after 512
// characters, and takes what follows the first "=" (the whole text when there is none). False
// at the end of the text.
bool readSettingLine(std::string_view text, size_t& pos, std::string& value);

// Reads up to 63 setting lines of a settings file's text into `s`; settings after the file's
// last setting line keep their values.
void readSettings(std::string_view text, AppSettings& s);

enum class LoadResult {
  Read,            // the settings file was read
  CreatedDefault,  // there was none: message NoSettingsFile was shown, a default file written and
                   // read
  DefaultsKept,    // it could neither be read nor created: the values stay as they were
};

// Reads the settings file into `s`. When it does not exist, tells the person (NoSettingsFile),
// writes a default file and reads that.
LoadResult loadSettings(const SettingsPaths& paths, AppSettings& s, Ui& ui);

// Copies comment and empty lines of the old file's text from `pos` on to `out` until a setting
// line is consumed; writes `text` in its place when `replace` is set, otherwise the old line
// unchanged. False at the end of the old text (nothing more written) or when a write fails.
bool copySettingLine(std::string_view oldText, size_t& pos, OutFile& out, std::string_view text,
                     bool replace);

// What the windows can tell at shutdown. A window's line is only rewritten when the window
// exists and is not minimised, so that a minimised window does not store its icon position.
struct WindowFacts {
  bool mainMinimised = false;
  bool bookWindowUsable[kBookSlots] = {};
  bool bookSearchUsable = false;
};

enum class SaveResult {
  Saved,
  NoSettingsFile,  // the settings file could not be opened: nothing was written
  WriteFailed,     // the temporary file could not be written or renamed: file unchanged
};

// Rewrites the settings file from `s` through the temporary file.
SaveResult saveSettings(const SettingsPaths& paths, const AppSettings& s,
                        const WindowFacts& windows);

// Working copies of the font values used for rich-text character formats, with the derived
// character heights (Latin FontC_size * 1.4, Hebrew FontH_size * 1.2, truncated).
struct FontWorkingCopy {
  std::string latinFace;
  int32_t latinWeight = 0;
  int32_t latinItalic = 0;
  int32_t latinCharset = 0;
  int32_t hebrewWeight = 0;
  int32_t latinHeight = 0;
  int32_t hebrewHeight = 0;
};

FontWorkingCopy makeFontWorkingCopy(const AppSettings& s);

}  // namespace selin
