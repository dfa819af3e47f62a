// Every damaged copy of a small lexicon (cut at each length, one byte flipped at each position)
// is refused with a message or read without a crash: reads stay within the file and move on.
#include <gtest/gtest.h>

#include "lexicon/search.h"
#include "support/file_builders.h"
#include "support/truncation.h"

namespace selin::test {
namespace {

TEST(LexiconDamage, EveryTruncationAndFlippedByte) {
  TempDir dir;
  const std::string good =
      makeLexicon("good.lex", {item(6, 0, "I"), item(4, 16, "S")},
                  {{"A", {"ia", "s"}, "ca"}, {"B", {"ib"}, "cb", true}, {"C", {"ic"}, "c{x}c"}},
                  {.keyWidth = 8});
  const int cases = forEachTruncation(good, [](const std::string& bytes, const std::string& what) {
    writeFile("t.lex", bytes);
    RecordingUi ui;
    LexiconSlot slot;
    slot.open = 1;
    slot.fileName = "t.lex";
    if (openLexiconSlot(slot, ui, "Arial") != LexiconFileCheck::Ok) {
      EXPECT_FALSE(ui.messages.empty()) << what;
      EXPECT_FALSE(slot.usable()) << what;
    } else {
      LexiconRecord r;
      r.offset = lex::kHeaderSize;
      while (readLexiconRecord(slot, r, ReadDirection::Forward, true)) {
        ASSERT_LE(r.offset + r.length, slot.fileSize) << what;
        r.offset += r.length;
      }
      r.offset = slot.fileSize;
      int64_t previous = slot.fileSize;
      while (readLexiconRecord(slot, r, ReadDirection::Backward, false)) {
        ASSERT_LT(r.offset, previous) << what;
        previous = r.offset;
      }
      for (int n : {1, 2, 3}) FindLexiconRecordByNumber(slot, n);
      LexiconList list;
      lexiconLookup(slot, list, ui, "B", "", {});
    }
    expectCleanMessages(ui, what);
  });
  std::printf("damaged-file cases: lexicon %d\n", cases);
}

}  // namespace
}  // namespace selin::test
