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
  if (geteuid() != 0) {
    test::writeFile("selin", "program");
    chmod("selin", 0555);
    programs.push_back(dir.file("selin"));
  }
  for (const std::string& program : programs) {
    std::string config = dir.file("cfg-" + std::string(baseName(program)) + "/deeper");
    test::writeFile("selin.ini", "original");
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

TEST(RunMode, NoSettingsToCopy) {
  test::TempDir dir;
  RunContext ctx = decideRunMode({dir.file("missing"), dir.file("cfg")});
  EXPECT_TRUE(ctx.readOnlyInstall());
  EXPECT_FALSE(test::exists(ctx.paths.settingsFile));
  struct stat st;
  EXPECT_EQ(stat(dir.file("cfg/selin").c_str(), &st), 0);
}

TEST(RunMode, ConfigFolderFollowsTheEnvironment) {
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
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
  EXPECT_TRUE(test::exists(dir.file("Hebrew_dictionary")));
  EXPECT_EQ(second.acquire(dir.path()), InstanceLockResult::AlreadyRunning);
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_EQ(second.acquire(dir.path()), InstanceLockResult::Acquired);
  {
    InstanceLock third;
    EXPECT_EQ(third.acquire(dir.path()), InstanceLockResult::AlreadyRunning);
  }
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

}  // namespace
}  // namespace selin
