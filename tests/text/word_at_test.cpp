#include "text/word_at.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace selin {
namespace {

std::vector<uint32_t> codes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(FindWordAt, SelectsTheWordUnderThePosition) {
  // Faces: 0 Latin, 1 Hebrew; "ab" is a Hebrew run right after a Latin word without a blank.
  const std::string text = "otec,  xyab dal";
  const std::vector<int> faces = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
  struct Case {
    size_t pos;
    bool found;
    size_t start, length;
  } cases[] = {
      {1, true, 0, 4},    // inside "otec", stops at the comma
      {6, true, 7, 2},    // between two blanks: the mirrored step finds "xy" first
      {10, true, 9, 2},   // the Hebrew run alone: a face change ends the word
      {9, true, 9, 2},    // at the run's first character
      {15, true, 12, 3},  // at the end of the text: the character before
  };
  for (const Case& c : cases) {
    const TextSpan span = findWordAt(codes(text), faces, c.pos);
    EXPECT_EQ(span.found, c.found) << c.pos;
    EXPECT_EQ(span.start, c.start) << c.pos;
    EXPECT_EQ(span.length, c.length) << c.pos;
  }
  EXPECT_FALSE(findWordAt(codes("   \n  "), std::vector<int>(6, 0), 3).found);
  EXPECT_FALSE(findWordAt({}, {}, 0).found);
}

}  // namespace
}  // namespace selin
