#include "text/collation.h"

#include <gtest/gtest.h>

#include <random>

#include "support/temp_dir.h"

namespace selin {
namespace {

int sign(int v) { return (v > 0) - (v < 0); }

int keyCompare(const std::string& a, const std::string& b) {
  return sign(std::string_view(a).compare(std::string_view(b)));
}

TEST(Collate, StandardLatinOrder) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"Chata", "Cesta", 1},  // ch ranks after every c followed by another letter
      {"cz", "ch", -1},
      {"ch", "h", 1},
      {"ch", "i", -1},
      {"Ch", "ch", 0},
      {"CH", "ch", -1},  // C then H: no digraph "CH"
      {"a-b", "ab", 0},
      {"ab", "ab ", -1},
      {"", "-", -1},
      {"a-", "a--", 0},
      {"a-", "ab", -1},
      {"-a", "a", 0},
      {"\xC1"
       "b",
       "Az", 1},  // Á after every A or a
      {"Ab", "ab", 0},
      {"abc", "abd", -1},
      {"b", "a", 1},
      {"9", "z", 1},
      {"0", "9", -1},
      {"\x8E", "z", 1},  // Ž after z
      {"\xE8", "c", 1},
      {"\xE8", "d", -1},  // č between c and d
      {"", "", 0},
      {"?", "!", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(collate(c.a, c.b, StandardLatinOrder), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(collate(c.b, c.a, StandardLatinOrder), -c.expected) << c.b << " vs " << c.a;
  }
  // A NUL ends the text.
  EXPECT_EQ(collate(std::string_view("ab\0zz", 5), "ab", StandardLatinOrder), 0);
}

TEST(Collate, HebrewOrder) {
  struct Case {
    std::string a, b;
    int expected;
  } cases[] = {
      {"\x4D", "\x4E", 0},              // final mem ranks as mem
      {"\x59", "\x7A", 0},              // sin and dotted shin forms are one letter
      {"\x40\xA1\x41", "\x40\x41", 0},  // vowels are ignored between letters
      {"\x40\xA1", "\x40", 1},          // ... but a trailing vowel still outlasts the end
      {"1", "\x40", -1},                // digits before letters
      {"\x5A", "\x59", 1},              // tav last
      {"\x4A\x40", "\x6D\x40", 0},      // kaf group
      {"\x4C", "\x4B", 1},              // lamed after kaf
  };
  for (const Case& c : cases) {
    EXPECT_EQ(collate(c.a, c.b, HebrewOrder), c.expected) << testing::PrintToString(c.a);
    EXPECT_EQ(collate(c.b, c.a, HebrewOrder), -c.expected);
  }
}

TEST(Collate, DigraphBeforeItsSingleTakesTheDigraphRank) {
  SortTable t{};
  const uint8_t e[][2] = {{'a', 0}, {'x', 'y'}, {'b', 0}, {'x', 0}};
  for (int k = 0; k < 4; ++k) {
    t.entries[2 * k] = e[k][0];
    t.entries[2 * k + 1] = e[k][1];
  }
  EXPECT_EQ(collate("x", "xy", t), 0);  // lone x matches the first entry starting with x
  EXPECT_EQ(collate("x", "b", t), -1);
  EXPECT_EQ(collate("xz", "a", t), 1);
  // Entries after the terminator are not part of the order.
  t.entries[2 * 2] = 0;
  t.entries[2 * 2 + 1] = 0;
  EXPECT_EQ(collate("b", "", t), 1);  // b is now ignored but still outlasts the end
  EXPECT_EQ(collate("b", "-", t), 0);
}

TEST(SortTable, BuiltInOrdersAndTiePacking) {
  EXPECT_EQ(StandardLatinOrder.size(), 94);
  EXPECT_EQ(HebrewOrder.size(), 67);
  auto packed = packTieFlags(StandardLatinOrder);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(packed[i], 0xAA) << i;
  EXPECT_EQ(packed[10], 0xA0);
  for (size_t i = 11; i < packed.size(); ++i) EXPECT_EQ(packed[i], 0) << i;
  // The sin/shin group is stored in the listed order.
  const uint8_t sinShin[] = {0x59, 0x77, 0x5C, 0x7A, 0x5B, 0x79};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(HebrewOrder.entries[2 * (59 + i)], sinShin[i]);
  EXPECT_EQ(HebrewOrder.ties[64], 0);
  EXPECT_EQ(HebrewOrder.ties[63], 1);
  // Round trip through header bytes.
  for (const SortTable* t : {&StandardLatinOrder, &HebrewOrder}) {
    auto p = packTieFlags(*t);
    EXPECT_EQ(sortTableFromHeader(p.data(), t->entries.data()), *t);
  }
  SortTable one{};
  one.ties[9] = 1;
  EXPECT_EQ(packTieFlags(one)[1], 0x40);  // bit k = byte k/8, bit 7 - k%8
}

TEST(SortTableText, Parsing) {
  size_t rest = 0;
  std::string text =
      "# comment only\n"
      "65,0,1   # A, tied to a\n"
      "\n"
      "   \t\n"
      "97, 0, 0\r\n"
      "x,y,z\n"     // not three numbers: skipped
      "300,0,0\n"   // not a byte: skipped
      "67,104,0\n"  // digraph Ch
      "0,0,1\n"
      "1,2,3,4\n";
  SortTable t = parseSortTableText(text, &rest);
  EXPECT_EQ(t.size(), 3);
  EXPECT_EQ(t.entries[0], 65);
  EXPECT_EQ(t.ties[0], 1);
  EXPECT_EQ(t.entries[2], 97);
  EXPECT_EQ(t.ties[1], 0);
  EXPECT_EQ(t.entries[4], 67);
  EXPECT_EQ(t.entries[5], 104);
  EXPECT_EQ(t.ties[3], 0);
  EXPECT_EQ(text.substr(rest), "1,2,3,4\n");

  // No terminator: the end of the text ends the order; at most 256 lines are taken.
  std::string many;
  for (int i = 0; i < 300; ++i) many += std::to_string(1 + i % 200) + ",0,0\n";
  t = parseSortTableText(many, &rest);
  EXPECT_EQ(t.size(), 256);
  EXPECT_EQ(many.substr(rest).substr(0, 6), "57,0,0");
  EXPECT_EQ(parseSortTableText("65,0,1").size(), 1);

  test::TempDir dir;
  test::writeFile("order.tab", "#\n65,0,1\n97,0,0\n0,0,0\n");
  auto loaded = loadSortTableText("order.tab");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(collate("A", "a", *loaded), 0);
  EXPECT_FALSE(loadSortTableText("missing.tab"));
}

SortTable randomTable(std::mt19937& rng, bool wide) {
  SortTable t{};
  int count = wide ? 256 : int(rng() % 40);
  for (int k = 0; k < count; ++k) {
    if (wide) {
      t.entries[2 * k] = uint8_t(k == 0 ? 255 : k);
    } else {
      t.entries[2 * k] = uint8_t('a' + rng() % 8);
      t.entries[2 * k + 1] = rng() % 4 == 0 ? uint8_t('a' + rng() % 8) : 0;
    }
    t.ties[k] = !wide && rng() % 3 == 0;
  }
  if (rng() % 4 == 0) t.ties[255] = 1;
  return t;
}

std::string randomText(std::mt19937& rng, bool wide) {
  std::string s(rng() % 7, ' ');
  for (char& c : s) c = wide ? char(1 + rng() % 255) : char('a' + rng() % 10);  // i, j unlisted
  return s;
}

TEST(SortKey, MatchesCollateOnRandomTablesAndTexts) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 300; ++round) {
    bool wide = round % 10 == 0;
    SortTable t = round == 1 ? StandardLatinOrder : randomTable(rng, wide);
    CompiledSortTable c = compileSortTable(t);
    EXPECT_EQ(c.wide, wide);
    for (int i = 0; i < 200; ++i) {
      std::string a = randomText(rng, wide), b = randomText(rng, wide);
      ASSERT_EQ(keyCompare(sortKey(a, c), sortKey(b, c)), collate(a, b, t))
          << "round " << round << " a=" << testing::PrintToString(a)
          << " b=" << testing::PrintToString(b);
    }
  }
}

}  // namespace
}  // namespace selin
