// Renders the main window offscreen into <build>/screenshots for people to look at: dictionary
// mode in both directions and lexicon mode, with Czech words, pointed Hebrew and a coloured
// lexicon record. Each shot also checks that the window drew what it shows.
#include <QtTest>
#include <memory>

#include "gui/dictionary/input_window.h"
#include "gui/lexicon/lexicon_input_window.h"
#include "gui/lexicon/lexicon_view.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/screenshot.h"
#include "gui/dictionary/word_list.h"
#include "main_window_fixture.h"

using namespace selin;
using namespace selin::gui;
using namespace selin::guitest;

namespace {

// SELIN_SCREENSHOT_DIR must expand to a string literal, since it is joined to "/" at compile time.
// shotPath("main_lexicon.png") gives that directory with "/main_lexicon.png" appended.
QString shotPath(const char* name) {
  return QStringLiteral(SELIN_SCREENSHOT_DIR "/") + QLatin1String(name);
}

struct Entry {
  const char* czech;
  const char* hebrew;
  char type;
};
// Czech words with their pointed Hebrew translations (s noun, v verb, a adjective).
const Entry kEntries[] = {
    {"bůh", "אֱלֹהִים", 's'}, {"čas", "עֵת", 's'},     {"člověk", "אָדָם", 's'}, {"dát", "נָתַן", 'v'},
    {"den", "יוֹם", 's'},   {"dobrý", "טוֹב", 'a'},  {"dům", "בַּיִת", 's'},    {"hora", "הַר", 's'},
    {"chléb", "לֶחֶם", 's'}, {"jít", "הָלַךְ", 'v'},    {"král", "מֶלֶךְ", 's'},   {"mluvit", "דִּבֶּר", 'v'},
    {"moře", "יָם", 's'},   {"noc", "לַיְלָה", 's'},   {"nebe", "שָׁמַיִם", 's'},  {"oheň", "אֵשׁ", 's'},
    {"otec", "אָב", 's'},   {"pokoj", "שָׁלוֹם", 's'}, {"řeka", "נָהָר", 's'},   {"slovo", "דָּבָר", 's'},
    {"srdce", "לֵב", 's'},  {"světlo", "אוֹר", 's'}, {"syn", "בֵּן", 's'},     {"učit", "לִמֵּד", 'v'},
    {"voda", "מַיִם", 's'},  {"země", "אֶרֶץ", 's'},   {"žena", "אִשָּׁה", 's'},   {"život", "חַיִּים", 's'},
};

// Each direction is written from the same kEntries rows, mirrored, then reopened and sorted in
// place by the core. List order therefore comes from the core's sort and not from kEntries: after
// typing "d", the into-Hebrew list reads dát, den, dobrý.
void writeDictionaries() {
  std::vector<test::DictRecord> into, from;
  for (const Entry& e : kEntries) {
    into.push_back({czech(e.czech), visual(e.hebrew), uint8_t(e.type)});
    from.push_back({visual(e.hebrew), czech(e.czech), uint8_t(e.type)});
  }
  // Collects whatever the sorter reports; nothing checks it.
  test::RecordingUi ui;
  for (int direction = 0; direction < 2; ++direction) {
    const std::string name = direction == 0 ? "ukazka.2he" : "ukazka.he2";
    test::writeFile(name, test::dictionaryBytes(direction, direction == 0 ? into : from,
                                                {.title = czech("Ukázkový slovník")}));
    DictionarySlot slot;
    test::openInto(slot, name, direction);
    sortDictionaryFile(slot, ui);
  }
}

// Builds the sample lexicon with two header items, filled for each record from strong and pron in
// that order.
void writeLexicon() {
  struct Rec {
    const char* key;
    const char* strong;
    const char* pron;
    const char* comment;  // UTF-8 with Hebrew runs in braces, in reading order
  } recs[] = {
      {"אָב", "H1", "ab", "otec, předek; {אֲבִי} otec (vazba). Také zakladatel rodu."},
      {"אָדָם", "H120", "adam", "člověk, lidstvo; vlastní jméno {אָדָם} Adam."},
      {"אוֹר", "H216", "or", "světlo, denní světlo; srovnej {אוֹר} a {מָאוֹר} svítilna."},
      {"אֶרֶץ", "H776", "erec", "země, pevnina, krajina; {הָאָרֶץ} ta země."},
      {"בַּיִת", "H1004", "bajit", "dům, příbytek, rodina; {בֵּית־אֵל} Bét-el, dům Boží."},
  };
  std::vector<test::LexRecord> out;
  for (const Rec& r : recs) {
    // Hebrew runs of the comment are stored as glyph bytes in visual order.
    std::string comment;
    std::string_view c(r.comment);
    // Splits the comment at each brace pair. The text before "{" is converted to the Czech code
    // page, the text inside the braces becomes visual glyphs, and scanning resumes after "}". For
    // the first record that gives a Latin part, one run and the converted tail. Without a "{", the
    // remaining text is converted whole and the loop ends.
    while (!c.empty()) {
      const size_t open = c.find('{');
      comment += czech(std::string(c.substr(0, open)).c_str());
      if (open == std::string_view::npos) break;
      const size_t close = c.find('}', open);
      comment += "{" + visual(std::string(c.substr(open + 1, close - open - 1)).c_str()) + "}";
      c = c.substr(close + 1);
    }
    // The key is stored as the reversed visual glyphs, as in the fixture lexicon of the other
    // tests.
    out.push_back({reversed(visual(r.key)), {r.strong, r.pron}, comment});
  }
  test::makeLexicon("ukazka.lex",
                    {test::item(8, 1, "Strong:"), test::item(12, 0, czech("Výslovnost:"))}, out);
}

}  // namespace

// The demo counts as present when its settings file exists; the other demo files are not checked.
bool haveDemo() { return QFileInfo::exists(QStringLiteral(SELIN_DEMO_DIR "/selin.ini")); }

class MainWindowScreenshots : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TempDir> dir_;
  test::RecordingUi ui_;

  // The settings name the sample files and a fixed 780 by 560 window, so every shot has the same
  // size. A window that is not exposed only warns, and the shot is still taken.
  std::unique_ptr<MainWindow> open(int kind, int direction) {
    AppSettings s;
    s.dict[0] = {1, "ukazka.2he"};
    s.dict[1] = {1, "ukazka.he2"};
    s.lex[0] = {1, "ukazka.lex"};
    s.Opt_last_session[0] = kind;
    s.Opt_last_session[1] = direction;
    s.Opt_splash = 0;
    s.Opt_chartable = 0;
    s.Win_main = {0, 0, 780, 560};
    writeSettings(s);
    auto w = std::make_unique<MainWindow>(ui_);
    startShown(*w);
    if (!QTest::qWaitForWindowExposed(w.get())) qWarning("not exposed");
    return w;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<test::TempDir>();
    writeDictionaries();
    writeLexicon();
  }
  void cleanup() { dir_.reset(); }

  // The sorted list for "d" starts dát, den, dobrý, so checking rows 0 and 2 confirms the lookup
  // ran before the picture is saved.
  void dictionaryIntoHebrew() {
    auto w = open(0, 0);
    w->searchEdit()->setText(QString::fromUtf8("d"));
    QCOMPARE(w->wordList()->text(0, 0), QString::fromUtf8("dát"));
    QCOMPARE(w->wordList()->text(2, 0), QString::fromUtf8("dobrý"));
    QVERIFY(saveScreenshot(*w, shotPath("main_dictionary_into_hebrew.png")));
    w->close();
  }

  // With no search word, the from-Hebrew list starts at its first key.
  void dictionaryFromHebrew() {
    auto w = open(0, 1);
    QCOMPARE(w->wordList()->text(0, 0), fromGlyphs(visual("אָב")));
    QVERIFY(saveScreenshot(*w, shotPath("main_dictionary_from_hebrew.png")));
    w->close();
  }

  // The demo files: the Czech-Hebrew pair, Strong's lexicon and three Bibles, opened as the
  // demo settings name them. (The time the start-up takes is measured in
  // bench/gui/startup_bench.cpp.)
  void demoData() {
    if (!haveDemo()) QSKIP("no demo data");
    test::TempDir demoDir;
    copyDemo();
    AppSettings s;
    test::RecordingUi quiet;
    // The copied demo settings are read and adjusted as writeDemoSettings does. They are then
    // reused by every shot, each changing only the session kind and direction.
    loadSettings(SettingsPaths{}, s, quiet);
    s.Opt_splash = 0;
    s.Opt_chartable = 0;
    s.Win_main = {0, 0, 780, 560};
    auto shot = [&](int kind, int direction, const char* search, const char* file) {
      s.Opt_last_session[0] = kind;
      s.Opt_last_session[1] = direction;
      writeSettings(s);
      auto w = std::make_unique<MainWindow>(ui_);
      startShown(*w);
      QVERIFY(QTest::qWaitForWindowExposed(w.get()));
      // The demo must start without recording any message.
      QVERIFY(ui_.messages.empty());
      // The search word goes in as bytes: visual glyphs for the lexicon, Czech code-page bytes for
      // the dictionary.
      if (search) w->searchEdit()->setBytes(kind == 1 ? visual(search) : czech(search));
      QVERIFY(!w->wordList()->text(0, 0).isEmpty());
      QVERIFY(saveScreenshot(*w, shotPath(file)));
      // Two sessions add a second picture: the word input window opened on row 0 of the
      // from-Hebrew dictionary, cancelled afterwards, and the record editor of the lexicon.
      if (kind == 0 && direction == 1) {
        w->command(Command::ToolEdit);
        QVERIFY(saveScreenshot(*w->inputWindow(), shotPath("demo_word_input.png")));
        w->inputWindow()->cancel();
      } else if (kind == 1) {
        w->command(Command::ToolEdit);
        QWidget* editor = w->lexiconInputWindow();
        QVERIFY(saveScreenshot(*editor, shotPath("demo_record_editor.png")));
      }
      w->close();
    };
    shot(0, 0, "d", "demo_dictionary_into_hebrew.png");
    shot(0, 1, nullptr, "demo_dictionary_from_hebrew.png");
    shot(1, 1, "אֲבִיגַיִל", "demo_lexicon.png");  // a record with a Hebrew run
  }

  void lexicon() {
    auto w = open(1, 1);
    // The record shown after this lookup must be the one whose comment holds "předek".
    w->command(Command::LookupWithoutFilter);
    QVERIFY(w->lexiconView()->toPlainText().contains(QString::fromUtf8("předek")));
    QVERIFY(saveScreenshot(*w, shotPath("main_lexicon.png")));
    w->close();
  }
};

QTEST_MAIN(MainWindowScreenshots)
#include "main_window_screenshot_test.moc"
