/*
 * Tests for how the start-up decides between a normal and a read-only installation, and for the
 * single-instance lock with its hand-over message. decideRunMode takes the program path, a
 * configuration folder and, optionally, a flag for a user data folder. It returns a RunContext
 * whose mode decides the settings path, whether editing is allowed and how data files are opened.
 * The lock tests check the lock file, refusal of a second holder and the wire format that passes
 * file names to the running instance.
 */
#include "app/run_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/instance_lock.h"
#include "support/temp_dir.h"

namespace selin {
namespace {

TEST(RunMode, WritableProgramRunsNormally) {
  test::TempDir dir;
  test::writeFile("selin", "program");
  test::writeFile("selin.ini", "x");
  // The program file is writable, so the settings stay beside it under the relative name and the
  // configuration folder is never created.
  RunContext ctx = decideRunMode({dir.file("selin"), dir.file("config")});
  EXPECT_EQ(ctx.mode, RunMode::Normal);
  EXPECT_EQ(ctx.paths.settingsFile, "selin.ini");
  EXPECT_TRUE(ctx.editingAllowed());
  EXPECT_EQ(ctx.dataFileMode(), OpenMode::ReadWrite);
  EXPECT_FALSE(test::exists(dir.file("config")));
}

// A program file that cannot be found, or (for a user other than root) one without write
// permission, gives a read-only installation with the settings in the configuration folder.
TEST(RunMode, ReadOnlyProgramKeepsSettingsInTheConfigFolder) {
  test::TempDir dir;
  std::vector<std::string> programs = {dir.file("missing")};
  // Root passes write-permission checks whatever the mode bits say, so for root only the missing
  // program gives a read-only installation.
  if (geteuid() != 0) {
    test::writeFile("selin", "program");
    chmod("selin", 0555);
    programs.push_back(dir.file("selin"));
  }
  for (const std::string& program : programs) {
    // Each program gets its own folder two levels deep that does not exist yet, so every case must
    // create the folders and one case's copy cannot satisfy the next.
    std::string config = dir.file("cfg-" + std::string(baseName(program)) + "/deeper");
    test::writeFile("selin.ini", "original");
    // The trailing slash here and its absence in the second call below must lead to the same
    // settings file.
    RunContext ctx = decideRunMode({program, config + "/"});
    EXPECT_EQ(ctx.mode, RunMode::ReadOnlyInstall) << program;
    EXPECT_EQ(ctx.paths.settingsFile, config + "/selin/selin.ini");
    EXPECT_FALSE(ctx.editingAllowed());
    EXPECT_EQ(ctx.dataFileMode(), OpenMode::ReadOnly);
    EXPECT_EQ(test::readFile(ctx.paths.settingsFile), "original");
    EXPECT_FALSE(test::hasTemporaryFiles(config + "/selin"));

    // The copy is made only once: later runs keep the user's own settings.
    test::writeFile("selin.ini", "changed beside the program");
    decideRunMode({program, config});
    EXPECT_EQ(test::readFile(ctx.paths.settingsFile), "original");
  }
}

TEST(RunMode, UserDataFolderRunsNormally) {
  test::TempDir dir;
  // The third input set to true makes the run normal although the program file is missing.
  RunModeInputs inputs{dir.file("missing"), dir.file("cfg"), true};
  EXPECT_EQ(decideRunMode(inputs).mode, RunMode::Normal);
  EXPECT_FALSE(test::exists(dir.file("cfg")));
}

TEST(RunMode, NoSettingsToCopy) {
  test::TempDir dir;
  // With no selin.ini to copy, the read-only run still creates the selin folder but no settings
  // file.
  RunContext ctx = decideRunMode({dir.file("missing"), dir.file("cfg")});
  EXPECT_TRUE(ctx.readOnlyInstall());
  EXPECT_FALSE(test::exists(ctx.paths.settingsFile));
  struct stat st;
  EXPECT_EQ(stat(dir.file("cfg/selin").c_str(), &st), 0);
}

TEST(RunMode, ConfigFolderFollowsTheEnvironment) {
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  // The values are copied into strings because setenv may invalidate the pointers getenv returned.
  std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  setenv("HOME", "/home/reader", 1);
  setenv("XDG_CONFIG_HOME", "/srv/cfg", 1);
  EXPECT_EQ(readOnlySettingsFolder(), "/srv/cfg/selin");
  setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // not absolute: ignored
  EXPECT_EQ(readOnlySettingsFolder(), "/home/reader/.config/selin");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(readOnlySettingsFolder(), "/home/reader/.config/selin");
  savedXdg ? setenv("XDG_CONFIG_HOME", xdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(InstanceLock, SecondInstanceIsRefusedUntilTheFirstEnds) {
  test::TempDir dir;
  InstanceLock first, second;
  EXPECT_EQ(first.acquire(dir.path()), InstanceLockResult::Acquired);
  // Acquiring leaves a file of this name in the folder.
  EXPECT_TRUE(test::exists(dir.file("Hebrew_dictionary")));
  EXPECT_EQ(second.acquire(dir.path()), InstanceLockResult::AlreadyRunning);
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_EQ(second.acquire(dir.path()), InstanceLockResult::Acquired);
  {
    InstanceLock third;
    EXPECT_EQ(third.acquire(dir.path()), InstanceLockResult::AlreadyRunning);
  }
  // A folder that does not exist gives CannotCreate, distinct from a lock held elsewhere.
  EXPECT_EQ(first.acquire(dir.file("no-such-folder")), InstanceLockResult::CannotCreate);
}

TEST(InstanceLock, DefaultFolderIsTheRuntimeDir) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  std::string value = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
  EXPECT_EQ(InstanceLock::defaultFolder(), "/run/user/4242");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_NE(InstanceLock::defaultFolder(), "");
  if (saved) setenv("XDG_RUNTIME_DIR", value.c_str(), 1);
}

TEST(InstanceLock, HandOverMessageCarriesAbsolutePaths) {
  EXPECT_EQ(instanceSocketPath("/run/user/7"), "/run/user/7/Hebrew_dictionary.socket");
  const std::string message =
      handOverMessage({"/home/a/b c.dbk", "relative.lex", "/bad\nname.2he", "/d/ž.he2"});
  EXPECT_EQ(message, "selin-open\n/home/a/b c.dbk\n/d/ž.he2\n\n");
  bool ok = false;
  EXPECT_EQ(parseHandOverMessage(message, &ok),
            (std::vector<std::string>{"/home/a/b c.dbk", "/d/ž.he2"}));
  EXPECT_TRUE(ok);
  EXPECT_TRUE(parseHandOverMessage(handOverMessage({}), &ok).empty());
  EXPECT_TRUE(ok);
  // A cut or foreign message opens nothing.
  for (std::string_view bad :
       {"selin-open\n/a.dbk\n", "selin-open\n", "GET / HTTP/1.0\n/a\n\n", ""}) {
    EXPECT_TRUE(parseHandOverMessage(bad, &ok).empty()) << bad;
    EXPECT_FALSE(ok) << bad;
  }
}

}  // namespace
}  // namespace selin
