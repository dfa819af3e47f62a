#include "app/settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <vector>

#include "text/decimal.h"

namespace selin {
namespace {

constexpr const char* kHeaderLines[] = {
    "####################################################",
    "#       ---- Selin configuration file ----         #",
    "#    Do not edit unless you know what you do!      #",
    "#  Order of lines IS IMPORTANT, do not change it!  #",
    "# If you need help, contact: selin@selin.invalid   #",
    "####################################################",
};

std::vector<SettingLine> buildSettingLines() {
  std::vector<SettingLine> t;
  const char* dicts[] = {"Dict0C", "Dict0H", "Dict1C", "Dict1H", "Dict2C", "Dict2H"};
  for (int i = 0; i < kDictionarySlots; ++i) t.push_back({dicts[i], SettingKind::Numbers, 1, i});
  for (int i = 0; i < kLexiconSlots; ++i)
    t.push_back({"Lex" + std::to_string(i), SettingKind::Numbers, 1, i});
  for (int i = 0; i < kBookSlots; ++i)
    t.push_back({"Book" + std::to_string(i), SettingKind::Numbers, 1, i});
  for (int i = 0; i < kDictionarySlots; ++i)
    t.push_back({std::string(dicts[i]) + "File", SettingKind::FileName, 1, i});
  for (int i = 0; i < kLexiconSlots; ++i)
    t.push_back({"Lex" + std::to_string(i) + "File", SettingKind::FileName, 1, i});
  for (int i = 0; i < kBookSlots; ++i)
    t.push_back({"Book" + std::to_string(i) + "File", SettingKind::FileName, 1, i});
  t.push_back({"Opt_saveonexit", SettingKind::Numbers, 1, 0});
  t.push_back({"Opt_last_session", SettingKind::Numbers, 3, 0});
  for (const char* k :
       {"Opt_refresh", "Opt_script", "Opt_tooltip", "Opt_chartable", "Opt_topmost", "Opt_wheel",
        "Opt_splash", "Opt_autoend", "Opt_minim_books", "Opt_width_dict", "Opt_width_lex"})
    t.push_back({k, SettingKind::Numbers, 1, 0});
  t.push_back({"Opt_lxcolors", SettingKind::Colours, 3, 0});
  t.push_back({"Opt_bkcolors", SettingKind::Colours, 3, 0});
  for (const char* k : {"FontC_size", "FontC_weight", "FontC_italic", "FontC_charset"})
    t.push_back({k, SettingKind::Numbers, 1, 0});
  t.push_back({"FontC_name", SettingKind::FaceName, 1, 0});
  t.push_back({"FontH_size", SettingKind::Numbers, 1, 0});
  t.push_back({"FontH_weight", SettingKind::Numbers, 1, 0});
  for (const char* k : {"Win_main", "Win_input", "Win_input2", "Win_table"})
    t.push_back({k, SettingKind::Numbers, 4, 0});
  for (int i = 0; i < kBookSlots; ++i)
    t.push_back({"Book" + std::to_string(i) + "Cfg", SettingKind::Numbers, 6, i});
  t.push_back({"BookSearchCfg", SettingKind::Numbers, 4, 0});
  return t;
}

// Line numbers (0-based) that the code below addresses by name.
enum : int {
  kLineDictOpen = 0,
  kLineLexOpen = 6,
  kLineBookOpen = 9,
  kLineDictFile = 15,
  kLineLexFile = 21,
  kLineBookFile = 24,
  kLineSaveOnExit = 30,
  kLineLastSession = 31,
  kLineRefresh = 32,
  kLineWidthDict = 41,
  kLineWidthLex = 42,
  kLineLxColours = 43,
  kLineBkColours = 44,
  kLineFontCSize = 45,
  kLineFontCName = 49,
  kLineFontHSize = 50,
  kLineFontHWeight = 51,
  kLineWinMain = 52,
  kLineWinInput = 53,
  kLineWinInput2 = 54,
  kLineWinTable = 55,
  kLineBookCfg = 56,
  kLineBookSearch = 62,
};

// The integer fields of a Numbers line, in file order (S is AppSettings, const or not).
template <class S>
auto numberFields(S& s, int line) -> std::vector<decltype(&s.Opt_refresh)> {
  auto rect = [](auto& r) {
    return std::vector<decltype(&r.left)>{&r.left, &r.top, &r.right, &r.bottom};
  };
  if (line >= kLineDictOpen && line < kLineLexOpen) return {&s.dict[line - kLineDictOpen].open};
  if (line >= kLineLexOpen && line < kLineBookOpen) return {&s.lex[line - kLineLexOpen].open};
  if (line >= kLineBookOpen && line < kLineDictFile) return {&s.book[line - kLineBookOpen].open};
  if (line >= kLineBookCfg && line < kLineBookCfg + kBookSlots) {
    auto& b = s.bookCfg[line - kLineBookCfg];
    return {&b.rect.left, &b.rect.top, &b.rect.right, &b.rect.bottom, &b.visible, &b.synchronised};
  }
  switch (line) {
    case kLineSaveOnExit: return {&s.Opt_saveonexit};
    case kLineLastSession:
      return {&s.Opt_last_session[0], &s.Opt_last_session[1], &s.Opt_last_session[2]};
    case kLineRefresh: return {&s.Opt_refresh};
    case kLineRefresh + 1: return {&s.Opt_script};
    case kLineRefresh + 2: return {&s.Opt_tooltip};
    case kLineRefresh + 3: return {&s.Opt_chartable};
    case kLineRefresh + 4: return {&s.Opt_topmost};
    case kLineRefresh + 5: return {&s.Opt_wheel};
    case kLineRefresh + 6: return {&s.Opt_splash};
    case kLineRefresh + 7: return {&s.Opt_autoend};
    case kLineRefresh + 8: return {&s.Opt_minim_books};
    case kLineWidthDict: return {&s.Opt_width_dict};
    case kLineWidthLex: return {&s.Opt_width_lex};
    case kLineFontCSize: return {&s.FontC_size};
    case kLineFontCSize + 1: return {&s.FontC_weight};
    case kLineFontCSize + 2: return {&s.FontC_italic};
    case kLineFontCSize + 3: return {&s.FontC_charset};
    case kLineFontHSize: return {&s.FontH_size};
    case kLineFontHWeight: return {&s.FontH_weight};
    case kLineWinMain: return rect(s.Win_main);
    case kLineWinInput: return rect(s.Win_input);
    case kLineWinInput2: return rect(s.Win_input2);
    case kLineWinTable: return rect(s.Win_table);
    case kLineBookSearch: return rect(s.BookSearchCfg);
  }
  return {};
}

template <class S>
auto textField(S& s, int line) -> decltype(&s.FontC_name) {
  if (line >= kLineDictFile && line < kLineLexFile) return &s.dict[line - kLineDictFile].name;
  if (line >= kLineLexFile && line < kLineBookFile) return &s.lex[line - kLineLexFile].name;
  if (line >= kLineBookFile && line < kLineSaveOnExit) return &s.book[line - kLineBookFile].name;
  if (line == kLineFontCName) return &s.FontC_name;
  return nullptr;
}

// The colours of a colour line in file order (the book table's copy of the text colour is
// not stored).
template <class S>
auto colourFields(S& s, int line) -> std::vector<decltype(&s.Opt_lxcolors[0])> {
  if (line == kLineLxColours) return {&s.Opt_lxcolors[0], &s.Opt_lxcolors[1], &s.Opt_lxcolors[2]};
  return {&s.Opt_bkcolors[0], &s.Opt_bkcolors[2], &s.Opt_bkcolors[3]};
}

// White space as the C library's isspace sees it in the "C" locale.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads up to `count` numbers written as "%d, %d, ...": the comma must follow each number
// directly, blanks before a number are optional. Returns how many numbers were read; the
// reading stops at the first one that fails.
int parseNumbers(std::string_view text, int count, int32_t* out) {
  size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != ',') return i;
      ++pos;
    }
    if (!parseNumber(text, pos, out[i])) return i;
  }
  return count;
}

// True for a line that holds a setting: what comes before a "#", without the CR of a CR LF
// line end, is not empty and does not start with a NUL byte. Reading and saving use the same
// rule, so that both count the same lines.
bool isSettingLine(std::string_view line) {
  line = line.substr(0, line.find('#'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return !line.empty() && line[0] != '\0';
}

// The line of `text` at `pos` without its newline, moving `pos` past it; false at the end.
bool nextWholeLine(std::string_view text, size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  const size_t eol = std::min(text.find('\n', pos), text.size());
  line = text.substr(pos, eol - pos);
  pos = std::min(eol + 1, text.size());
  return true;
}

bool writeLine(OutFile& out, std::string_view text) { return out.write(text) && out.write("\n"); }

}  // namespace

bool parseNumber(std::string_view text, size_t& pos, int32_t& value) {
  size_t p = pos;
  const std::optional<long long> v = scanDecimal(text, p);
  if (!v || *v > INT32_MAX || *v < INT32_MIN) return false;
  value = int32_t(*v);
  pos = p;
  return true;
}

std::span<const SettingLine> settingLines() {
  static const std::vector<SettingLine> lines = buildSettingLines();
  return lines;
}

std::string formatSettingLine(const AppSettings& s, int line) {
  const SettingLine& def = settingLines()[line];
  std::string out = def.key + "=";
  switch (def.kind) {
    case SettingKind::Numbers: {
      auto f = numberFields(s, line);
      for (size_t i = 0; i < f.size(); ++i) out += (i ? ", " : "") + std::to_string(*f[i]);
      break;
    }
    case SettingKind::FileName:
    case SettingKind::FaceName: out += *textField(s, line); break;
    case SettingKind::Colours: {
      auto f = colourFields(s, line);
      for (size_t i = 0; i < f.size(); ++i) {
        uint32_t c = *f[i];
        out += (i ? ", " : "") + std::to_string(colourRed(c)) + ", " +
               std::to_string(colourGreen(c)) + ", " + std::to_string(colourBlue(c));
      }
      break;
    }
  }
  return out;
}

void parseSettingValue(AppSettings& s, int line, std::string_view value) {
  const SettingLine& def = settingLines()[line];
  switch (def.kind) {
    case SettingKind::Numbers: {
      std::vector<int32_t*> f = numberFields(s, line);
      int32_t v[6];
      int n = parseNumbers(value, int(f.size()), v);
      for (int i = 0; i < n; ++i) {
        // Values the rest of the program uses as indexes or percentages must be in range;
        // an out-of-range one is treated like one that does not parse.
        if (line == kLineLastSession && (v[i] < 0 || v[i] > (i == 2 ? 2 : 1))) continue;
        if ((line == kLineWidthDict || line == kLineWidthLex) && (v[i] < 0 || v[i] > 100)) continue;
        *f[i] = v[i];
      }
      break;
    }
    case SettingKind::FileName: {
      size_t p = 0;
      while (p < value.size() && isBlank(value[p])) ++p;
      size_t e = p;
      while (e < value.size() && !isBlank(value[e])) ++e;
      *textField(s, line) = std::string(value.substr(p, std::min(e - p, kMaxNameLength)));
      break;
    }
    case SettingKind::FaceName:
      *textField(s, line) = std::string(value.substr(0, kMaxNameLength));
      break;
    case SettingKind::Colours: {
      std::vector<uint32_t*> f = colourFields(s, line);
      int32_t v[9];
      int n = parseNumbers(value, 9, v);
      for (int i = 0; i < 3; ++i) {
        // A component that does not parse keeps its previous value.
        uint32_t c = *f[i];
        int rgb[3] = {colourRed(c), colourGreen(c), colourBlue(c)};
        for (int k = 0; k < 3; ++k)
          if (3 * i + k < n) rgb[k] = v[3 * i + k];
        *f[i] = makeColour(rgb[0], rgb[1], rgb[2]);
      }
      if (line == kLineBkColours) s.Opt_bkcolors[1] = s.Opt_bkcolors[0];
      break;
    }
  }
}

std::string defaultSettingsText(const AppSettings& held) {
  std::string text;
  for (const char* h : kHeaderLines) text += std::string(h) + "\n";
  std::span<const SettingLine> lines = settingLines();
  for (int i = 0; i < kSettingLineCount; ++i) {
    if (i < kLineDictFile) {
      text += lines[i].key + "=0\n";
    } else if (i < kLineSaveOnExit) {
      text += lines[i].key + "=\n";
    } else if (i >= kLineBookCfg && i < kLineBookCfg + kBookSlots) {
      AppSettings shown = held;
      shown.bookCfg[i - kLineBookCfg].visible = 1;
      shown.bookCfg[i - kLineBookCfg].synchronised = 1;
      text += formatSettingLine(shown, i) + "\n";
    } else {
      text += formatSettingLine(held, i) + "\n";
    }
  }
  return text;
}

bool readSettingLine(std::string_view text, size_t& pos, std::string& value) {
  std::string_view line;
  while (nextWholeLine(text, pos, line)) {
    // A line is kept up to "#" and at most 512 characters; the rest of it is skipped.
    line = line.substr(0, std::min(line.find('#'), kSettingsLineLimit));
    value.assign(line);
    // A file written with CR LF line ends: the CR is not part of the text.
    if (!value.empty() && value.back() == '\r') value.pop_back();
    size_t nul = value.find('\0');
    if (nul != std::string::npos) value.resize(nul);
    if (value.empty()) continue;
    size_t eq = value.find('=');
    if (eq != std::string::npos) value.erase(0, eq + 1);
    return true;
  }
  value.clear();
  return false;
}

void readSettings(std::string_view text, AppSettings& s) {
  std::string value;
  size_t pos = 0;
  for (int line = 0; line < kSettingLineCount; ++line) {
    if (!readSettingLine(text, pos, value)) break;
    parseSettingValue(s, line, value);
  }
}

LoadResult loadSettings(const SettingsPaths& paths, AppSettings& s, Ui& ui) {
  struct stat st;
  if (::stat(paths.settingsFile.c_str(), &st) != 0) {
    // Only a missing file is replaced by a default one; a file that exists but cannot be
    // read is left alone rather than overwritten.
    if (errno != ENOENT) return LoadResult::DefaultsKept;
    showMessage(ui, Msg::NoSettingsFile, Icon::Warning);
    std::string text = defaultSettingsText(s);
    if (replaceFile(paths.settingsFile, [&](OutFile& out) { return out.write(text); }) !=
        ReplaceResult::Done)
      return LoadResult::DefaultsKept;
    readSettings(text, s);
    return LoadResult::CreatedDefault;
  }
  // A folder or a device is no settings file, and none is written in its place.
  std::string text;
  if (!S_ISREG(st.st_mode) || !readWholeFile(paths.settingsFile, text))
    return LoadResult::DefaultsKept;
  readSettings(text, s);
  return LoadResult::Read;
}

bool copySettingLine(std::string_view oldText, size_t& pos, OutFile& out, std::string_view text,
                     bool replace) {
  std::string_view line;
  while (nextWholeLine(oldText, pos, line)) {
    if (!isSettingLine(line)) {
      if (!writeLine(out, line)) return false;
      continue;
    }
    return writeLine(out, replace ? text : line);
  }
  return false;
}

SaveResult saveSettings(const SettingsPaths& paths, const AppSettings& s,
                        const WindowFacts& windows) {
  std::string old;
  if (!readWholeFile(paths.settingsFile, old)) return SaveResult::NoSettingsFile;
  size_t pos = 0;
  bool keepOptions = s.Opt_saveonexit == 0;
  ReplaceResult r = replaceFile(paths.settingsFile, [&](OutFile& out) {
    for (int line = 0; line < kSettingLineCount; ++line) {
      bool replace = line <= kLineLastSession || !keepOptions;
      if (line == kLineWinMain && windows.mainMinimised) replace = false;
      if (line >= kLineBookCfg && line < kLineBookCfg + kBookSlots &&
          !windows.bookWindowUsable[line - kLineBookCfg])
        replace = false;
      if (line == kLineBookSearch && !windows.bookSearchUsable) replace = false;
      // A file with fewer setting lines keeps its count: nothing is appended.
      if (!copySettingLine(old, pos, out, formatSettingLine(s, line), replace)) break;
    }
    // Whatever follows the last setting line (comments, surplus lines) stays as it was.
    for (std::string_view rest; nextWholeLine(old, pos, rest);)
      if (!writeLine(out, rest)) return false;
    return out.ok();
  });
  return r == ReplaceResult::Done ? SaveResult::Saved : SaveResult::WriteFailed;
}

FontWorkingCopy makeFontWorkingCopy(const AppSettings& s) {
  auto truncated = [](double v) {
    if (!(v > double(INT32_MIN))) return INT32_MIN;
    if (!(v < double(INT32_MAX))) return INT32_MAX;
    return int32_t(v);
  };
  FontWorkingCopy f;
  f.latinFace = s.FontC_name.substr(0, kMaxNameLength);
  f.latinWeight = s.FontC_weight;
  f.latinItalic = s.FontC_italic;
  f.latinCharset = s.FontC_charset;
  f.hebrewWeight = s.FontH_weight;
  f.latinHeight = truncated(s.FontC_size * 1.4);
  f.hebrewHeight = truncated(s.FontH_size * 1.2);
  return f;
}

}  // namespace selin
