#include "app/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "support/truncation.h"

namespace selin {
namespace {

constexpr const char* kDefaultFile =
    "####################################################\n"
    "#       ---- Selin configuration file ----         #\n"
    "#    Do not edit unless you know what you do!      #\n"
    "#  Order of lines IS IMPORTANT, do not change it!  #\n"
    "# If you need help, contact: selin@selin.invalid   #\n"
    "####################################################\n"
    "Dict0C=0\nDict0H=0\nDict1C=0\nDict1H=0\nDict2C=0\nDict2H=0\n"
    "Lex0=0\nLex1=0\nLex2=0\n"
    "Book0=0\nBook1=0\nBook2=0\nBook3=0\nBook4=0\nBook5=0\n"
    "Dict0CFile=\nDict0HFile=\nDict1CFile=\nDict1HFile=\nDict2CFile=\nDict2HFile=\n"
    "Lex0File=\nLex1File=\nLex2File=\n"
    "Book0File=\nBook1File=\nBook2File=\nBook3File=\nBook4File=\nBook5File=\n"
    "Opt_saveonexit=1\n"
    "Opt_last_session=0, 1, 0\n"
    "Opt_refresh=1\nOpt_script=0\nOpt_tooltip=1\nOpt_chartable=1\nOpt_topmost=0\n"
    "Opt_wheel=0\nOpt_splash=1\nOpt_autoend=1\nOpt_minim_books=1\n"
    "Opt_width_dict=50\nOpt_width_lex=30\n"
    "Opt_lxcolors=0, 0, 0, 0, 0, 255, 255, 0, 0\n"
    "Opt_bkcolors=0, 0, 0, 0, 0, 255, 255, 0, 0\n"
    "FontC_size=16\nFontC_weight=700\nFontC_italic=0\nFontC_charset=238\n"
    "FontC_name=Arial\n"
    "FontH_size=38\nFontH_weight=400\n"
    "Win_main=100, 100, 500, 300\n"
    "Win_input=150, 150, 450, 280\n"
    "Win_input2=150, 150, 550, 480\n"
    "Win_table=0, 0, 165, 200\n"
    "Book0Cfg=100, 100, 300, 250, 1, 1\n"
    "Book1Cfg=116, 116, 316, 266, 1, 1\n"
    "Book2Cfg=132, 132, 332, 282, 1, 1\n"
    "Book3Cfg=148, 148, 348, 298, 1, 1\n"
    "Book4Cfg=164, 164, 364, 314, 1, 1\n"
    "Book5Cfg=180, 180, 380, 330, 1, 1\n"
    "BookSearchCfg=150, 150, 350, 300\n";

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The setting lines of a file (neither empty nor comments).
std::vector<std::string> settingLinesOf(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& l : splitLines(text))
    if (!l.empty() && l[0] != '#') out.push_back(l);
  return out;
}

AppSettings readText(const std::string& text, AppSettings s = {}) {
  test::writeFile("selin.ini", text);
  test::RecordingUi ui;
  EXPECT_EQ(loadSettings({}, s, ui), LoadResult::Read);
  EXPECT_TRUE(ui.messages.empty());
  return s;
}

// A full file of the given settings as the program writes them, with no header.
std::string fileOf(const AppSettings& s) {
  std::string text;
  for (int i = 0; i < kSettingLineCount; ++i) text += formatSettingLine(s, i) + "\n";
  return text;
}

// Settings that differ from the defaults in every line.
AppSettings changedSettings() {
  AppSettings s;
  for (int i = 0; i < kDictionarySlots; ++i) s.dict[i] = {1, "d" + std::to_string(i) + ".2he"};
  for (int i = 0; i < kLexiconSlots; ++i) s.lex[i] = {1, "l" + std::to_string(i) + ".lex"};
  for (int i = 0; i < kBookSlots; ++i) s.book[i] = {1, "b" + std::to_string(i) + ".dbk"};
  s.Opt_saveonexit = 0;
  s.Opt_last_session[0] = 1, s.Opt_last_session[1] = 0, s.Opt_last_session[2] = 2;
  s.Opt_refresh = 0, s.Opt_script = 1, s.Opt_tooltip = 0, s.Opt_chartable = 0;
  s.Opt_topmost = 1, s.Opt_wheel = 1, s.Opt_splash = 0, s.Opt_autoend = 0;
  s.Opt_minim_books = 0, s.Opt_width_dict = 70, s.Opt_width_lex = 20;
  s.Opt_lxcolors[0] = makeColour(1, 2, 3), s.Opt_lxcolors[1] = makeColour(4, 5, 6);
  s.Opt_lxcolors[2] = makeColour(7, 8, 9);
  s.Opt_bkcolors[0] = s.Opt_bkcolors[1] = makeColour(10, 11, 12);
  s.Opt_bkcolors[2] = makeColour(13, 14, 15), s.Opt_bkcolors[3] = makeColour(16, 17, 18);
  s.FontC_size = 12, s.FontC_weight = 400, s.FontC_italic = 1, s.FontC_charset = 204;
  s.FontC_name = "Times New Roman";
  s.FontH_size = 30, s.FontH_weight = 700;
  s.Win_main = {1, 2, 3, 4}, s.Win_input = {5, 6, 7, 8}, s.Win_input2 = {9, 10, 11, 12};
  s.Win_table = {13, 14, 15, 16};
  for (int i = 0; i < kBookSlots; ++i) s.bookCfg[i] = {{i, i + 1, i + 2, i + 3}, 0, 1};
  s.BookSearchCfg = {17, 18, 19, 20};
  return s;
}

WindowFacts allWindowsUsable() {
  WindowFacts w;
  for (bool& b : w.bookWindowUsable) b = true;
  w.bookSearchUsable = true;
  return w;
}

TEST(SettingsFile, MissingFileIsCreatedWithDefaultsAndRead) {
  test::TempDir dir;
  test::RecordingUi ui;
  AppSettings s;
  EXPECT_EQ(loadSettings({}, s, ui), LoadResult::CreatedDefault);
  EXPECT_EQ(test::readFile("selin.ini"), kDefaultFile);
  EXPECT_FALSE(test::exists("temp2.tmp"));
  ASSERT_EQ(ui.ids(), std::vector<int>{2145});
  EXPECT_EQ(ui.messages[0].text,
            "Nelze otevřít soubor selin.ini. Tento soubor se nyní vytvoří se standardním "
            "nastavením.");
  EXPECT_EQ(ui.messages[0].caption, "Varování");
  EXPECT_EQ(ui.messages[0].icon, Icon::Warning);
  for (const std::string& l : splitLines(kDefaultFile)) {
    if (l[0] == '#') {
      EXPECT_EQ(l.size(), 52u) << l;
    }
  }

  // The default file differs from the held defaults only in the synchronised flags.
  AppSettings expected;
  for (BookWindowCfg& b : expected.bookCfg) b.synchronised = 1;
  EXPECT_EQ(s, expected);
}

TEST(SettingsFile, DefaultsStayWhenTheFileCannotBeCreated) {
  test::TempDir dir;
  test::RecordingUi ui;
  AppSettings s;
  SettingsPaths paths{"missing/selin.ini"};
  EXPECT_EQ(loadSettings(paths, s, ui), LoadResult::DefaultsKept);
  EXPECT_EQ(ui.ids(), std::vector<int>{2145});
  EXPECT_EQ(s, AppSettings{});
}

// Reading is by position: the key text is never looked at.
TEST(SettingsFile, ReadsByPositionNotByKey) {
  test::TempDir dir;
  AppSettings changed = changedSettings();
  std::vector<std::string> lines = settingLinesOf(fileOf(changed));

  std::string wrongKeys;
  for (size_t i = 0; i < lines.size(); ++i)
    wrongKeys += "Key" + std::to_string(i) + lines[i].substr(lines[i].find('=')) + "\n";
  EXPECT_EQ(readText(wrongKeys), changed);

  // The right keys with Opt_refresh and Opt_script swapped: the values follow the position.
  std::swap(lines[32], lines[33]);
  std::string swapped;
  for (const std::string& l : lines) swapped += l + "\n";
  AppSettings s = readText(swapped);
  EXPECT_EQ(s.Opt_refresh, changed.Opt_script);
  EXPECT_EQ(s.Opt_script, changed.Opt_refresh);
}

TEST(SettingsFile, ValuesParseAsWritten) {
  struct Case {
    const char* key;    // the line, by its key
    const char* value;  // the text after "="
    const char* line;   // the line as written afterwards
  } cases[] = {
      {"Opt_last_session", " 1,0,  2", "Opt_last_session=1, 0, 2"},
      {"Opt_last_session", "1 ,0,2", "Opt_last_session=1, 1, 0"},  // comma must follow
      {"Opt_last_session", "x, 0, 2", "Opt_last_session=0, 1, 0"},
      {"Opt_last_session", "7, 0, 3", "Opt_last_session=0, 0, 0"},  // out of range kept
      {"Opt_width_dict", "101", "Opt_width_dict=50"},
      {"Opt_width_lex", "\t+25trailing", "Opt_width_lex=25"},
      {"Win_main", "1, 2, x, 4", "Win_main=1, 2, 500, 300"},
      {"Win_table", "-5,-6,7,8", "Win_table=-5, -6, 7, 8"},
      {"FontC_size", "99999999999", "FontC_size=16"},
      {"FontC_size", "-2147483648", "FontC_size=-2147483648"},
      {"FontC_size", "", "FontC_size=16"},
      {"Book2Cfg", "1, 2, 3, 4, 0", "Book2Cfg=1, 2, 3, 4, 0, 0"},
      {"Dict1HFile", "  a.he2  b", "Dict1HFile=a.he2"},
      {"Lex0File", "", "Lex0File="},
      {"Book5File", "abcdefghijklmnopqrstuvwxyz0123456789",
       "Book5File=abcdefghijklmnopqrstuvwxyz01234"},
      {"FontC_name", " Times New Roman ", "FontC_name= Times New Roman "},
      {"FontC_name", "abcdefghijklmnopqrstuvwxyz0123456789",
       "FontC_name=abcdefghijklmnopqrstuvwxyz01234"},
      {"Opt_lxcolors", "1,2,3, 4,5,6, 7,8", "Opt_lxcolors=1, 2, 3, 4, 5, 6, 7, 8, 0"},
      {"Opt_lxcolors", "256, 0, 0, 0, 0, 0, 0, 0, 0", "Opt_lxcolors=0, 0, 0, 0, 0, 0, 0, 0, 0"},
      {"Opt_bkcolors", "9, 8, 7, 6, 5, 4, 3, 2, 1", "Opt_bkcolors=9, 8, 7, 6, 5, 4, 3, 2, 1"},
  };
  auto lineOf = [](std::string_view key) {
    for (int i = 0; i < kSettingLineCount; ++i)
      if (settingLines()[i].key == key) return i;
    ADD_FAILURE() << key;
    return 0;
  };
  for (const Case& c : cases) {
    AppSettings s;
    int line = lineOf(c.key);
    parseSettingValue(s, line, c.value);
    EXPECT_EQ(formatSettingLine(s, line), c.line) << c.key << "=" << c.value;
  }
  AppSettings s;
  parseSettingValue(s, lineOf("Opt_bkcolors"), "9, 8, 7, 6, 5, 4, 3, 2, 1");
  EXPECT_EQ(s.Opt_bkcolors[0], makeColour(9, 8, 7));
  EXPECT_EQ(s.Opt_bkcolors[1], makeColour(9, 8, 7));  // the copy follows the text colour
  EXPECT_EQ(s.Opt_bkcolors[2], makeColour(6, 5, 4));
  EXPECT_EQ(s.Opt_bkcolors[3], makeColour(3, 2, 1));
  EXPECT_EQ(s.Opt_bkcolors[3], 0x010203u);
}

TEST(SettingsFile, ReadSettingLineSkipsCommentsAndCutsLines) {
  std::string longLine(600, 'x');
  const std::string text = "# comment\n\nA=1\nB=2 # note\nno equals\n  \n=\nC=a=b\r\n\r\n" +
                           longLine + "=7\nD=8\n#x=1\nlast=9";
  std::vector<std::string> values;
  size_t pos = 0;
  for (std::string v; readSettingLine(text, pos, v);) values.push_back(v);
  EXPECT_EQ(pos, text.size());
  std::vector<std::string> expected = {
      "1", "2 ", "no equals", "  ", "", "a=b", std::string(512, 'x'), "8", "9"};
  EXPECT_EQ(values, expected);
}

TEST(SettingsFile, FewerLinesKeepDefaultsAndTheirCount) {
  test::TempDir dir;
  AppSettings changed = changedSettings();
  changed.Opt_saveonexit = 1;
  std::vector<std::string> lines = settingLinesOf(fileOf(changed));
  std::string text;
  for (int i = 0; i < 40; ++i) text += lines[i] + "\n";
  AppSettings s = readText(text);
  EXPECT_EQ(s.Opt_chartable, changed.Opt_chartable);          // line 36
  EXPECT_EQ(s.Opt_width_dict, AppSettings{}.Opt_width_dict);  // line 42: not in the file
  EXPECT_EQ(s.Win_main, AppSettings{}.Win_main);

  s.Opt_refresh = 1;
  ASSERT_EQ(saveSettings({}, s, allWindowsUsable()), SaveResult::Saved);
  std::vector<std::string> saved = settingLinesOf(test::readFile("selin.ini"));
  ASSERT_EQ(saved.size(), 40u);
  EXPECT_EQ(saved[32], "Opt_refresh=1");
}

// Comment and empty lines stay where they are, also around and after the last setting line;
// a long comment line is kept whole and does not shift the settings after it.
TEST(SettingsFile, SaveKeepsCommentsInPlace) {
  test::TempDir dir;
  AppSettings old = changedSettings();
  old.Opt_saveonexit = 1;
  std::vector<std::string> lines = settingLinesOf(fileOf(old));
  std::string longComment = "#" + std::string(700, '-');
  std::string text = std::string(kDefaultFile).substr(0, 6 * 53);
  for (int i = 0; i < kSettingLineCount; ++i) {
    if (i == 10) text += "# dictionaries end here\n";
    if (i == 40) text += "\n" + longComment + "\n";
    text += lines[i] + "\n";
  }
  text += "# the end\n";
  AppSettings s = readText(text);
  EXPECT_EQ(s, old);

  AppSettings now = s;
  now.Opt_width_lex = 55;
  now.BookSearchCfg.left = 99;
  ASSERT_EQ(saveSettings({}, now, allWindowsUsable()), SaveResult::Saved);
  std::string saved = test::readFile("selin.ini");
  std::vector<std::string> expectedLines = splitLines(text);
  for (std::string& l : expectedLines) {
    if (l.rfind("Opt_width_lex=", 0) == 0) l = "Opt_width_lex=55";
    if (l.rfind("BookSearchCfg=", 0) == 0) l = formatSettingLine(now, 62);
  }
  EXPECT_EQ(splitLines(saved), expectedLines);
  EXPECT_EQ(readText(saved), now);
}

TEST(SettingsFile, SaveReplacesOnlyWhatItMay) {
  AppSettings old;
  AppSettings now = changedSettings();
  struct Case {
    const char* name;
    int32_t saveOnExit;
    WindowFacts windows;
    std::function<bool(int line)> replaced;  // which lines take the new values
  } cases[] = {
      {"save on exit", 1, allWindowsUsable(), [](int) { return true; }},
      {"options kept", 0, allWindowsUsable(), [](int line) { return line < 32; }},
      {"main window minimised", 1,
       [] {
         WindowFacts w = allWindowsUsable();
         w.mainMinimised = true;
         return w;
       }(),
       [](int line) { return line != 52; }},
      {"book windows 1 and 4 missing or minimised, no search window", 1,
       [] {
         WindowFacts w = allWindowsUsable();
         w.bookWindowUsable[1] = w.bookWindowUsable[4] = false;
         w.bookSearchUsable = false;
         return w;
       }(),
       [](int line) { return line != 57 && line != 60 && line != 62; }},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    std::string oldText = defaultSettingsText(old);
    test::writeFile("selin.ini", oldText);
    now.Opt_saveonexit = c.saveOnExit;
    ASSERT_EQ(saveSettings({}, now, c.windows), SaveResult::Saved) << c.name;
    std::vector<std::string> saved = settingLinesOf(test::readFile("selin.ini"));
    std::vector<std::string> before = settingLinesOf(oldText);
    ASSERT_EQ(saved.size(), size_t(kSettingLineCount)) << c.name;
    for (int i = 0; i < kSettingLineCount; ++i)
      EXPECT_EQ(saved[i], c.replaced(i) ? formatSettingLine(now, i) : before[i])
          << c.name << ", line " << i + 1;
    EXPECT_FALSE(test::exists("temp2.tmp"));
  }
}

// Fails the N-th write operation of a save for N = 1, 2, ... until the save succeeds: the
// settings file is always whole (old or new) and the temporary file never stays behind.
TEST(SettingsFile, FailedSaveLeavesTheFileIntact) {
  test::TempDir dir;
  std::string oldText = kDefaultFile;
  test::writeFile("selin.ini", oldText);
  AppSettings now = changedSettings();
  now.Opt_saveonexit = 1;
  for (int n = 1;; ++n) {
    FailingFileSystem faults;
    faults.failChange(n);
    SaveResult r = saveSettings({}, now, allWindowsUsable());
    faults.off();
    EXPECT_FALSE(test::exists("temp2.tmp")) << n;
    if (r == SaveResult::Saved) break;
    EXPECT_EQ(r, SaveResult::WriteFailed);
    EXPECT_EQ(test::readFile("selin.ini"), oldText) << n;
    ASSERT_LT(n, 200);
  }
  EXPECT_EQ(readText(test::readFile("selin.ini")), now);
}

TEST(SettingsFile, SaveWithoutASettingsFileWritesNothing) {
  test::TempDir dir;
  EXPECT_EQ(saveSettings({}, changedSettings(), allWindowsUsable()), SaveResult::NoSettingsFile);
  EXPECT_FALSE(test::exists("selin.ini"));
  EXPECT_FALSE(test::exists("temp2.tmp"));
}

TEST(SettingsFile, DerivedCharacterHeights) {
  struct Case {
    int latinSize, hebrewSize, latinHeight, hebrewHeight;
  } cases[] = {{16, 38, 22, 45},     {10, 10, 14, 12},
               {5, 5, 7, 6},         {0, 0, 0, 0},
               {-10, -10, -14, -12}, {2000000000, 2000000000, INT32_MAX, INT32_MAX}};
  for (const Case& c : cases) {
    AppSettings s;
    s.FontC_size = c.latinSize;
    s.FontH_size = c.hebrewSize;
    FontWorkingCopy f = makeFontWorkingCopy(s);
    EXPECT_EQ(f.latinHeight, c.latinHeight) << c.latinSize;
    EXPECT_EQ(f.hebrewHeight, c.hebrewHeight) << c.hebrewSize;
  }
}

TEST(SettingsCli, ShowPrintsEveryLineAndCreatesAMissingFile) {
  test::TempDir dir;
  test::CliResult r = test::runCli({"settings", "show"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err,
            "[2145] Nelze otevřít soubor selin.ini. Tento soubor se nyní vytvoří se standardním "
            "nastavením.\n");
  EXPECT_EQ(r.out, std::string(kDefaultFile).substr(6 * 53));
  EXPECT_EQ(test::readFile("selin.ini"), kDefaultFile);

  test::writeFile("other.ini", "#\nA=1\nB=0\n");
  r = test::runCli({"settings", "show", "other.ini"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(splitLines(r.out)[1], "Dict0H=0");
  EXPECT_EQ(splitLines(r.out)[0], "Dict0C=1");
  EXPECT_EQ(test::runCli({"settings", "list"}).exitCode, 2);

  // A folder, or a file that cannot be created, is no settings file.
  std::filesystem::create_directory("folder");
  for (const char* bad : {"folder", "missing/selin.ini"}) {
    r = test::runCli({"settings", "show", bad});
    EXPECT_EQ(r.exitCode, 1) << bad;
    EXPECT_EQ(r.err.substr(r.err.find("[2017]")),
              "[2017] Soubor " + std::string(bad) +
                  " nelze otevřít! \n\nZkontrolujte prosím nastavení programu\n")
        << bad;
    EXPECT_EQ(r.out, "") << bad;
  }
}

// Every damaged copy of a settings file is read (settings it cannot read keep their values) and
// saved again without a crash, and what was saved reads back the same.
TEST(SettingsFile, EveryTruncationAndFlippedByte) {
  test::TempDir dir;
  const int cases = test::forEachTruncation(
      fileOf(changedSettings()), [](const std::string& bytes, const std::string& what) {
        test::writeFile("selin.ini", bytes);
        test::RecordingUi ui;
        AppSettings s;
        ASSERT_EQ(loadSettings({"selin.ini"}, s, ui), LoadResult::Read) << what;
        EXPECT_TRUE(ui.messages.empty()) << what;
        ASSERT_EQ(saveSettings({"selin.ini"}, s, {}), SaveResult::Saved) << what;
        AppSettings again;
        ASSERT_EQ(loadSettings({"selin.ini"}, again, ui), LoadResult::Read) << what;
        EXPECT_EQ(again, s) << what;
      });
  std::printf("damaged-file cases: settings %d\n", cases);
}

TEST(ParseNumber, ReadsALeadingIntegerAsPercentD) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
    size_t end;
  } cases[] = {
      {"238", true, 238, 3},
      {"  -12x", true, -12, 5},
      {"+7, 8", true, 7, 2},
      {"x1", false, 0, 0},
      {"", false, 0, 0},
      {"-", false, 0, 0},
      {"2147483647", true, INT32_MAX, 10},
      {"2147483648", false, 0, 0},
      {"-2147483648", true, INT32_MIN, 11},
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    int32_t value = 0;
    EXPECT_EQ(parseNumber(c.text, pos, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(pos, c.end) << c.text;
  }
}

}  // namespace
}  // namespace selin
