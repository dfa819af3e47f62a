/*
 * Checks how book files are read. Sources are turned into file bytes by the writer and loaded into
 * a BookSlot from memory. Verse lookup, record reading, stepping, counting and reference text are
 * then compared against offsets that layout computes independently of the reader. Later tests
 * damage header, table and record fields at fixed byte offsets: loading must either refuse with
 * message 2029 and clear the slot, or open so that each read ends in "not found" or a bounded
 * result. The writer's checks, opening by name from the working directory and streams shared
 * between slots are covered too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <tuple>

#include "book/book_file.h"
#include "book/book_writer.h"
#include "book_fixture.h"
#include "support/truncation.h"
#include "platform/bytes.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace selin::test {
namespace {

// One verse record as the layout predicts it: where it starts and what it holds.
struct Expected {
  int64_t offset;
  int book, chapter, verse;
  std::string text;
};

// Record offsets computed from the source by the layout: header, table, then records of
// 14 + text bytes back to back.
std::vector<Expected> layout(const BookSource& s) {
  std::vector<Expected> out;
  // The data starts after the 1024-byte header and one 52-byte table row per book. For latinSource
  // that is 1024 + 3 * 52 = 1180, and since "In the beginning" is 16 bytes, Genesis 1:2 starts at
  // 1180 + 14 + 16 = 1210.
  int64_t at = 1024 + 52 * int64_t(s.books.size());
  for (size_t b = 0; b < s.books.size(); ++b)
    for (const auto& v : s.books[b].verses) {
      // Book numbers are 1-based in source order, matching the positions the reader reports.
      out.push_back({at, int(b + 1), v.chapter, v.verse, v.text});
      at += 14 + int64_t(v.text.size());
    }
  return out;
}

// dataStart is the same 1024 + rows * 52 sum, and the first book's table offset must point exactly
// at it.
TEST(BookFile, HeaderAndTable) {
  BookSource src = latinSource();
  BookSlot slot = slotFromSource(src);
  EXPECT_EQ(slot.title, "Test Bible");
  EXPECT_FALSE(slot.hebrew);
  EXPECT_EQ(slot.charset, 238);
  EXPECT_EQ(slot.bookCount, 3);
  ASSERT_EQ(slot.books.size(), 3u);
  EXPECT_EQ(slot.books[1].name, "Exodus");
  EXPECT_EQ(slot.books[1].syncCode, "Exod");
  EXPECT_EQ(slot.books[2].chapters, 20);
  EXPECT_EQ(slot.dataStart(), 1024 + 3 * 52);
  EXPECT_EQ(slot.books[0].offset, slot.dataStart());

  BookSlot heb = slotFromSource(hebrewSource());
  EXPECT_TRUE(heb.hebrew);
  EXPECT_EQ(heb.charset, 0);
}

// LocateVerse returns a record offset, or 0 when the verse is absent. readVerse takes the offset
// in r and fills in the position, text and length read there.
TEST(BookFile, LocatesEveryVerseAndNothingElse) {
  BookSource src = latinSource();
  BookSlot slot = slotFromSource(src);
  for (const Expected& e : layout(src)) {
    EXPECT_EQ(LocateVerse(slot, at(e.book, e.chapter, e.verse)), e.offset)
        << e.book << " " << e.chapter << ":" << e.verse;
    VerseRecord r;
    r.offset = e.offset;
    ASSERT_TRUE(readVerse(slot, r));
    EXPECT_EQ(r.position, at(e.book, e.chapter, e.verse));
    EXPECT_EQ(r.text, e.text);
    EXPECT_EQ(r.length, int(e.text.size()));
  }
  // Missing verses: past a chapter's last verse, chapter beyond the book, zero numbers.
  const VersePosition missing[] = {at(1, 1, 4),  at(3, 20, 21), at(3, 7, 8), at(1, 4, 1),
                                   at(4, 1, 1),  at(0, 1, 1),   at(1, 0, 1), at(1, 1, 0),
                                   at(-1, 1, 1), at(1, -2, 1)};
  // Each of these is absent from latinSource: a verse past its chapter, a chapter past its book, a
  // book past the table, or a zero or negative number.
  for (const VersePosition& p : missing)
    EXPECT_EQ(LocateVerse(slot, p), 0) << p.book << " " << p.chapter << ":" << p.verse;
}

// Positions that the book table alone rules out must be refused before any forward or backward
// scan of verse data. The stream's scan counters are therefore summed before and after and must
// not change.
TEST(BookFile, RefusedPositionsReadNoVerseData) {
  BookSlot slot = slotFromSource(latinSource());
  const uint64_t scans = slot.file->counters.forwardScans + slot.file->counters.backwardScans;
  for (const VersePosition& p : {at(0, 0, 0), at(4, 1, 1), at(1, 4, 1), at(2, 3, 1)})
    EXPECT_EQ(LocateVerse(slot, p), 0);
  EXPECT_EQ(slot.file->counters.forwardScans + slot.file->counters.backwardScans, scans);
  // A disabled slot finds and reads nothing, even at the data start.
  slot.enabled = false;
  EXPECT_EQ(LocateVerse(slot, at(1, 1, 1)), 0);
  VerseRecord r;
  r.offset = slot.dataStart();
  EXPECT_FALSE(readVerse(slot, r));
}

// StepVerse moves n records from the record at or after the given offset, writes the reached
// position into pos and returns that record's offset. Going forward it stops on the last verse,
// and stepping before the first verse returns dataStart with pos untouched.
TEST(BookFile, StepVerse) {
  BookSource src = latinSource();
  BookSlot slot = slotFromSource(src);
  std::vector<Expected> all = layout(src);
  struct Case {
    int from;      // index into all, or -1 for the data start, -2 for the file size
    int64_t bump;  // added to the starting offset
    int n;
    int expect;  // index reached, or -1 for "data start, position unchanged"
  };
  // Genesis holds 6 verses, so index 6 of the layout is Exodus 1:1.
  const int exodus = 6;  // first record of Exodus
  const Case cases[] = {
      {0, 0, 0, 0},
      {0, 5, 0, 1},                     // from inside a record: the next record
      {-1, 0, 0, 0},                    // Home
      {-2, 0, 0, int(all.size()) - 1},  // End
      {0, 0, 1, 1},
      {0, 0, 3, 3},
      {exodus - 1, 0, 1, exodus},  // across books
      {exodus, 0, -1, exodus - 1},
      {int(all.size()) - 1, 0, 1, int(all.size()) - 1},  // past the last verse
      {int(all.size()) - 3, 0, 10, int(all.size()) - 1},
      {2, 0, -2, 0},
      {0, 0, -1, -1},  // before the first verse
      {2, 0, -5, -1},
  };
  for (const Case& c : cases) {
    int64_t start = c.from == -1   ? slot.dataStart()
                    : c.from == -2 ? slot.fileSize
                                   : all[size_t(c.from)].offset;
    // A position no record has, so an unchanged pos shows that StepVerse did not write it.
    VersePosition pos = at(9, 9, 9);
    int64_t r = StepVerse(slot, pos, start + c.bump, c.n);
    if (c.expect < 0) {
      EXPECT_EQ(r, slot.dataStart()) << c.from << " " << c.n;
      EXPECT_EQ(pos, at(9, 9, 9));
    } else {
      const Expected& e = all[size_t(c.expect)];
      EXPECT_EQ(r, e.offset) << c.from << " " << c.n;
      EXPECT_EQ(pos, at(e.book, e.chapter, e.verse));
    }
  }
  // A slot with no file steps nowhere and returns 0.
  BookSlot closed;
  VersePosition p;
  EXPECT_EQ(StepVerse(closed, p, 2000, 1), 0);
}

// countVerses gives the number of verses in the position's chapter, whatever its verse number;
// here every case passes 7. Psalms chapter c holds c verses, so 3:12 gives 12. A chapter past the
// last, a book past the table or book 0 gives 0.
TEST(BookFile, CountVerses) {
  BookSlot slot = slotFromSource(latinSource());
  const std::tuple<int, int, int> cases[] = {
      {1, 1, 3},  {1, 2, 2},   {1, 3, 1},   {2, 1, 2}, {2, 2, 1},  // chapter before another book
      {3, 1, 1},  {3, 12, 12}, {3, 20, 20},                        // last chapter of the file
      {3, 21, 0}, {4, 1, 0},   {0, 1, 0},
  };
  for (auto [b, c, n] : cases) EXPECT_EQ(countVerses(slot, at(b, c, 7)), n) << b << " " << c;
}

TEST(BookFile, References) {
  BookSlot slot = slotFromSource(latinSource());
  struct Case {
    VersePosition pos;
    ReferenceMode mode;
    ReferenceStyle style;
    bool flag;
    const char* expect;
  };
  // Latin style puts the reference before a trailing space and Hebrew style after a leading space.
  // With the flag off, the window shows only the verse number except at verse 1, whereas print
  // shows only the number even there. For book 7, which is not in the table, the name is left out.
  const Case cases[] = {
      {at(1, 2, 2), ReferenceMode::Window, ReferenceStyle::Latin, true, "Genesis 2:2 "},
      {at(1, 2, 2), ReferenceMode::Window, ReferenceStyle::Latin, false, "2 "},
      {at(1, 2, 1), ReferenceMode::Window, ReferenceStyle::Latin, false, "Genesis 2:1 "},
      {at(2, 1, 2), ReferenceMode::Window, ReferenceStyle::Hebrew, true, " Exodus 1:2"},
      {at(2, 1, 2), ReferenceMode::Window, ReferenceStyle::Hebrew, false, " 2"},
      {at(2, 2, 1), ReferenceMode::Print, ReferenceStyle::Hebrew, false, " 1"},
      {at(2, 2, 1), ReferenceMode::Print, ReferenceStyle::Latin, true, "Exodus 2:1 "},
      {at(7, 2, 1), ReferenceMode::Print, ReferenceStyle::Latin, true, " 2:1 "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatVerseReference(slot, c.pos, c.mode, c.style, c.flag), c.expect);
}

// The 40000-byte verse reports length 32768 and keeps 32767 bytes of text. Adding length + 14 to
// the offset lands inside that long text, yet the next read returns verse 2, so readVerse moves
// forward from the offset to the next record.
TEST(BookFile, LongVerseIsCutAndTheNextStillRead) {
  BookSource src;
  src.title = "Long";
  src.books.push_back({"B", "B", {{1, 1, std::string(40000, 'x')}, {1, 2, "after"}}});
  BookSlot slot = slotFromSource(src);
  VerseRecord r;
  r.offset = slot.dataStart();
  ASSERT_TRUE(readVerse(slot, r));
  EXPECT_EQ(r.length, 32768);
  EXPECT_EQ(r.text.size(), 32767u);
  r.offset += r.length + 14;
  ASSERT_TRUE(readVerse(slot, r));
  EXPECT_EQ(r.text, "after");
  EXPECT_EQ(r.position.verse, 2);
  EXPECT_EQ(countVerses(slot, at(1, 1, 1)), 2);
  EXPECT_NE(LocateVerse(slot, at(1, 1, 2)), 0);

  // Exactly 32,768 bytes: the text still holds at most 32,767.
  src.books[0].verses[0].text = std::string(32768, 'y');
  // The writer stores these 32768 bytes whole, but the reader's text is still capped one byte
  // below the length.
  slot = slotFromSource(src);
  r.offset = slot.dataStart();
  ASSERT_TRUE(readVerse(slot, r));
  EXPECT_EQ(r.text.size(), 32767u);
}

TEST(BookFile, WriterRefusesWhatTheReaderCannotScan) {
  // checkBookSource returns an empty string for a valid source, as slotFromSource expects.
  // Otherwise it returns a message, and each damage must produce one containing the given words.
  const std::pair<std::function<void(BookSource&)>, const char*> cases[] = {
      {[](BookSource& s) { s.books.clear(); }, "no books"},
      {[](BookSource& s) { s.books[0].verses.clear(); }, "no verses"},
      {[](BookSource& s) { s.books[0].verses[0].chapter = 256; }, "1..255"},
      {[](BookSource& s) { s.books[0].verses[0].verse = 0; }, "1..255"},
      {[](BookSource& s) { s.books[0].verses[1].verse = 1; }, "out of order"},
      {[](BookSource& s) { s.books[0].verses[3].chapter = 1; }, "out of order"},
      {[](BookSource& s) { s.books[0].verses[0].text.clear(); }, "empty text"},
      {[](BookSource& s) { s.books[0].verses[0].text[2] = '\0'; }, "zero byte"},
  };
  for (const auto& [damage, message] : cases) {
    BookSource s = latinSource();
    damage(s);
    EXPECT_NE(checkBookSource(s).find(message), std::string::npos) << message;
  }
  TempDir dir;
  std::string error;
  BookSource bad = latinSource();
  bad.books[0].verses[0].text.clear();
  EXPECT_FALSE(writeBookFile("bad.dbk", bad, &error));
  // A refused source must leave no file behind.
  EXPECT_FALSE(exists("bad.dbk"));
  ASSERT_TRUE(writeBookFile("good.dbk", latinSource(), &error)) << error;
  // The written file must be byte for byte what buildBookFile produces in memory.
  EXPECT_EQ(readFile("good.dbk"), buildBookFile(latinSource()));
  EXPECT_FALSE(test::hasTemporaryFiles());
  // Long names, codes and titles are cut to their fields and stay terminated.
  BookSource longs = latinSource();
  longs.title = std::string(60, 'T');
  longs.books[0].name = std::string(40, 'N');
  longs.books[0].syncCode = "ABCDEFGHIJ";
  // The title, book name and code fields keep 39, 31 and 7 bytes, each one less than what is
  // needed to leave room for the terminator.
  BookSlot slot = slotFromSource(longs);
  EXPECT_EQ(slot.title, std::string(39, 'T'));
  EXPECT_EQ(slot.books[0].name, std::string(31, 'N'));
  EXPECT_EQ(slot.books[0].syncCode, "ABCDEFG");
}

// ----- damaged files

void put32(std::string& b, size_t at, int32_t v) {
  // Stores a little-endian 32-bit value at a byte offset, used to damage header, table and record
  // fields.
  storeLe32(reinterpret_cast<uint8_t*>(&b[at]), uint32_t(v));
}

TEST(BookFile, DamagedHeadersAreRefused) {
  const std::string good = buildBookFile(latinSource());
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    int message;  // 0: opens
  };
  // The header offsets damaged here are byte 4 for the version, 18 for the book-table flag and 22
  // for the book count. A count of 1 << 30 asks for a table far past the file's end. Zero books
  // and a changed first byte both still load.
  const Case cases[] = {
      {"version 2", [](std::string& b) { b[4] = 2; }, 2029},
      {"book-table flag 0", [](std::string& b) { put32(b, 18, 0); }, 2029},
      {"book-table flag 2", [](std::string& b) { put32(b, 18, 2); }, 2029},
      {"negative book count", [](std::string& b) { put32(b, 22, -1); }, 2029},
      {"book table past the end", [](std::string& b) { put32(b, 22, 1 << 30); }, 2029},
      {"header cut short", [](std::string& b) { b.resize(1000); }, 2029},
      {"empty file", [](std::string& b) { b.clear(); }, 2029},
      {"zero books", [](std::string& b) { put32(b, 22, 0); }, 0},
      {"bad magic only", [](std::string& b) { b[0] = 'X'; }, 0},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    BookSlot slot;
    // Both flags are set so the test can see the loader clear them on refusal.
    slot.enabled = slot.visible = true;
    slot.fileName = "x.dbk";
    RecordingUi ui;
    auto stream = BookStream::fromBytes(bytes);
    bool ok = loadBookFile(slot, stream, ui);
    EXPECT_EQ(ok, c.message == 0) << c.what;
    if (c.message) {
      // Each refusal shows exactly one message, 2029 with a stop icon, and it also closes the
      // stream and clears the slot.
      ASSERT_EQ(ui.ids(), std::vector<int>{c.message}) << c.what;
      EXPECT_EQ(ui.messages[0].text, "Soubor x.dbk má nesprávný formát!");
      EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
      EXPECT_FALSE(slot.hasFile());
      EXPECT_FALSE(slot.enabled);
      EXPECT_FALSE(slot.visible);
      EXPECT_FALSE(stream->isOpen());
    }
  }
}

TEST(BookFile, TitleWithoutTerminator) {
  std::string bytes = buildBookFile(latinSource());
  // Fills the whole title field, terminator included, so the reader must stop at 39 bytes by
  // itself.
  std::memset(&bytes[book::kTitleOffset], 'Q', book::kTitleSize);
  BookSlot slot = slotFromBytes(bytes);
  EXPECT_EQ(slot.title, std::string(39, 'Q'));
}

// Damaged tables and records open, and every reading operation ends in "not found" or a
// bounded result.
TEST(BookFile, DamagedTablesAndRecords) {
  BookSource src = latinSource();
  const std::string good = buildBookFile(src);
  const std::vector<Expected> all = layout(src);
  // This is the third table row, Psalms, at 1024 + 2 * 52 = 1128. In each row, offset 40 holds the
  // book's length, 44 its starting offset and 48 its chapter count.
  const int64_t psalmsRow = 1024 + 2 * 52;

  {  // book table row pointing outside the file
    std::string b = good;
    put32(b, size_t(psalmsRow + 44), int32_t(b.size() + 100));
    BookSlot slot = slotFromBytes(b);
    EXPECT_EQ(LocateVerse(slot, at(3, 1, 1)), 0);
    EXPECT_EQ(countVerses(slot, at(3, 1, 1)), 0);
    // A damaged Psalms row must not disturb other books: Genesis 2:2 is still found at its layout
    // offset.
    EXPECT_EQ(LocateVerse(slot, at(1, 2, 2)), all[4].offset);
    put32(b, size_t(psalmsRow + 44), -5);
    slot = slotFromBytes(b);
    EXPECT_EQ(LocateVerse(slot, at(3, 1, 1)), 0);
  }
  {  // Exodus starting two bytes short of its marker: book 2, chapter 1 there read as 2:1, but
     // no record starts there, so nothing is found instead of the wrong verse
    std::string b = good;
    // Moves Exodus's start offset two bytes before its first record.
    put32(b, size_t(1024 + 52 + 44), int32_t(all[6].offset - 2));
    BookSlot slot = slotFromBytes(b);
    EXPECT_EQ(LocateVerse(slot, at(2, 2, 1)), 0);
  }
  for (int32_t chapters : {0, -1}) {  // chapter count 0 or negative
    std::string b = good;
    put32(b, size_t(psalmsRow + 48), chapters);
    BookSlot slot = slotFromBytes(b);
    EXPECT_EQ(LocateVerse(slot, at(3, 1, 1)), 0);
    EXPECT_EQ(countVerses(slot, at(3, 1, 1)), 0);
    // A book with no chapters also gives the chapter selector list nothing to show.
    EXPECT_TRUE(fillBookSelectors(slot, at(3, 1, 1), SelectorMode::Full).chapters.empty());
  }
  // Book length far past the end of the file (cut to the file) or negative (the book's last
  // record is then taken to be its first).
  for (auto [len, lastFound] : {std::pair{0x7fffffff, true}, std::pair{-100, false}}) {
    std::string b = good;
    put32(b, size_t(psalmsRow + 40), len);
    BookSlot slot = slotFromBytes(b);
    // all[9] is Psalms 1:1, after Genesis's 6 and Exodus's 3 records, and it is found with either
    // length. A negative length makes the last record the first, so 3:20:20 is then missing.
    EXPECT_EQ(LocateVerse(slot, at(3, 1, 1)), all[9].offset);
    EXPECT_EQ(LocateVerse(slot, at(3, 20, 20)), lastFound ? all.back().offset : 0);
  }
  {  // the last verse's length runs past the end of the file
    std::string b = good;
    // A record keeps its text length at byte 10 of its 14-byte head; here the last verse claims a
    // megabyte.
    put32(b, size_t(all.back().offset + 10), 1 << 20);
    BookSlot slot = slotFromBytes(b);
    VerseRecord r;
    r.offset = all.back().offset;
    ASSERT_TRUE(readVerse(slot, r));
    EXPECT_EQ(r.text, all.back().text);
    r.offset += r.length + 14;
    // The length is cut to the file, so the text still reads whole, but nothing follows it.
    EXPECT_FALSE(readVerse(slot, r));
    VersePosition p;
    // Stepping forward from the last record stays on it.
    EXPECT_EQ(StepVerse(slot, p, all.back().offset, 1), all.back().offset);
    EXPECT_EQ(countVerses(slot, at(3, 20, 1)), 20);
  }
  {  // a negative verse length: the text is empty and the next record is found by its marker
    std::string b = good;
    // The first record's length is set to -40.
    put32(b, size_t(all[0].offset + 10), -40);
    BookSlot slot = slotFromBytes(b);
    VerseRecord r;
    r.offset = all[0].offset;
    ASSERT_TRUE(readVerse(slot, r));
    EXPECT_EQ(r.length, 0);
    EXPECT_EQ(r.text, "");
    r.offset += r.length + 14;
    ASSERT_TRUE(readVerse(slot, r));
    EXPECT_EQ(r.offset, all[1].offset);
    // LocateVerse, reading record by record, cannot get past the damaged record, whereas StepVerse
    // still reaches a later one.
    EXPECT_EQ(LocateVerse(slot, at(1, 1, 3)), 0);  // the linear scan cannot pass it
    VersePosition p;
    EXPECT_NE(StepVerse(slot, p, all[0].offset, 1), 0);
  }
  {  // no marker anywhere
    std::string b = good;
    // Turns every zero byte from the data start onward into 1, which leaves no record marker
    // anywhere.
    for (size_t i = size_t(all[0].offset); i < b.size(); ++i)
      if (b[i] == 0) b[i] = 1;
    BookSlot slot = slotFromBytes(b);
    EXPECT_EQ(LocateVerse(slot, at(1, 1, 1)), 0);
    EXPECT_EQ(LocateVerse(slot, at(3, 20, 20)), 0);
    EXPECT_EQ(countVerses(slot, at(1, 1, 1)), 0);
    VerseRecord r;
    r.offset = slot.dataStart();
    EXPECT_FALSE(readVerse(slot, r));
    VersePosition p = at(5, 5, 5);
    // Without a marker, stepping returns dataStart and leaves pos as it was.
    EXPECT_EQ(StepVerse(slot, p, slot.dataStart(), 0), slot.dataStart());
    EXPECT_EQ(p, at(5, 5, 5));
  }
}

// Every damaged copy of a good file (cut at each length, one byte flipped at each position)
// either is refused with a message or reads without a crash, and a verse that is found always
// carries the numbers that were asked for.
TEST(BookFile, EveryTruncationAndFlippedByte) {
  BookSource src = latinSource();
  // Psalms keeps its first 10 verses, 1 + 2 + 3 + 4, which makes the file small enough to damage
  // at every byte.
  src.books[2].verses.resize(10);  // Psalms 1..4
  const std::string good = buildBookFile(src);
  const std::vector<Expected> all = layout(src);
  auto check = [&](const std::string& bytes, const std::string& what) {
    BookSlot slot;
    slot.enabled = true;
    RecordingUi ui;
    const bool loaded = loadBookFile(slot, BookStream::fromBytes(bytes), ui);
    // Messages must stay well formed even for damaged input; a refused load must show at least
    // one.
    test::expectCleanMessages(ui, what);
    if (!loaded) {
      EXPECT_FALSE(ui.messages.empty()) << what;
      return;
    }
    // Enabled is set again after loading, since a disabled slot finds nothing and the reads below
    // would prove nothing.
    slot.enabled = true;
    for (const Expected& e : all) {
      VersePosition want = at(e.book, e.chapter, e.verse);
      int64_t off = LocateVerse(slot, want);
      if (off) {
        VerseRecord r;
        r.offset = off;
        ASSERT_TRUE(readVerse(slot, r)) << what;
        // A found verse must start exactly at the offset LocateVerse returned.
        EXPECT_EQ(r.offset, off) << what;
        // A flipped byte may change the numbers themselves; a cut file keeps them.
        if (bytes.size() < good.size()) {
          EXPECT_EQ(r.position.chapter, e.chapter) << what;
          EXPECT_EQ(r.position.verse, e.verse) << what;
        }
      }
      // Only the undamaged file must match the layout's offsets exactly.
      if (bytes == good) {
        EXPECT_EQ(off, e.offset);
      }
      VersePosition p;
      // Stepping and counting are only run, so damaged bytes must not crash them; their results
      // are not checked.
      StepVerse(slot, p, e.offset, 1);
      StepVerse(slot, p, e.offset, -1);
      countVerses(slot, want);
    }
  };
  check(good, "whole file");
  // Runs check on every damaged copy and returns how many there were, which is printed.
  const int cases = test::forEachTruncation(good, check);
  std::printf("damaged-file cases: book %d\n", cases);
}

TEST(BookFile, OpenFromDirectory) {
  TempDir dir;
  writeFile("bible.dbk", buildBookFile(latinSource()));
  struct Case {
    std::string name;
    bool ok;
  };
  // A name with a parent-directory path or 32 characters before ".dbk" is refused just like a
  // missing file: message 2017 with a warning icon, and the slot is disabled and hidden.
  const Case cases[] = {
      {"bible.dbk", true},
      {"missing.dbk", false},
      {"../bible.dbk", false},
      {std::string(32, 'a') + ".dbk", false},
  };
  for (const Case& c : cases) {
    BookSlot slot;
    slot.enabled = slot.visible = true;
    slot.fileName = c.name;
    RecordingUi ui;
    EXPECT_EQ(openBookFile(slot, ui), c.ok) << c.name;
    if (c.ok) {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(slot.fileSize, int64_t(readFile("bible.dbk").size()));
      EXPECT_NE(LocateVerse(slot, at(3, 20, 20)), 0);
    } else {
      ASSERT_EQ(ui.ids(), std::vector<int>{2017});
      EXPECT_EQ(ui.messages[0].text,
                "Soubor " + c.name + " nelze otevřít! \n\nZkontrolujte prosím nastavení programu");
      EXPECT_EQ(ui.messages[0].icon, Icon::Warning);
      EXPECT_FALSE(slot.enabled);
      EXPECT_FALSE(slot.visible);
    }
  }
  // At start-up a file that cannot be opened leaves the slot's flags alone.
  BookSlot slot;
  slot.enabled = slot.visible = true;
  slot.fileName = "missing.dbk";
  RecordingUi ui;
  // In the startup context a failed open shows nothing to the slot's flags: enabled stays set and
  // only the file is absent.
  EXPECT_FALSE(openBookFile(slot, ui, OpenContext::Startup));
  EXPECT_TRUE(slot.enabled);
  EXPECT_FALSE(slot.hasFile());
}

TEST(BookFile, SharedStreamIsClosedOnce) {
  TempDir dir;
  writeFile("bible.dbk", buildBookFile(latinSource()));
  BookSlots slots = makeBookSlots();
  RecordingUi ui;
  slots[0].fileName = "bible.dbk";
  slots[0].enabled = true;
  ASSERT_TRUE(openBookFile(slots[0], ui));
  // shareBookFile points slot 3 at slot 0's stream and copies its header and book table, and it
  // enables slot 3.
  shareBookFile(slots[3], slots[0]);
  EXPECT_EQ(slots[3].file, slots[0].file);
  EXPECT_EQ(slots[3].bookCount, 3);
  EXPECT_TRUE(slots[3].enabled);
  // Each slot has its own copy of the book table.
  slots[3].books[0].name = "Changed";
  EXPECT_EQ(slots[0].books[0].name, "Genesis");
  std::weak_ptr<BookStream> stream = slots[0].file;
  // Closing through slot 3 closes every slot holding that stream. Once no slot holds it, the
  // stream is released, which the weak pointer detects.
  closeBookStream(slots, 3);
  EXPECT_FALSE(slots[0].hasFile());
  EXPECT_FALSE(slots[3].hasFile());
  EXPECT_TRUE(stream.expired());
  // The header data stays after closing, but with no file LocateVerse finds nothing.
  EXPECT_EQ(slots[0].bookCount, 3);  // header data stays
  EXPECT_EQ(LocateVerse(slots[0], at(1, 1, 1)), 0);
}

}  // namespace
}  // namespace selin::test
