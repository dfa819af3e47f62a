// Geometry of the main window's client area: where the two edits, the search button, the
// twenty list rows, the lexicon view and the scroll bars go, and the splitter arithmetic.
//
// Everything derives from three numbers: the Hebrew font height (the height of every row and
// edit), the toolbar height and the status bar height. The GUI measures the client area, asks
// for the layout and places its widgets; nothing here knows about widgets.
#pragma once

#include <array>
#include <vector>

namespace selin {

struct LayoutRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const LayoutRect&) const = default;
};

inline constexpr int kLayoutRows = 20;

// Active kind of the main window.
enum class ViewKind { Dictionary = 0, Lexicon = 1 };

struct LayoutInput {
  int width = 0;          // client width W
  int height = 0;         // client height Hc
  int toolbarHeight = 0;  // T: 30 per toolbar row in the original frame, 0 when the toolbars
                          // sit outside the client area
  int statusHeight = 0;   // S: likewise for the status bar
  int rowHeight = 38;     // H = FontH_size
  ViewKind kind = ViewKind::Dictionary;
  int direction = 0;   // 0 into Hebrew, 1 from Hebrew (always 1 for a lexicon)
  int widthDict = 50;  // Opt_width_dict
  int widthLex = 30;   // Opt_width_lex
};

struct MainLayout {
  LayoutRect filterEdit, searchEdit, searchButton;
  int rowsPerPage = 1;  // R, 1..20
  int divider = 0;      // d
  // Row i's three columns; a row or column that is not shown has shown == false.
  std::array<LayoutRect, kLayoutRows> keyColumn{}, valueColumn{}, typeColumn{};
  std::array<bool, kLayoutRows> keyShown{}, valueShown{}, typeShown{};
  bool lexiconShown = false;
  LayoutRect lexiconView, lexiconScroll;
  LayoutRect listScroll, statusBar;
};

// The divider's share in percent: 100 - Opt_width_dict for the into-Hebrew dictionary,
// Opt_width_dict for the from-Hebrew one, Opt_width_lex for a lexicon.
int dividerPercent(ViewKind kind, int direction, int widthDict, int widthLex);
// d = p * (W - 25) / 100.
int dividerPosition(const LayoutInput& in);

MainLayout layoutMainWindow(const LayoutInput& in);

// The splitter. The cursor turns into the sizing arrow within this many pixels of the divider.
inline constexpr int kSplitterGrip = 14;
bool nearDivider(const LayoutInput& in, int x);
// While dragging, the pointer is kept inside [minX, maxX]: 9 % to 90 % of the client width
// less 43 (dictionary) or 18 (lexicon).
struct SplitterBand {
  int minX = 0, maxX = 0;
};
SplitterBand splitterBand(const LayoutInput& in);
// The setting a drag to x stores: x * 100 / (W - 25), turned into 100 minus that for the
// into-Hebrew dictionary. The result is Opt_width_dict (dictionary) or Opt_width_lex.
int splitterSetting(const LayoutInput& in, int x);

// Top-level windows come back where they were saved (their client area), unless the strip of
// `titleHeight` pixels above the client area, where the window manager draws the title bar,
// would then lie on no screen, or less than kTitleGrip pixels of its width would: such a
// window is moved the shortest way that puts the strip on a screen, so it can always be
// grabbed. A window wider than that screen, or taller than it below the strip, is shrunk to
// it and fills it along that side. Without screens the window stays as it was saved.
inline constexpr int kTitleGrip = 60;
LayoutRect placeOnScreens(const LayoutRect& window, const std::vector<LayoutRect>& screens,
                          int titleHeight);

}  // namespace selin
