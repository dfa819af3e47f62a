#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "resources/strings.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace selin {
namespace {

TEST(StringTable, IdsAreSortedAndUnique) {
  int previous = 0;
  for (const StringEntry& e : allStrings()) {
    EXPECT_GT(e.id, previous) << "string " << e.id << " is out of order or listed twice";
    previous = e.id;
  }
  std::set<std::string_view> names;
  for (const NamedString& n : allNamedStrings())
    EXPECT_TRUE(names.insert(n.name).second) << "named string " << n.name << " listed twice";
  EXPECT_EQ(stringText(2067), "SELIN:  hebrejský slovník");
  EXPECT_EQ(stringText(1), "");
}

TEST(Messages, FillAndCaption) {
  EXPECT_EQ(fillMessage("a %s b %d c %ld %% %s", {std::string("x"), 5LL, 7LL}), "a x b 5 c 7 % ");
  test::RecordingUi ui;
  ui.script({Answer::No});
  EXPECT_EQ(showMessage(ui, Msg::FileDamaged, Icon::Stop, Buttons::Ok, {std::string("a.2he")}), Answer::No);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Soubor a.2he je porušen!");
  EXPECT_EQ(ui.messages[0].captionId, Msg::FileDamagedCaption);
  EXPECT_EQ(ui.messages[0].caption, "Chyba");
}

TEST(Files, BareNames) {
  for (const char* good : {"a.2he", "selin.ini", "x y.lex", ".hidden"}) EXPECT_TRUE(isBareName(good)) << good;
  for (const char* bad : {"", "/etc/passwd", "dir/a.2he", "..", "a..b", "..\\x"}) EXPECT_FALSE(isBareName(bad)) << bad;
}

TEST(Files, ByteReaderStopsAtTheEnd) {
  const uint8_t data[] = {1, 2, 3, 4, 5, 'a', 0, 'b'};
  ByteReader r(data, sizeof data);
  uint32_t v;
  ASSERT_TRUE(r.le32(v));
  EXPECT_EQ(v, 0x04030201u);
  std::string t;
  EXPECT_FALSE(r.fixedText(5, t));
  EXPECT_EQ(r.position(), 4u);
  ASSERT_TRUE(r.fixedText(4, t));
  EXPECT_EQ(t, std::string("\x05" "a"));
  uint8_t b;
  EXPECT_FALSE(r.u8(b));
}

// Fails the N-th operation of a replacement for N = 1, 2, ... until it completes: the target is
// always either the old or the new content, and no temporary file stays behind.
TEST(Files, ReplaceIsAtomicUnderFaults) {
  test::TempDir dir;
  test::writeFile("target", "old");
  for (int n = 1;; ++n) {
    FaultInjection::failOperation(n);
    ReplaceResult r = replaceFile("target", [](OutFile& out) {
      return out.write("new ") && out.write("content");
    });
    FaultInjection::off();
    EXPECT_FALSE(test::hasTemporaryFiles()) << n;
    if (r == ReplaceResult::Done) {
      EXPECT_EQ(test::readFile("target"), "new content");
      break;
    }
    EXPECT_EQ(test::readFile("target"), "old") << n;
    ASSERT_LT(n, 20);
  }
}

// A replaced file keeps its permissions; a new one gets those of any new file.
TEST(Files, ReplaceKeepsPermissions) {
  test::TempDir dir;
  test::writeFile("target", "old");
  chmod("target", 0640);
  const mode_t mask = umask(022);
  auto write = [](OutFile& out) { return out.write("new"); };
  ASSERT_EQ(replaceFile("target", write), ReplaceResult::Done);
  ASSERT_EQ(replaceFile("fresh", write), ReplaceResult::Done);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat("target", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_EQ(stat("fresh", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

}  // namespace
}  // namespace selin
