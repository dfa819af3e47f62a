/*
 * Moves settings into the options dialog's working copy and back again. openOptions snapshots the
 * settings with the Latin-font flag cleared. The setters check or transform single values in the
 * copy. applyOptions writes the copy back, storing the Latin font only when takeLatinFont set the
 * flag, and compares against a saved snapshot to report what changed. changeLatinFontCharset
 * stands apart and only asks the Ui whether a face has a character set.
 */
#include "tools/options.h"

#include <charconv>
#include <cstdlib>

namespace selin {

OptionsWorkingCopy openOptions(const AppSettings& s) {
  OptionsWorkingCopy c;
  c.Opt_refresh = s.Opt_refresh;
  c.Opt_script = s.Opt_script;
  c.Opt_tooltip = s.Opt_tooltip;
  c.Opt_chartable = s.Opt_chartable;
  c.Opt_topmost = s.Opt_topmost;
  c.Opt_wheel = s.Opt_wheel;
  c.Opt_splash = s.Opt_splash;
  c.Opt_autoend = s.Opt_autoend;
  c.Opt_saveonexit = s.Opt_saveonexit;
  c.Opt_minim_books = s.Opt_minim_books;
  for (int i = 0; i < 3; ++i) c.lexColours[i] = s.Opt_lxcolors[i];
  for (int i = 0; i < 4; ++i) c.bookColours[i] = s.Opt_bkcolors[i];
  c.FontC_size = s.FontC_size;
  c.FontC_weight = s.FontC_weight;
  c.FontC_italic = s.FontC_italic;
  c.FontC_charset = s.FontC_charset;
  c.FontC_name = s.FontC_name;
  c.FontH_size = s.FontH_size;
  c.FontH_weight = s.FontH_weight;
  // Cleared so that OK without using the font chooser leaves the stored Latin font untouched in
  // applyOptions.
  c.latinFontChosen = false;
  return c;
}

bool setHebrewSizeField(OptionsWorkingCopy& copy, std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars must consume every remaining byte, so an empty or blank-only field, a leading sign
  // such as "+12" and trailing text such as "12pt" are all rejected; " 14 " becomes 14.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  // Example: "4" or "43" fail here and the previous size stays.
  if (value < kMinHebrewSize || value > kMaxHebrewSize) return false;
  copy.FontH_size = value;
  return true;
}

void setHebrewBold(OptionsWorkingCopy& copy, bool bold) { copy.FontH_weight = bold ? 700 : 400; }

// Any weight other than exactly 700 reads as not bold.
bool hebrewBold(const OptionsWorkingCopy& copy) { return copy.FontH_weight == 700; }

bool takeLatinFont(OptionsWorkingCopy& copy, const ChosenLatinFont& chosen) {
  copy.latinFontChosen = true;
  // The height may be negative: a character height rather than a cell height.
  const long long size = std::llabs(static_cast<long long>(chosen.height));
  const bool inRange = size >= kMinLatinSize && size <= kMaxLatinSize;
  // Example: height 40 stores size 16 and returns false.
  copy.FontC_size = inRange ? static_cast<int32_t>(size) : kFallbackLatinSize;
  copy.FontC_weight = chosen.weight;
  copy.FontC_italic = chosen.italic ? 1 : 0;
  copy.FontC_charset = chosen.charset;
  copy.FontC_name = chosen.face.substr(0, kMaxNameLength);
  return inRange;
}

void setLexiconColour(OptionsWorkingCopy& copy, LexiconColour which, uint32_t colour) {
  copy.lexColours[static_cast<int>(which)] = colour;
}

void setBookColour(OptionsWorkingCopy& copy, BookColour which, uint32_t colour) {
  copy.bookColours[static_cast<int>(which)] = colour;
  // Index 1 has no enum value of its own; it is set together with the text colour here.
  if (which == BookColour::Text) copy.bookColours[1] = colour;
}

OptionsEffects applyOptions(AppSettings& s, const OptionsWorkingCopy& c) {
  // Every change flag below compares against this snapshot, so it must be taken before any
  // assignment.
  const AppSettings before = s;
  OptionsEffects fx;
  if (c.latinFontChosen) {
    s.FontC_size = c.FontC_size;
    s.FontC_weight = c.FontC_weight;
    s.FontC_italic = c.FontC_italic;
    s.FontC_charset = c.FontC_charset;
    s.FontC_name = c.FontC_name.substr(0, kMaxNameLength);
  }
  s.FontH_size = c.FontH_size;
  s.FontH_weight = c.FontH_weight;
  for (int i = 0; i < 3; ++i) s.Opt_lxcolors[i] = c.lexColours[i];
  for (int i = 0; i < 4; ++i) s.Opt_bkcolors[i] = c.bookColours[i];
  s.Opt_script = c.Opt_script;
  s.Opt_refresh = c.Opt_refresh;
  s.Opt_saveonexit = c.Opt_saveonexit;
  s.Opt_autoend = c.Opt_autoend;
  s.Opt_splash = c.Opt_splash;
  s.Opt_minim_books = c.Opt_minim_books;
  s.Opt_tooltip = c.Opt_tooltip;
  s.Opt_chartable = c.Opt_chartable;
  s.Opt_topmost = c.Opt_topmost;
  s.Opt_wheel = c.Opt_wheel;

  fx.latinFontChanged =
      s.FontC_size != before.FontC_size || s.FontC_weight != before.FontC_weight ||
      s.FontC_italic != before.FontC_italic || s.FontC_charset != before.FontC_charset ||
      s.FontC_name != before.FontC_name;
  fx.hebrewFontChanged = s.FontH_size != before.FontH_size || s.FontH_weight != before.FontH_weight;
  for (int i = 0; i < 3; ++i) fx.coloursChanged |= s.Opt_lxcolors[i] != before.Opt_lxcolors[i];
  for (int i = 0; i < 4; ++i) fx.coloursChanged |= s.Opt_bkcolors[i] != before.Opt_bkcolors[i];
  fx.scriptChanged = s.Opt_script != before.Opt_script;
  fx.tooltipChanged = s.Opt_tooltip != before.Opt_tooltip;
  fx.chartableChanged = s.Opt_chartable != before.Opt_chartable;
  fx.topmostChanged = s.Opt_topmost != before.Opt_topmost;
  fx.wheelChanged = s.Opt_wheel != before.Opt_wheel;
  // Compares the whole settings, so switches without a flag of their own, such as refresh or
  // splash, still set anyChange.
  fx.anyChange = !(s == before);
  return fx;
}

int changeLatinFontCharset(Ui& ui, std::string_view face, int charset) {
  // Falls back to kDefaultCodePage when the face lacks the requested set.
  return ui.fontIsInstalled(face, charset) ? charset : kDefaultCodePage;
}

}  // namespace selin
