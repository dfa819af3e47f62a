// Two programs writing the same files at once: the file lock keeps every edit, unique
// temporary files keep two rewrites in one folder apart, and a writer that cannot get the lock
// says so and changes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace selin {
namespace {

using test::runCli;

constexpr int kWordsEach = 150;

// Runs the writers in parallel processes; true when every one of them succeeded.
bool runTogether(const std::vector<std::function<bool()>>& writers) {
  std::vector<pid_t> pids;
  for (const auto& w : writers) {
    pid_t pid = fork();
    if (pid == 0) _exit(w() ? 0 : 1);
    pids.push_back(pid);
  }
  bool ok = true;
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A key of three digit letters (none with a final form) after the writer's own first letter.
std::string hebrewKey(const char* first, int i) {
  static const char* digits[] = {"א", "ב", "ג", "ד", "ה", "ו", "ז", "ח", "ט", "י"};
  return std::string(first) + digits[i / 100] + digits[i / 10 % 10] + digits[i % 10];
}

TEST(TwoWriters, DictionaryAddsAllArriveInOrder) {
  test::TempDir dir;
  ASSERT_EQ(runCli({"dict", "new", "d.2he", "--into"}).exitCode, 0);
  auto writer = [](char prefix) {
    return [prefix] {
      for (int i = 0; i < kWordsEach; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "%c%03d", prefix, i);
        if (runCli({"dict", "add", "d.2he", key, "מים"}).exitCode != 0) return false;
      }
      return true;
    };
  };
  ASSERT_TRUE(runTogether({writer('a'), writer('b')}));
  std::vector<std::string> keys;
  for (const std::string& row : lines(runCli({"dict", "dump", "d.2he"}).out)) {
    std::istringstream fields(row);
    std::string index, key;
    fields >> index >> key;
    keys.push_back(key);
  }
  ASSERT_EQ(keys.size(), size_t(2 * kWordsEach));
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  EXPECT_FALSE(test::hasTemporaryFiles());
}

TEST(TwoWriters, LexiconAddsAllArriveNumbered) {
  test::TempDir dir;
  ASSERT_EQ(runCli({"lex", "new", "l", "--item", "6:1:I"}).exitCode, 0);
  auto writer = [](const char* first) {
    return [first] {
      for (int i = 0; i < kWordsEach; ++i)
        if (runCli({"lex", "add", "l.lex", hebrewKey(first, i), "#x##y#"}).exitCode != 0)
          return false;
      return true;
    };
  };
  ASSERT_TRUE(runTogether({writer("ק"), writer("ר")}));
  const std::vector<std::string> rows = lines(runCli({"lex", "dump", "l.lex"}).out);
  ASSERT_EQ(rows.size(), size_t(2 * kWordsEach));
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string key = hebrewKey(i < size_t(kWordsEach) ? "ק" : "ר", int(i) % kWordsEach);
    EXPECT_EQ(rows[i], std::to_string(i + 1) + "\t0\t" + key + "\tx\ty") << i;
  }
  EXPECT_NE(runCli({"lex", "info", "l.lex"}).out.find("count\t300\n"), std::string::npos);
}

// A dictionary sort and a lexicon sort in one folder, again and again: each file keeps its own
// content.
TEST(TwoWriters, SortsInOneFolderKeepTheirFiles) {
  test::TempDir dir;
  ASSERT_EQ(runCli({"dict", "new", "d.2he", "--into"}).exitCode, 0);
  for (const char* w : {"voda", "auto", "dum"}) runCli({"dict", "add", "d.2he", w, "מים"});
  ASSERT_EQ(runCli({"lex", "new", "l"}).exitCode, 0);
  for (int i = 0; i < 3; ++i) runCli({"lex", "add", "l.lex", hebrewKey("ק", 2 - i), "#c#"});
  const std::string dict = test::readFile("d.2he"), lexicon = test::readFile("l.lex");
  auto sorting = [](const char* group, const char* file) {
    return [group, file] {
      for (int i = 0; i < 40; ++i)
        if (runCli({group, "sort", file}).exitCode != 0) return false;
      return true;
    };
  };
  ASSERT_TRUE(runTogether({sorting("dict", "d.2he"), sorting("lex", "l.lex")}));
  EXPECT_EQ(test::readFile("d.2he"), dict);
  EXPECT_EQ(test::readFile("l.lex"), lexicon);
  EXPECT_FALSE(test::hasTemporaryFiles());
}

// While another program holds a file open for writing, a writer waits a moment, then says so
// and changes nothing; readers go on. Once free, the next writer removes (and reports) the
// temporary files an interrupted rewrite left.
TEST(TwoWriters, BusyFileIsRefusedAndLeftoversCleared) {
  test::TempDir dir;
  ASSERT_EQ(runCli({"dict", "new", "d.2he", "--into"}).exitCode, 0);
  ASSERT_EQ(runCli({"dict", "add", "d.2he", "voda", "מים"}).exitCode, 0);
  ASSERT_EQ(runCli({"lex", "new", "l"}).exitCode, 0);
  test::writeFile("d.2he.a1B2c3.tmp", "left over");
  const std::string before = test::readFile("d.2he");
  {
    DataFile held, heldLexicon;
    ASSERT_TRUE(held.open("d.2he", OpenMode::ReadWrite));
    ASSERT_TRUE(heldLexicon.open("l.lex", OpenMode::ReadWrite));
    // The stale file belongs to the holder now: removed under its lock.
    EXPECT_EQ(held.removedTemporaries(), 1);
    test::writeFile("d.2he.a1B2c3.tmp", "left over");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"dict", "add", "d.2he", "auto", "מכונית"},
          {"lex", "add", "l.lex", "ב", "#c#"}}) {
      auto r = runCli(args);
      EXPECT_EQ(r.exitCode, 1) << args[1];
      EXPECT_EQ(r.err, "[5600] Soubor " + std::string(args[0] == "dict" ? "d.2he" : "l.lex") +
                           " právě upravuje jiný program.\n\nZkuste to prosím znovu později\n");
    }
    EXPECT_EQ(test::readFile("d.2he"), before);
    auto r = runCli({"dict", "lookup", "d.2he", "voda"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "voda\tמים\t\t0\n");
  }
  auto r = runCli({"dict", "add", "d.2he", "auto", "מכונית"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err,
            "[5608] Přerušený zápis souboru d.2he zanechal dočasné soubory (1); byly "
            "odstraněny\n");
  EXPECT_FALSE(test::hasTemporaryFiles());
}

// The temporary file of a new file whose creation was ended before its rename has no target to
// be opened with: the next writer in its folder removes it (and says so), unless its writer is
// still at work or it is no temporary file of this program's.
TEST(TwoWriters, LeftoversOfNewFilesAreClearedWhenNotInUse) {
  test::TempDir dir;
  ASSERT_EQ(runCli({"dict", "new", "d.2he", "--into"}).exitCode, 0);
  const char* const others[] = {"notes.a1B2c3.tmp", "list.txt.a1B2c3.tmp", "d.2he.tmp"};
  for (const char* name : others) test::writeFile(name, "someone's");
  test::writeFile("gone.lex.a1B2c3.tmp", "left over");
  std::string live;
  const int fd = createTemporaryFile("busy.dbk", live);
  ASSERT_GE(fd, 0);
  const std::string removedOne =
      "[5638] Přerušené vytváření nových souborů zanechalo ve složce dočasné soubory (1); byly "
      "odstraněny\n";
  auto r = runCli({"dict", "add", "d.2he", "voda", "מים"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, removedOne);
  EXPECT_FALSE(test::exists("gone.lex.a1B2c3.tmp"));
  EXPECT_TRUE(test::exists(live));
  ::close(fd);  // its writer ends without renaming it
  r = runCli({"dict", "add", "d.2he", "auto", "מכונית"});
  EXPECT_EQ(r.err, removedOne);
  EXPECT_FALSE(test::exists(live));
  for (const char* name : others) EXPECT_TRUE(test::exists(name)) << name;
}

}  // namespace
}  // namespace selin
