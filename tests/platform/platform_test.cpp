#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "platform/bytes.h"
#include "platform/exact_fmod.h"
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
  EXPECT_EQ(showMessage(ui, Msg::FileDamaged, Icon::Stop, Buttons::Ok, {std::string("a.2he")}),
            Answer::No);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Soubor a.2he je porušen!");
  EXPECT_EQ(ui.messages[0].captionId, Msg::FileDamagedCaption);
  EXPECT_EQ(ui.messages[0].caption, "Chyba");
}

TEST(Files, BareNames) {
  for (const char* good : {"a.2he", "selin.ini", "x y.lex", ".hidden"})
    EXPECT_TRUE(isBareName(good)) << good;
  for (const char* bad : {"", "/etc/passwd", "dir/a.2he", "..", "a..b", "..\\x"})
    EXPECT_FALSE(isBareName(bad)) << bad;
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
  EXPECT_EQ(t, std::string("\x05"
                           "a"));
  uint8_t b;
  EXPECT_FALSE(r.u8(b));
}

// Fails the N-th operation of a replacement for N = 1, 2, ... until it completes: the target is
// always either the old or the new content, and no temporary file stays behind.
TEST(Files, ReplaceIsAtomicUnderFaults) {
  test::TempDir dir;
  test::writeFile("target", "old");
  for (int n = 1;; ++n) {
    FailingFileSystem faults;
    faults.failChange(n);
    ReplaceResult r = replaceFile(
        "target", [](OutFile& out) { return out.write("new ") && out.write("content"); });
    faults.off();
    EXPECT_FALSE(test::hasTemporaryFiles()) << n;
    if (r == ReplaceResult::Done) {
      EXPECT_EQ(test::readFile("target"), "new content");
      break;
    }
    EXPECT_EQ(test::readFile("target"), "old") << n;
    ASSERT_LT(n, 20);
  }
}

// Files in memory are read and replaced as on disk; a file open before the replacement keeps
// the bytes it had.
TEST(Files, MemoryFileSystem) {
  MemoryFileSystem memory;
  UseFileSystem use(memory);
  memory.put("a.txt", "old");
  DataFile kept;
  ASSERT_TRUE(kept.open("a.txt", OpenMode::ReadWrite));
  ASSERT_EQ(replaceFile("a.txt", [](OutFile& out) { return out.write("new content"); }),
            ReplaceResult::Done);
  EXPECT_EQ(memory.get("a.txt"), "new content");
  std::string bytes;
  ASSERT_TRUE(readWholeFile("a.txt", bytes));
  EXPECT_EQ(bytes, "new content");
  char old[4] = {};
  EXPECT_EQ(kept.readAt(0, old, 4), 3u);
  EXPECT_STREQ(old, "old");
  EXPECT_FALSE(readWholeFile("missing.txt", bytes));
  EXPECT_FALSE(test::exists("a.txt"));  // nothing reached the disk
}

// Reads the system cuts short are continued; a failed read returns the bytes read before it
// and is remembered until cleared.
TEST(Files, ShortAndFailedReads) {
  test::TempDir dir;
  std::string big(100000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 256);
  test::writeFile("big", big);
  FailingFileSystem faults;
  faults.shortReads(true);
  std::string bytes;
  ASSERT_TRUE(readWholeFile("big", bytes));
  EXPECT_EQ(bytes, big);
  DataFile f;
  ASSERT_TRUE(f.open("big", OpenMode::ReadOnly));
  faults.failRead(3);  // 500 bytes, then 250, then the failure
  std::string part(1000, '\0');
  EXPECT_EQ(f.readAt(10, part.data(), part.size()), 750u);
  EXPECT_EQ(part.substr(0, 750), big.substr(10, 750));
  EXPECT_TRUE(f.readFailed());
  f.clearReadFailure();
  EXPECT_EQ(f.readAt(10, part.data(), part.size()), 1000u);
  EXPECT_FALSE(f.readFailed());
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

// selin-cli links exactFmod as its fmod: the same bits as libm's, signs, infinities, NaNs and
// quotients far beyond 2^63 (several reduction steps) included.
TEST(ExactFmod, EqualsLibm) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double cases[][2] = {{7, 3},      {-7, 3},    {7, -3},
                             {-7, -3},    {0.0, 1},   {-0.0, 1},
                             {5.5, 0.25}, {1e300, 3}, {1e300, 1e-300},
                             {3, 1e300},  {tiny, 1},  {1, tiny},
                             {0.1, 0.01}, {inf, 1},   {1, inf},
                             {1, 0.0},    {nan, 1},   {1, nan},
                             {6, 3},      {-6, 3},    {123456789.125, 0.5}};
  for (const auto& c : cases) {
    const double got = selin::exactFmod(c[0], c[1]);
    const double want = std::fmod(c[0], c[1]);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << c[0] << " " << c[1];
      continue;
    }
    EXPECT_EQ(0, std::memcmp(&got, &want, sizeof got))
        << c[0] << " fmod " << c[1] << ": " << got << " != " << want;
  }
}
