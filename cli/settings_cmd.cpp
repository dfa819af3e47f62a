// selin-cli settings show [FILE]: reads a settings file by position, as the program does at
// start-up, and prints the 63 settings as key=value lines in file order. A missing file is
// created with the default settings first (message NoSettingsFile on standard error).
#include <cstdio>

#include "app/settings.h"
#include "cli/cli.h"

namespace selin::cli {
namespace {

int runSettings(const std::vector<std::string>& tokens) {
  Args args(tokens, {});
  if (!args.error().empty() || args.unknownOption({}) || args.count() < 1 || args.count() > 2 ||
      args[0] != "show")
    return usage("selin-cli settings show [FILE]");
  SettingsPaths paths;
  if (args.count() == 2) paths.settingsFile = args[1];
  CliUi ui;
  AppSettings settings;
  // A settings file that exists but cannot be read, or cannot be created, is a failure.
  if (loadSettings(paths, settings, ui) == LoadResult::DefaultsKept)
    return fail(Msg::CannotOpenFile, {paths.settingsFile});
  for (int line = 0; line < kSettingLineCount; ++line)
    std::printf("%s\n", formatSettingLine(settings, line).c_str());
  return kExitOk;
}

}  // namespace
SELIN_CLI_COMMAND("settings", "show the settings of a selin.ini", runSettings);
}  // namespace selin::cli
