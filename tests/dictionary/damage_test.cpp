// Every damaged copy of a small dictionary (cut at each length, one byte flipped at each
// position) is refused with a message or read without a crash, within the file.
#include <gtest/gtest.h>

#include "dictionary/lookup.h"
#include "support/file_builders.h"
#include "support/truncation.h"

namespace selin {
namespace {

TEST(DictionaryDamage, EveryTruncationAndFlippedByte) {
  test::TempDir dir;
  const std::string good = test::dictionaryBytes(
      kIntoHebrew, {{"auto", "\x42", 'n'}, {"b", "\x41", 1}, {"dum", "\x43"}, {"voda", "\x40"}});
  const int cases =
      test::forEachTruncation(good, [](const std::string& bytes, const std::string& what) {
        test::writeFile("d.2he", bytes);
        test::RecordingUi ui;
        DictionarySlot slot;
        slot.open = 1;
        slot.fileName = "d.2he";
        if (!openDictionarySlot(slot, OpenMode::ReadWrite, ui, "Arial")) {
          EXPECT_FALSE(ui.messages.empty()) << what;
        } else {
          EXPECT_LE(int64_t(dict::kHeaderSize) + int64_t(slot.count) * slot.recordSize(),
                    slot.file.size())
              << what;
          for (int i = 0; i < slot.count; ++i) EXPECT_TRUE(readWordRecord(slot, i)) << what;
          WordList list;
          lookupWord(list, slot, "d", ui);
        }
        test::expectCleanMessages(ui, what);
      });
  std::printf("damaged-file cases: dictionary %d\n", cases);
}

}  // namespace
}  // namespace selin
