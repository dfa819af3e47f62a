// Small book files for the book tests, built with the writer, and helpers to open them into
// slots from memory or from the working directory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "book/book_file.h"
#include "book/book_window.h"
#include "book/book_writer.h"
#include "support/recording_ui.h"
#include "text/unicode.h"

namespace selin::test {

// Genesis 3 chapters, Exodus 2 chapters, Psalms 20 chapters with chapter c holding c verses
// (enough chapters for the binary search to run).
inline BookSource latinSource() {
  BookSource s;
  s.title = "Test Bible";
  s.charset = 238;
  s.books.push_back({"Genesis",
                     "Gen",
                     {{1, 1, "In the beginning"},
                      {1, 2, "And the earth"},
                      {1, 3, "Let there be light"},
                      {2, 1, "Thus the heavens"},
                      {2, 2, "And on the seventh day"},
                      {3, 1, "Now the serpent"}}});
  s.books.push_back({"Exodus",
                     "Exod",
                     {{1, 1, "These are the names"}, {1, 2, "Reuben Simeon"}, {2, 1, "abc d"}}});
  BookSourceBook psalms{"Psalms", "Ps", {}};
  for (int c = 1; c <= 20; ++c)
    for (int v = 1; v <= c; ++v)
      psalms.verses.push_back({c, v, "Psalm " + std::to_string(c) + " verse " + std::to_string(v)});
  s.books.push_back(psalms);
  return s;
}

// Unicode Hebrew (reading order) as stored verse text.
inline std::string glyphs(std::string_view unicode) { return unicodeToGlyphs(unicode).glyphs; }

inline BookSource hebrewSource() {
  BookSource s;
  s.title = "Hebrew";
  s.hebrew = true;
  s.books.push_back({"Genesis",
                     "Gen",
                     {{1, 1, glyphs("בְּרֵאשִׁית בָּרָא אֱלֹהִים")},
                      {1, 2, glyphs("וְהָאָרֶץ הָיְתָה תֹהוּ")},
                      {2, 1, glyphs("וַיְכֻלּוּ הַשָּׁמַיִם")}}});
  return s;
}

// A slot holding the bytes of a book file in memory, switched on and visible.
inline BookSlot slotFromBytes(const std::string& bytes, int index = 0) {
  BookSlot slot;
  slot.index = index;
  slot.position = {index, 1, 1, 1};
  slot.fileName = "memory.dbk";
  RecordingUi ui;
  if (!loadBookFile(slot, BookStream::fromBytes(bytes), ui)) {
    ADD_FAILURE() << "book did not load: " << (ui.messages.empty() ? "" : ui.messages[0].text);
    return slot;
  }
  slot.enabled = true;
  slot.visible = true;
  return slot;
}

inline BookSlot slotFromSource(const BookSource& source, int index = 0) {
  EXPECT_EQ(checkBookSource(source), "");
  return slotFromBytes(buildBookFile(source), index);
}

inline VersePosition at(int book, int chapter, int verse, int slot = 0) {
  return {slot, book, chapter, verse};
}

// Every byte is `hebrew` pixels wide in the Hebrew font and `latin` in the Latin font.
inline MeasureText fixedWidth(int hebrew = 10, int latin = 8) {
  return [=](std::string_view s, MeasureFont f) {
    return int(s.size()) * (f == MeasureFont::Hebrew ? hebrew : latin);
  };
}

inline BookDisplay testDisplay() {
  BookDisplay d;
  d.latinFace = "Arial";
  d.latinSize = 20;
  d.hebrewSize = 28;
  d.measure = fixedWidth();
  return d;
}

}  // namespace selin::test
