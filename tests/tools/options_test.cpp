// The options dialog's working copy: accepted sizes, the font chooser's result, linked colours,
// what OK stores and the Latin font's character set.
#include "tools/options.h"

#include <gtest/gtest.h>

#include "support/recording_ui.h"

namespace selin {
namespace {

// The accepted Hebrew size range is 5 to 42. Blanks around the digits are trimmed. Text that is
// refused, such as 43, an empty field, a sign, trailing letters or a number too long for an int,
// leaves the working size where it was.
TEST(Options, HebrewSizeField) {
  struct Case {
    const char* text;
    bool accepted;
    int size;  // the working size afterwards (starts at 38)
  };
  const Case cases[] = {
      {"5", true, 5},     {"42", true, 42},     {" 20 ", true, 20},
      {"4", false, 38},   {"43", false, 38},    {"", false, 38},
      {"-7", false, 38},  {"12abc", false, 38}, {"99999999999999", false, 38},
      {"abc", false, 38},
  };
  for (const Case& c : cases) {
    // Each case opens a new working copy from default settings, so a refused case is checked
    // against the untouched size and not against the previous case's result.
    OptionsWorkingCopy copy = openOptions(AppSettings{});
    EXPECT_EQ(setHebrewSizeField(copy, c.text), c.accepted) << c.text;
    EXPECT_EQ(copy.FontH_size, c.size) << c.text;
  }
}

// The chooser's height is taken by its magnitude, so -12 and 12 both give 12. The Latin range is 5
// to 38. Outside it, takeLatinFont returns false and the size stays 16, yet the weight, italic
// flag, charset and face name are still taken and the copy is still marked as chosen.
TEST(Options, LatinFontChoice) {
  struct Case {
    int height;
    bool inRange;
    int size;
  };
  const Case cases[] = {{-12, true, 12}, {12, true, 12},  {5, true, 5},     {38, true, 38},
                        {4, false, 16},  {39, false, 16}, {-72, false, 16}, {0, false, 16}};
  for (const Case& c : cases) {
    OptionsWorkingCopy copy = openOptions(AppSettings{});
    EXPECT_FALSE(copy.latinFontChosen);
    // The fields are height, weight, italic, charset and face name, in that order. The italic flag
    // true shows up as 1 in the working copy.
    ChosenLatinFont chosen{c.height, 400, true, 204, "DejaVu Serif"};
    EXPECT_EQ(takeLatinFont(copy, chosen), c.inRange) << c.height;
    EXPECT_EQ(copy.FontC_size, c.size) << c.height;
    EXPECT_TRUE(copy.latinFontChosen);
    EXPECT_EQ(copy.FontC_weight, 400);
    EXPECT_EQ(copy.FontC_italic, 1);
    EXPECT_EQ(copy.FontC_charset, 204);
    EXPECT_EQ(copy.FontC_name, "DejaVu Serif");
  }
  // A face name longer than the settings line holds is cut, never stored whole.
  OptionsWorkingCopy copy = openOptions(AppSettings{});
  takeLatinFont(copy, {12, 700, false, 238, std::string(60, 'F')});
  AppSettings s;
  // Only the stored settings are checked, so the 60-character name has been cut to kMaxNameLength
  // by the time applyOptions stores it.
  applyOptions(s, copy);
  EXPECT_EQ(s.FontC_name, std::string(kMaxNameLength, 'F'));
}

// Setting the text colour also sets slot 1. Index, search results and the lexicon header land in
// slots 2, 3 and 2 of their arrays.
TEST(Options, ColoursAndBold) {
  OptionsWorkingCopy copy = openOptions(AppSettings{});
  setBookColour(copy, BookColour::Text, makeColour(1, 2, 3));
  EXPECT_EQ(copy.bookColours[0], makeColour(1, 2, 3));
  EXPECT_EQ(copy.bookColours[1], makeColour(1, 2, 3));  // the copy follows the text colour
  setBookColour(copy, BookColour::Index, makeColour(4, 5, 6));
  setBookColour(copy, BookColour::SearchResults, makeColour(7, 8, 9));
  // Slot 1 follows only the text colour; later edits of the other slots leave it alone.
  EXPECT_EQ(copy.bookColours[1], makeColour(1, 2, 3));
  EXPECT_EQ(copy.bookColours[2], makeColour(4, 5, 6));
  EXPECT_EQ(copy.bookColours[3], makeColour(7, 8, 9));
  setLexiconColour(copy, LexiconColour::Header, makeColour(10, 11, 12));
  EXPECT_EQ(copy.lexColours[2], makeColour(10, 11, 12));

  // Hebrew bold is simply the weight: 700 when on, 400 when off.
  setHebrewBold(copy, true);
  EXPECT_EQ(copy.FontH_weight, 700);
  EXPECT_TRUE(hebrewBold(copy));
  setHebrewBold(copy, false);
  EXPECT_EQ(copy.FontH_weight, 400);
}

TEST(Options, ApplyStoresTheWorkingCopy) {
  AppSettings s;
  const AppSettings before = s;
  // An untouched working copy changes nothing.
  EXPECT_FALSE(applyOptions(s, openOptions(s)).anyChange);
  EXPECT_EQ(s, before);

  OptionsWorkingCopy copy = openOptions(s);
  copy.Opt_refresh = 0;
  copy.Opt_wheel = 1;
  copy.Opt_topmost = 1;
  copy.Opt_minim_books = 0;
  copy.Opt_script = 1;
  ASSERT_TRUE(setHebrewSizeField(copy, "24"));
  setLexiconColour(copy, LexiconColour::Comment, makeColour(0, 128, 0));
  // Latin values edited without the font chooser are not stored.
  copy.FontC_name = "Courier";
  const OptionsEffects fx = applyOptions(s, copy);
  EXPECT_TRUE(fx.anyChange);
  EXPECT_TRUE(fx.hebrewFontChanged);
  EXPECT_TRUE(fx.coloursChanged);
  EXPECT_TRUE(fx.scriptChanged);
  EXPECT_TRUE(fx.wheelChanged);
  EXPECT_TRUE(fx.topmostChanged);
  EXPECT_FALSE(fx.latinFontChanged);
  EXPECT_FALSE(fx.tooltipChanged);
  EXPECT_EQ(s.Opt_refresh, 0);
  EXPECT_EQ(s.Opt_wheel, 1);
  EXPECT_EQ(s.Opt_topmost, 1);
  EXPECT_EQ(s.Opt_minim_books, 0);
  EXPECT_EQ(s.Opt_script, 1);
  EXPECT_EQ(s.FontH_size, 24);
  // The comment colour set in the working copy ends up in Opt_lxcolors[0] of the settings.
  EXPECT_EQ(s.Opt_lxcolors[0], makeColour(0, 128, 0));
  EXPECT_EQ(s.FontC_name, before.FontC_name);

  // The copy is reopened from the stored settings so that the chooser's result is the only
  // difference; height -20 is stored as 20.
  copy = openOptions(s);
  takeLatinFont(copy, {-20, 400, false, 238, "Courier"});
  EXPECT_TRUE(applyOptions(s, copy).latinFontChanged);
  EXPECT_EQ(s.FontC_name, "Courier");
  EXPECT_EQ(s.FontC_size, 20);
}

// If the font is installed, the requested charset 204 is kept. If the UI reports it missing,
// kDefaultCodePage is returned, and no message is shown in either case.
TEST(Options, LatinFontCharset) {
  test::RecordingUi ui;
  EXPECT_EQ(changeLatinFontCharset(ui, "Arial", 204), 204);
  ui.setFontInstalled(false);
  EXPECT_EQ(changeLatinFontCharset(ui, "Arial", 204), kDefaultCodePage);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace selin
