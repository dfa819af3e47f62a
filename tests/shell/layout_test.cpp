/*
 * Tests the pure geometry of the main window in pixels. It covers edit, button and scroll
 * rectangles from the client size, the row count and its clamp, the divider percentage chosen by
 * view kind and direction, and the conversion of a dragged splitter x back into a stored setting.
 * It also covers placeOnScreens, which brings a saved window rectangle back onto a set of screen
 * rectangles. All cases build their LayoutInput through input(), so toolbar and status heights are
 * always 30 and 20.
 */
#include "app/layout.h"

#include <gtest/gtest.h>

namespace selin {
namespace {

// Fixed toolbar height 30 and status height 20. The y values below derive from these, for example
// the edits at y 35, which is the toolbar height plus 5.
LayoutInput input(int w, int h, ViewKind kind, int direction, int widthDict = 50, int widthLex = 30,
                  int rowHeight = 38) {
  LayoutInput in;
  in.width = w;
  in.height = h;
  in.toolbarHeight = 30;
  in.statusHeight = 20;
  in.rowHeight = rowHeight;
  in.kind = kind;
  in.direction = direction;
  in.widthDict = widthDict;
  in.widthLex = widthLex;
  return in;
}

TEST(Layout, EditsAndButtonFollowTheClientWidth) {
  const MainLayout l = layoutMainWindow(input(600, 400, ViewKind::Dictionary, 0));
  // For a 600-pixel client, f = 251. The filter edit then spans x 5 with width 246, the search
  // edit starts at 256, and the status bar sits at 400 - 20 = 380.
  const int f = (600 - 98) / 2;
  EXPECT_EQ(l.filterEdit, (LayoutRect{5, 35, f - 5, 38}));
  EXPECT_EQ(l.searchEdit, (LayoutRect{f + 5, 35, f - 5, 38}));
  EXPECT_EQ(l.searchButton, (LayoutRect{512, 35, 65, 38}));
  EXPECT_EQ(l.listScroll, (LayoutRect{582, 30, 18, 350}));
  EXPECT_EQ(l.statusBar, (LayoutRect{0, 380, 600, 20}));
}

TEST(Layout, RowsPerPageIsClampedToOneAndTwenty) {
  struct Case {
    int height, rowHeight, rows;
  } cases[] = {
      {100, 38, 1},    // too low for one row: still one
      {400, 38, 7},    // (400 - 83 - 5 - 20) / 38
      {400, 20, 15},   // a smaller Hebrew font gives more rows
      {5000, 38, 20},  // a tall window never more than twenty
  };
  for (const Case& c : cases) {
    LayoutInput in = input(600, c.height, ViewKind::Dictionary, 0, 50, 30, c.rowHeight);
    const MainLayout l = layoutMainWindow(in);
    EXPECT_EQ(l.rowsPerPage, c.rows) << c.height << " " << c.rowHeight;
    // Exactly the first rowsPerPage rows of the kLayoutRows row controls are shown. The rest are
    // hidden.
    for (int i = 0; i < kLayoutRows; ++i) {
      EXPECT_EQ(l.keyShown[size_t(i)], i < c.rows);
      EXPECT_EQ(l.typeShown[size_t(i)], i < c.rows);
    }
    EXPECT_EQ(l.keyColumn[0].height, c.rowHeight);
    if (c.rows > 1) {
      EXPECT_EQ(l.keyColumn[1].y - l.keyColumn[0].y, c.rowHeight);
    }
  }
}

TEST(Layout, DividerFollowsDirectionAndSetting) {
  struct Case {
    ViewKind kind;
    int direction, widthDict, widthLex, percent;
  } cases[] = {
      {ViewKind::Dictionary, 0, 50, 30, 50}, {ViewKind::Dictionary, 1, 50, 30, 50},
      {ViewKind::Dictionary, 0, 30, 30, 70}, {ViewKind::Dictionary, 1, 30, 30, 30},
      {ViewKind::Lexicon, 1, 30, 40, 40},
  };
  for (const Case& c : cases) {
    LayoutInput in = input(525, 400, c.kind, c.direction, c.widthDict, c.widthLex);
    EXPECT_EQ(dividerPercent(c.kind, c.direction, c.widthDict, c.widthLex), c.percent);
    const MainLayout l = layoutMainWindow(in);
    // A 525-pixel client gives a 500-pixel divider span, so each percent is 5 pixels. The key
    // column ends 7 pixels short of the divider.
    EXPECT_EQ(l.divider, c.percent * 5);
    EXPECT_EQ(l.keyColumn[0].width, l.divider - 7);
  }
}

TEST(Layout, LexiconShowsOnlyKeysBesideTheView) {
  const MainLayout l = layoutMainWindow(input(625, 400, ViewKind::Lexicon, 1, 50, 30));
  // widthLex 30 of a 600-pixel span gives 180. Only keys and the lexicon view are shown beside it.
  EXPECT_EQ(l.divider, 180);
  EXPECT_TRUE(l.lexiconShown);
  EXPECT_TRUE(l.keyShown[0]);
  EXPECT_FALSE(l.valueShown[0]);
  EXPECT_FALSE(l.typeShown[0]);
  EXPECT_EQ(l.lexiconView, (LayoutRect{182, 82, 625 - 180 - 42, 400 - 30 - 38 - 20 - 20}));
  EXPECT_EQ(l.lexiconScroll, (LayoutRect{583, 83, 18, 400 - 30 - 38 - 20 - 21}));

  const MainLayout d = layoutMainWindow(input(625, 400, ViewKind::Dictionary, 0));
  EXPECT_FALSE(d.lexiconShown);
  // The value column starts 2 pixels right of the divider at 300, and the type column is 25 pixels
  // wide at x 578.
  EXPECT_EQ(d.valueColumn[0], (LayoutRect{302, 83, 625 - 300 - 53, 38}));
  EXPECT_EQ(d.typeColumn[0], (LayoutRect{578, 83, 25, 38}));
}

TEST(Layout, SplitterStoresTheShareOfTheDirection) {
  // Client width 525: the divider span is 500 pixels.
  LayoutInput into = input(525, 400, ViewKind::Dictionary, 0, 50);
  // 150 of 500 pixels is 30 %. Direction 0 stores the remaining 70, direction 1 stores 30, and the
  // lexicon at 200 stores 40.
  EXPECT_EQ(splitterSetting(into, 150), 70);  // the first column takes 30 % of it
  LayoutInput from = input(525, 400, ViewKind::Dictionary, 1, 50);
  EXPECT_EQ(splitterSetting(from, 150), 30);
  LayoutInput lex = input(525, 400, ViewKind::Lexicon, 1, 50, 30);
  EXPECT_EQ(splitterSetting(lex, 200), 40);

  // With setting 50 the divider is at 250. An x up to 13 pixels away counts as near it, and 14
  // does not.
  EXPECT_TRUE(nearDivider(into, 250 + 13));
  EXPECT_FALSE(nearDivider(into, 250 + 14));
  const SplitterBand band = splitterBand(into);
  // The drag band runs from 9 % to 90 % of the client width minus 43 for a dictionary, or minus 18
  // for a lexicon.
  EXPECT_EQ(band.minX, (525 - 43) * 9 / 100);
  EXPECT_EQ(band.maxX, (525 - 43) * 90 / 100);
  EXPECT_EQ(splitterBand(lex).maxX, (525 - 18) * 90 / 100);
}

// Two screens side by side, the right one lower and shorter; a 30-pixel title strip.
TEST(Layout, WindowsComeBackWithTheirTitleBarOnAScreenAndFitIt) {
  const std::vector<LayoutRect> screens = {{0, 0, 1600, 1000}, {1600, 200, 1280, 600}};
  struct Case {
    const char* what;
    LayoutRect saved, placed;
  } cases[] = {
      {"where it was", {10, 30, 600, 620}, {10, 30, 600, 620}},
      {"on the second screen", {2000, 300, 400, 300}, {2000, 300, 400, 300}},
      {"larger than the screen", {0, 30, 2000, 1200}, {0, 30, 1600, 970}},
      {"taller than the screen, low", {100, 500, 400, 1500}, {100, 30, 400, 970}},
      {"wider than the screen, far left", {-1900, 100, 2000, 300}, {0, 100, 1600, 300}},
      {"wider than the second screen", {1700, 300, 1500, 300}, {1600, 300, 1280, 300}},
      {"larger, strip above the second", {2000, 0, 1500, 900}, {1600, 230, 1280, 570}},
      {"strip above the top", {7, -30, 600, 590}, {7, 30, 600, 590}},
      {"strip partly above the top", {7, 29, 600, 590}, {7, 30, 600, 590}},
      {"hanging off the left, grip left", {-500, 100, 560, 300}, {-500, 100, 560, 300}},
      {"off the left", {-550, 100, 560, 300}, {-500, 100, 560, 300}},
      {"below the bottom", {100, 1200, 300, 200}, {100, 970, 300, 200}},
      {"above the second screen", {2000, 100, 400, 300}, {2000, 230, 400, 300}},
      {"far right", {5000, 300, 400, 300}, {2820, 300, 400, 300}},
      {"narrower than the grip", {-40, 100, 30, 30}, {0, 100, 30, 30}},
  };
  // Worked cases: off the left, -550 becomes -500, so 60 of the 560 pixels stay on screen. Far
  // right, 5000 becomes 2820, 60 pixels inside the second screen's right edge at 2880. A top above
  // a screen is moved down to that screen's top plus the 30-pixel strip.
  for (const Case& c : cases) EXPECT_EQ(placeOnScreens(c.saved, screens, 30), c.placed) << c.what;
  // With no screens, the saved rectangle comes back unchanged.
  EXPECT_EQ(placeOnScreens({-900, -900, 10, 10}, {}, 30), (LayoutRect{-900, -900, 10, 10}));
}

}  // namespace
}  // namespace selin
