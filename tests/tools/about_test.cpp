// The about box's text: version, credits, home page, build stamp and memory, in that order.
#include "tools/about.h"

#include <gtest/gtest.h>

namespace selin {
namespace {

TEST(About, TextLayout) {
  AboutFacts f;
  f.buildDate = "Dec 12 2026";
  f.buildTime = "13:45:07";
  f.totalMemory = 25769803776LL;  // beyond 32 bits
  f.availableMemory = 1024;
  const std::string text = aboutText(f);
  const std::string expected =
      "\t    SELIN    verze: 2.4.0.368\n\n"
      "Vytvořil tým programu Selin.\n" +
      std::string(kHomePageUrl) +
      "\n"
      "Sestaveno pro Linux (C++20, Qt 6): Dec 12 2026  13:45:07"
      "\n\n\n Physical memory:  25769803776 bytes\n Free memory:        1024 bytes\n";
  EXPECT_EQ(text, expected);
}

TEST(About, FactsOfThisMachine) {
  AboutFacts f = currentAboutFacts(__DATE__ " and more", __TIME__ " and more");
  EXPECT_EQ(f.buildDate.size(), 11u);
  EXPECT_EQ(f.buildTime.size(), 8u);
  EXPECT_GT(f.totalMemory, 0);
  EXPECT_GT(f.availableMemory, 0);
  EXPECT_LE(f.availableMemory, f.totalMemory);
}

}  // namespace
}  // namespace selin
