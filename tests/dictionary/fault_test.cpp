// Every rebuild and in-place update with its N-th write failing, or the process ended right
// before it, for N = 1, 2, ... until it completes: the files are always the old or the new
// ones (after a kill, once opened for writing again), no temporary file is left, a failure was
// told, and the next edit works.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "dictionary/editing.h"
#include "dictionary/lookup.h"
#include "dictionary/maintenance.h"
#include "dictionary/new_file.h"
#include "support/file_builders.h"
#include "support/kill_harness.h"

namespace selin {
namespace {

using test::DictRecord;
using test::RecordingUi;

struct Env {
  DictionarySlots slots;
  WordList list;
  RecordingUi ui;
  DictionarySlot& cur() { return slots.at(0, 0); }
};

struct Operation {
  const char* name;
  std::function<bool(Env&)> run;
};

const std::vector<DictRecord> kRecords = {{"voda", "\x40"},
                                          {"b", "\x41", 1},
                                          {"auto", "\x42", 'n'},
                                          {"auto", "\x42", 'n'},
                                          {"dum", "\x43"}};

const char* const kFiles[] = {"cur.2he", "sorted.2he", "add.2he", "cur.he2", "new.2he"};

void writeFiles() {
  std::remove("new.2he");
  test::writeDictionary("cur.2he", kIntoHebrew, kRecords);
  test::writeDictionary("sorted.2he", kIntoHebrew, {{"a", "\x40"}, {"c", "\x41"}, {"e", "\x42"}});
  test::writeDictionary("add.2he", kIntoHebrew, {{"dum", "\x43"}, {"kniha", "\x44"}},
                        test::sameWidths(40));
  test::writeDictionary("cur.he2", kFromHebrew, {{"\x41", "old"}});
}

void setUp(Env& env) {
  writeFiles();
  test::openInto(env.slots.at(0, 0), "cur.2he", kIntoHebrew);
  test::openInto(env.slots.at(0, 1), "sorted.2he", kIntoHebrew);
  test::openInto(env.slots.at(1, 0), "cur.he2", kFromHebrew);
}

std::map<std::string, std::string> snapshot() {
  std::map<std::string, std::string> files;
  for (const char* name : kFiles)
    files[name] = test::exists(name) ? test::readFile(name) : "<missing>";
  return files;
}

const std::vector<Operation>& operations() {
  static const std::vector<Operation> list = {
      {"sort", [](Env& e) { return sortDictionaryFile(e.cur(), e.ui); }},
      {"remove repeated", [](Env& e) { return removeRepeatedRecords(e.cur(), e.ui).has_value(); }},
      {"sort and remove repeated", [](Env& e) { return sortAndRemoveRepeated(e.cur(), e.ui); }},
      {"opposite", [](Env& e) { return buildOppositeDictionary(e.slots, 0, 0, e.ui); }},
      {"append",
       [](Env& e) {
         AppendChoice c;
         return chooseAppendFile(c, e.slots, 0, 0, "add.2he", e.ui) &&
                appendDictionary(e.cur(), c, true, true, e.ui);
       }},
      {"title", [](Env& e) { return changeDictionaryTitle(e.cur(), "Nový titulek", e.ui); }},
      {"insert inside",
       [](Env& e) {
         return addWord(e.list, e.slots.at(0, 1), {"b", "\x45"}, e.ui) == EditResult::Done;
       }},
      {"add at the end",
       [](Env& e) {
         return addWord(e.list, e.slots.at(0, 1), {"z", "\x45"}, e.ui) == EditResult::Done;
       }},
      {"change inside",
       [](Env& e) {
         return changeWord(e.list, e.slots.at(0, 1), 2, {"b", "\x45"}, e.ui) == EditResult::Done;
       }},
      {"change to the end",
       [](Env& e) {
         return changeWord(e.list, e.slots.at(0, 1), 0, {"z", "\x45"}, e.ui) == EditResult::Done;
       }},
      {"delete",
       [](Env& e) { return deleteWord(e.list, e.slots.at(0, 1), 1, e.ui) == EditResult::Done; }},
      {"new file",
       [](Env& e) {
         NewFilePlan plan{kNewIntoHebrew, "new.2he", "T", 30, 238};
         return createDictionaryFile(plan, StandardLatinOrder, e.ui);
       }},
  };
  return list;
}

// The names of the files that differ between two snapshots.
std::string differing(const std::map<std::string, std::string>& a,
                      const std::map<std::string, std::string>& b) {
  std::string names;
  for (const auto& [name, bytes] : a)
    if (b.at(name) != bytes) names += name + " ";
  return names;
}

// The files after the operation ran to its end.
std::map<std::string, std::string> filesAfter(const Operation& op) {
  test::TempDir dir;
  Env env;
  setUp(env);
  EXPECT_TRUE(op.run(env)) << op.name;
  return snapshot();
}

// One run of `op` in a fresh folder with the file system failing as `arm` sets it: the files
// before and after it, what it answered and whether a read failure was made. `check` sees the
// run while its folder and its slots still stand.
struct FaultedRun {
  std::map<std::string, std::string> before, now;
  bool ok = false;
  bool readFailureMade = false;
};
template <class Arm, class Check>
void runFaulted(const Operation& op, Arm arm, Check check) {
  test::TempDir dir;
  FailingFileSystem faults;
  Env env;
  setUp(env);
  FaultedRun run;
  run.before = snapshot();
  env.ui.clear();
  arm(faults);
  run.ok = op.run(env);
  run.readFailureMade = faults.readFailureMade();
  faults.off();
  run.now = snapshot();
  check(run, env);
}

TEST(Faults, EveryRebuildLeavesTheOldOrTheNewFile) {
  for (const Operation& op : operations()) {
    const auto after = filesAfter(op);
    bool completed = false;
    int failures = 0;
    for (int n = 1; n < 50 && !completed; ++n) {
      runFaulted(
          op, [&](FailingFileSystem& faults) { faults.failChange(n); },
          [&](const FaultedRun& run, Env& env) {
            EXPECT_FALSE(test::hasTemporaryFiles()) << op.name << " n=" << n;
            if (run.ok) {
              EXPECT_EQ(run.now, after) << op.name << " n=" << n;
              completed = true;
              return;
            }
            EXPECT_EQ(run.now, run.before) << op.name << " n=" << n;
            ++failures;
            EXPECT_TRUE(env.ui.showedWriteFailure()) << op.name << " n=" << n;
            // The slots still work on the old files.
            for (const DictionarySlot& s : env.slots.slot)
              if (s.open == 1) {
                EXPECT_TRUE(s.usable()) << op.name << " n=" << n;
              }
            DictionarySlot check;
            test::openInto(check, "cur.2he", kIntoHebrew);
            EXPECT_EQ(test::dumpRecords(check).size(), kRecords.size()) << op.name;
          });
    }
    EXPECT_TRUE(completed) << op.name;
    EXPECT_GT(failures, 0) << op.name;
  }
}

// Every operation with each of its reads failing in turn (openings included): a failure is
// told with a message that says the file cannot be read or opened and every file is as it was,
// or the files are exactly those of a run without failure (only the opening after the rewrite
// failed, or a read after the change, such as the list shown from the new word). A failed read
// is never taken for the end of the file.
TEST(Faults, EveryOperationSurvivesAFailedRead) {
  int cases = 0;
  for (const Operation& op : operations()) {
    const auto after = filesAfter(op);
    for (int n = 1;; ++n, ++cases) {
      bool done = false;
      runFaulted(
          op, [&](FailingFileSystem& faults) { faults.failRead(n); },
          [&](const FaultedRun& run, Env& env) {
            EXPECT_FALSE(test::hasTemporaryFiles()) << op.name << " n=" << n;
            if (!run.readFailureMade) {
              EXPECT_TRUE(run.ok) << op.name << " n=" << n;
              EXPECT_EQ(differing(run.now, after), "") << op.name << " n=" << n;
              done = true;
              return;
            }
            const bool told = env.ui.shown(Msg::CannotReadFile) ||
                              env.ui.shown(Msg::CannotOpenTempFile) ||
                              env.ui.shown(Msg::CannotOpenFile);
            if (run.now == run.before) {
              EXPECT_FALSE(run.ok) << op.name << " n=" << n;
              EXPECT_TRUE(told) << op.name << " n=" << n;
            } else {
              EXPECT_EQ(differing(run.now, after), "") << op.name << " n=" << n;
              EXPECT_TRUE(run.ok || told) << op.name << " n=" << n;
            }
            // A slot whose file could not be opened again says so.
            for (const DictionarySlot& s : env.slots.slot)
              if (s.open == 1) {
                EXPECT_TRUE(s.usable() || env.ui.shown(Msg::CannotOpenFile))
                    << op.name << " n=" << n;
              }
          });
      if (done) break;
      ASSERT_LT(n, 200) << op.name;
    }
  }
  std::printf("failed-read cases: dictionary operations %d\n", cases);
}

// Every operation reads what it reads when the system hands out only part of each read.
TEST(Faults, ShortReadsChangeNothing) {
  for (const Operation& op : operations()) {
    const auto after = filesAfter(op);
    test::TempDir dir;
    FailingFileSystem faults;
    faults.shortReads(true);
    Env env;
    setUp(env);
    EXPECT_TRUE(op.run(env)) << op.name;
    EXPECT_EQ(differing(snapshot(), after), "") << op.name;
  }
}

// Opening for writing a file an unfinished deletion left (the mark written, the count not),
// with each read failing in turn: the file opens and is repaired, or the opening says why it
// failed, the slot stays closed and no repair was written from a failed read.
TEST(Faults, OpeningSurvivesAFailedRead) {
  test::TempDir dir;
  std::string unfinished = test::dictionaryBytes(kIntoHebrew, kRecords);
  unfinished[dict::kDeletedOffset] = 0;  // the mark of record 1 is not counted yet
  unfinished += '\0';                    // the byte of a deletion under way
  std::string repaired;
  {
    test::writeFile("cur.2he", unfinished);
    DictionarySlot slot;
    test::openInto(slot, "cur.2he", kIntoHebrew);
    ASSERT_TRUE(slot.usable());
    ASSERT_EQ(slot.deleted, 1);
    repaired = test::readFile("cur.2he");
  }
  int n = 1;
  for (;; ++n) {
    FailingFileSystem faults;
    test::writeFile("cur.2he", unfinished);
    DictionarySlot slot;
    slot.open = 1;
    slot.fileName = "cur.2he";
    RecordingUi ui;
    faults.failRead(n);
    const bool opened = openDictionarySlot(slot, OpenMode::ReadWrite, ui, "Arial");
    const bool made = faults.readFailureMade();
    faults.off();
    const std::string now = test::readFile("cur.2he");
    if (!made) {
      EXPECT_TRUE(opened);
      EXPECT_EQ(now, repaired);
      break;
    }
    EXPECT_TRUE(now == unfinished || now == repaired) << n;
    if (opened) {
      EXPECT_TRUE(slot.usable()) << n;
      EXPECT_EQ(now, repaired) << n;
    } else {
      EXPECT_FALSE(slot.usable()) << n;
      EXPECT_TRUE(ui.shown(Msg::CannotReadFile) || ui.shown(Msg::CannotOpenFile)) << n;
    }
    ASSERT_LT(n, 100);
  }
  std::printf("failed-read cases: dictionary opening %d\n", n - 1);
}

TEST(Faults, EveryEditKilledAtEachOperationLeavesTheOldOrTheNewFile) {
  for (const Operation& op : operations()) {
    const auto after = filesAfter(op);
    test::TempDir dir;
    writeFiles();
    const auto before = snapshot();
    const int killPoints = test::killAtEveryOperation(
        writeFiles,
        [&] {
          Env env;
          setUp(env);
          return op.run(env);
        },
        [&](int n, bool completed) {
          // Opening for writing puts right what an in-place edit left unfinished and removes
          // the temporary file of a killed rewrite or of a killed creation in the folder.
          DictionarySlots slots;
          for (int i = 0; i < 4; ++i) {
            const int direction = i == 3 ? kFromHebrew : kIntoHebrew;
            test::openInto(slots.at(direction, i % 3), kFiles[i], direction);
          }
          EXPECT_FALSE(test::hasTemporaryFiles()) << op.name << " n=" << n;
          const auto now = snapshot();
          EXPECT_TRUE(now == (completed ? after : before) || (!completed && now == after))
              << op.name << " n=" << n;
          WordList list;
          RecordingUi ui;
          EXPECT_EQ(addWord(list, slots.at(0, 1), {"d", "\x45"}, ui), EditResult::Done)
              << op.name << " n=" << n;
          EXPECT_EQ(addWord(list, slots.at(0, 0), {"m", "\x45"}, ui), EditResult::Done)
              << op.name << " n=" << n;
        });
    std::printf("kill points: %s %d\n", op.name, killPoints);
  }
}

}  // namespace
}  // namespace selin
