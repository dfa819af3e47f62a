// selin-cli type: the stored bytes in hex, a tab, and the text as Unicode in reading order.
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace selin::test {
namespace {

TEST(TypeCli, PrintsStoredBytesAndReadingOrder) {
  TempDir dir;
  struct Case {
    std::string keys;
    std::string out;
  };
  const Case cases[] = {
      // Each letter lands left of the previous one: alef is the last byte, first in reading.
      {"abv", "454140\t\u05D0\u05D1\u05D5\n"},
      // Upper case is Shift: A is alef with dagesh (0x63).
      {"Ab", "4163\t\u05D0\u05BC\u05D1\n"},
      // A byte below 0x20 is Ctrl with its letter: Ctrl+q is qamats; Ctrl+x inserts nothing.
      {"a\x11", "a140\t\u05D0\u05B8\n"},
      {"a\x18", "40\t\u05D0\n"},
      // The automatic final letters turn the last mem into final mem.
      {"mlkm", "4d4b4c4e\t\u05DE\u05DC\u05DB\u05DD\n"},
      {"", "\t\n"},
  };
  for (const Case& c : cases) {
    CliResult r = runCli({"type", c.keys});
    EXPECT_EQ(r.exitCode, 0) << c.keys;
    EXPECT_EQ(r.out, c.out) << c.keys;
  }
  EXPECT_EQ(runCli({"type"}).exitCode, 2);
  EXPECT_EQ(runCli({"type", "a", "b"}).exitCode, 2);
}

}  // namespace
}  // namespace selin::test
