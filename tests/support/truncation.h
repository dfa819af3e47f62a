// Damaged copies of a good file for the readers' tests: the file cut at every length, and, for a
// small file, the file with one byte flipped at every position.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "resources/strings.h"
#include "support/recording_ui.h"

namespace selin::test {

// Files up to this size also get every flipped byte.
inline constexpr size_t kFlipLimit = 4096;

// Calls check(damaged, what) with every prefix of `good` shorter than it and then, when `good`
// has at most kFlipLimit bytes, with copies of it where one byte has all its bits inverted, at
// every position in turn. `what` names the case for failure messages. Returns the number of
// cases.
inline int forEachTruncation(
    const std::string& good,
    const std::function<void(const std::string& damaged, const std::string& what)>& check) {
  int cases = 0;
  for (size_t n = 0; n < good.size(); ++n, ++cases)
    check(good.substr(0, n), "cut to " + std::to_string(n) + " bytes");
  if (good.size() > kFlipLimit) return cases;
  for (size_t i = 0; i < good.size(); ++i, ++cases) {
    std::string damaged = good;
    damaged[i] = char(~damaged[i]);
    check(damaged, "byte " + std::to_string(i) + " flipped");
  }
  return cases;
}

// Every message shown is one of the string table's, with its text.
inline void expectCleanMessages(const RecordingUi& ui, const std::string& what) {
  for (const Message& m : ui.messages)
    EXPECT_FALSE(stringText(m.textId).empty()) << what << ": message " << msgId(m.textId);
}

}  // namespace selin::test
