/*
 * Computes the main window's child rectangles from its client size, toolbar, status bar and row
 * height. A stored percentage sets the splitter between the key column and the value columns or
 * lexicon view. splitterSetting turns a dragged x back into that stored percentage, mirrored for
 * into-Hebrew dictionaries. placeOnScreens moves a saved window rectangle so its title strip lies
 * on the nearest screen, shrinking it to fit.
 */
#include "app/layout.h"

#include <algorithm>
#include <cstdlib>

namespace selin {

int dividerPercent(ViewKind kind, int direction, int widthDict, int widthLex) {
  if (kind == ViewKind::Lexicon) return widthLex;
  // Into-Hebrew dictionaries mirror the stored width. For example, widthDict 30 puts the divider
  // at 70 percent.
  return direction == 0 ? 100 - widthDict : widthDict;
}

int dividerPosition(const LayoutInput& in) {
  // The percentage applies to the width less 25 pixels. For example, width 825 at 40 percent gives
  // a divider at 320.
  return dividerPercent(in.kind, in.direction, in.widthDict, in.widthLex) * (in.width - 25) / 100;
}

MainLayout layoutMainWindow(const LayoutInput& in) {
  MainLayout l;
  const int W = in.width, Hc = in.height, T = in.toolbarHeight, S = in.statusHeight;
  const int H = std::max(1, in.rowHeight);
  // The two edits share the width left beside the 98 pixels kept for the button. For example, W
  // 800 gives F 351.
  const int F = (W - 98) / 2;
  l.filterEdit = {5, T + 5, F - 5, H};
  l.searchEdit = {F + 5, T + 5, F - 5, H};
  l.searchButton = {W - 88, T + 5, 65, H};

  const int d = dividerPosition(in);
  l.divider = d;
  const int y0 = T + 15 + H;
  // At least one row is always laid out, and never more than kLayoutRows.
  l.rowsPerPage = std::clamp((Hc - y0 - 5 - S) / H, 1, kLayoutRows);
  for (int i = 0; i < l.rowsPerPage; ++i) {
    const int y = y0 + i * H;
    l.keyColumn[size_t(i)] = {5, y, d - 7, H};
    l.keyShown[size_t(i)] = true;
    if (in.kind == ViewKind::Dictionary) {
      l.valueColumn[size_t(i)] = {d + 2, y, W - d - 53, H};
      l.typeColumn[size_t(i)] = {W - 47, y, 25, H};
      l.valueShown[size_t(i)] = l.typeShown[size_t(i)] = true;
    }
  }
  if (in.kind == ViewKind::Lexicon) {
    l.lexiconShown = true;
    l.lexiconView = {d + 2, T + 14 + H, W - d - 42, Hc - T - H - S - 20};
    l.lexiconScroll = {W - 42, T + 15 + H, 18, Hc - T - H - S - 21};
  }
  l.listScroll = {W - 18, T, 18, Hc - S - T};
  l.statusBar = {0, Hc - S, W, S};
  return l;
}

bool nearDivider(const LayoutInput& in, int x) {
  const int d = dividerPosition(in);
  return x > d - kSplitterGrip && x < d + kSplitterGrip;
}

SplitterBand splitterBand(const LayoutInput& in) {
  const int w = in.width - (in.kind == ViewKind::Dictionary ? 43 : 18);
  return {w * 9 / 100, w * 90 / 100};
}

int splitterSetting(const LayoutInput& in, int x) {
  const int span = in.width - 25;
  // A window too narrow to measure keeps the current setting. For an into-Hebrew dictionary the
  // result is mirrored back, so a drag to 25 percent stores 75.
  if (span <= 0) return dividerPercent(in.kind, in.direction, in.widthDict, in.widthLex);
  const int percent = std::clamp(x * 100 / span, 0, 100);
  if (in.kind == ViewKind::Dictionary && in.direction == 0) return 100 - percent;
  return percent;
}

namespace {

// The window shrunk to screen `s` below a title strip of `titleHeight`; along a side that had
// to shrink it then fills the screen exactly.
LayoutRect fitOnScreen(LayoutRect w, const LayoutRect& s, int titleHeight) {
  const int height = std::max(1, s.height - titleHeight);
  if (w.width > s.width && s.width > 0) {
    w.width = s.width;
    w.x = s.x;
  }
  if (w.height > height) {
    w.height = height;
    w.y = s.y + titleHeight;
  }
  return w;
}

}  // namespace

LayoutRect placeOnScreens(const LayoutRect& window, const std::vector<LayoutRect>& screens,
                          int titleHeight) {
  // The window's x is clamped so that at least `grip` pixels stay across the screen, and its y so
  // that the title strip lies on the screen. The first screen that needs no move wins at once.
  // Otherwise the screen with the smallest x plus y shift wins. With no screens, the window is
  // returned unchanged.
  const int grip = std::min(kTitleGrip, std::max(1, window.width));
  LayoutRect best = window;
  const LayoutRect* bestScreen = nullptr;
  long bestDistance = -1;
  for (const LayoutRect& s : screens) {
    // The range of positions at which the strip lies on this screen.
    const int top = s.y + titleHeight;
    const int bottom = std::max(top, s.y + s.height - titleHeight);
    LayoutRect moved = window;
    moved.x = std::clamp(window.x, s.x + grip - window.width, std::max(s.x, s.x + s.width - grip));
    moved.y = std::clamp(window.y, top, bottom);
    const long distance = std::labs(long(moved.x) - window.x) + std::labs(long(moved.y) - window.y);
    if (distance == 0) return fitOnScreen(window, s, titleHeight);
    if (bestDistance < 0 || distance < bestDistance) {
      best = moved;
      bestScreen = &s;
      bestDistance = distance;
    }
  }
  return bestScreen ? fitOnScreen(best, *bestScreen, titleHeight) : window;
}

}  // namespace selin
