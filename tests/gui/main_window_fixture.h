// Fixtures of the main window tests: a settings file naming the session's files, a small
// Czech-Hebrew dictionary pair and lexicon written with the core's own writers, and typing
// Hebrew words through the keys a person would press.
#pragma once

#include <QtTest>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "gui/main_window.h"
#include "support/file_builders.h"
#include "dictionary/lookup.h"
#include "text/codepage.h"
#include "text/hebrew.h"
#include "text/unicode.h"

namespace selin::guitest {

// Unicode Hebrew in reading order -> glyph bytes in visual order, as dictionaries store it.
inline std::string visual(const char* utf8) { return unicodeToVisualGlyphs(utf8).glyphs; }
inline std::string czech(const char* utf8) { return utf8ToLatin(utf8, 238); }

// The settings file for a session: the usual header and the 63 lines of `s`.
inline void writeSettings(const AppSettings& s) {
  const std::string def = defaultSettingsText(AppSettings{});
  std::string text;
  size_t pos = 0;
  for (int i = 0; i < 6; ++i) pos = def.find('\n', pos) + 1;
  text = def.substr(0, pos);
  for (int i = 0; i < kSettingLineCount; ++i) text += formatSettingLine(s, i) + "\n";
  selin::test::writeFile("selin.ini", text);
}

// The Czech-Hebrew pair of the fixtures, both directions sorted by the core.
struct Word {
  const char* czech;
  const char* hebrew;
};
inline const Word kWords[] = {
    {"otec", "אָב"},  {"dům", "בַּיִת"},    {"země", "אֶרֶץ"}, {"den", "יוֹם"},
    {"voda", "מַיִם"}, {"pokoj", "שָׁלוֹם"}, {"čas", "עֵת"},   {"žena", "אִשָּׁה"},
};

inline void writePair(const std::string& base, int extra = 0) {
  std::vector<test::DictRecord> into, from;
  for (const Word& w : kWords) {
    into.push_back({czech(w.czech), visual(w.hebrew), 's'});
    from.push_back({visual(w.hebrew), czech(w.czech), 's'});
  }
  for (int i = 0; i < extra; ++i) {
    char word[16];
    std::snprintf(word, sizeof word, "slovo%02d", i);
    into.push_back({word, visual("דָּבָר"), 'x'});
  }
  test::RecordingUi ui;
  for (int direction = 0; direction < 2; ++direction) {
    const std::string name = base + (direction == 0 ? ".2he" : ".he2");
    test::writeDictionary(name, direction, direction == 0 ? into : from);
    DictionarySlot slot;
    test::openInto(slot, name, direction);
    sortDictionaryFile(slot, ui);
  }
}

// A lexicon whose keys are given in key order; each comment names the word in Czech and
// repeats the headword as a Hebrew run.
inline void writeLexicon(const std::string& name) {
  std::vector<test::LexRecord> recs;
  for (const char* h : {"אָב", "אֶרֶץ", "בַּיִת", "יוֹם", "מַיִם"}) {
    const std::string key = unicodeToVisualGlyphs(h).glyphs;
    std::string comment;
    for (const Word& w : kWords)
      if (std::string(w.hebrew) == h) comment = czech(w.czech);
    comment += ", {" + key + "} " + czech("slovo z Písma");
    recs.push_back({reversed(key), {"H" + std::to_string(recs.size() + 1)}, comment});
  }
  test::makeLexicon(name, {test::item(10, 1, "Strong")}, recs);
}

// Copies the demo files shipped with the program into the working directory.
inline void copyDemo() {
  for (const QFileInfo& f : QDir(QStringLiteral(SELIN_DEMO_DIR)).entryInfoList(QDir::Files))
    QFile::copy(f.filePath(), QDir::current().filePath(f.fileName()));
}

// Writes the demo folder's own settings back without the splash and the character table,
// changed by `adjust`: the demo session a test then starts.
inline void writeDemoSettings(const std::function<void(AppSettings&)>& adjust = {}) {
  AppSettings s;
  test::RecordingUi quiet;
  loadSettings(SettingsPaths{}, s, quiet);
  s.Opt_splash = 0;
  s.Opt_chartable = 0;
  if (adjust) adjust(s);
  writeSettings(s);
}

// Starts the main window as the program does, without the splash picture, and shows it.
inline void startShown(gui::MainWindow& window) {
  gui::StartOptions o;
  o.splash = false;
  window.startUp(o);
  window.show();
}

inline AppSettings sessionSettings(int kind, int direction) {
  AppSettings s;
  s.dict[0] = {1, "pair.2he"};
  s.dict[1] = {1, "pair.he2"};
  s.lex[0] = {1, "lexicon.lex"};
  s.Opt_last_session[0] = kind;
  s.Opt_last_session[1] = direction;
  s.Opt_last_session[2] = 0;
  s.Opt_splash = 0;
  s.Opt_chartable = 0;
  s.Win_main = {50, 50, 850, 650};
  return s;
}

// Types the letters of a word stored in visual order as a person types them: in reading
// order (the first letter is the last stored byte), each through the key whose plain or Shift
// mapping gives it; final letters as their ordinary form (the field completes them), vowels
// left out.
inline void typeWord(QWidget* field, const std::string& visualGlyphs) {
  for (auto it = visualGlyphs.rbegin(); it != visualGlyphs.rend(); ++it) {
    uint8_t g = uint8_t(*it);
    if (isVowel(g)) continue;
    if (isFinalForm(g)) g = uint8_t(g + 1);
    for (int k = 0x21; k < 0x7F; ++k) {
      const bool plain = mapKey(uint8_t(k), false, false) == g;
      if (!plain && mapKey(uint8_t(k), true, false) != g) continue;
      const QChar c = QChar::fromLatin1(char(k));
      const Qt::Key key =
          c.isLetter() ? Qt::Key(Qt::Key_A + (c.toLower().unicode() - 'a')) : Qt::Key(k);
      QTest::sendKeyEvent(QTest::Click, field, key, QString(c),
                          plain ? Qt::NoModifier : Qt::ShiftModifier);
      break;
    }
  }
}

// The letters of a word without its vowels, as typing them leaves them.
inline std::string letters(const std::string& visualGlyphs) {
  std::string out;
  for (char c : visualGlyphs)
    if (!isVowel(uint8_t(c))) out += c;
  return out;
}

}  // namespace selin::guitest
