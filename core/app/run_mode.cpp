#include "app/run_mode.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"

namespace selin {
namespace {

std::string defaultConfigHome() {
  // Relative values of XDG_CONFIG_HOME are invalid and ignored.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && x[0] == '/') return x;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') return std::string(h) + "/.config";
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return std::string(pw->pw_dir) + "/.config";
  return "/tmp";
}

// Creates the folder and its missing parents; true when it exists afterwards.
bool makeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string readOnlySettingsFolder(const RunModeInputs& inputs) {
  std::string home = inputs.configHome.empty() ? defaultConfigHome() : inputs.configHome;
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home + "/selin";
}

bool programInstalled(const RunModeInputs& inputs) {
  std::string exe = inputs.executable.empty() ? "/proc/self/exe" : inputs.executable;
  // A program file that cannot be queried counts as read-only, like one that is.
  return ::access(exe.c_str(), W_OK) != 0;
}

RunContext decideRunMode(const RunModeInputs& inputs) {
  RunContext ctx;
  if (inputs.userDataFolder || !programInstalled(inputs)) return ctx;

  ctx.mode = RunMode::ReadOnlyInstall;
  std::string folder = readOnlySettingsFolder(inputs);
  ctx.paths.settingsFile = folder + "/selin.ini";
  if (!makeFolders(folder)) return ctx;
  if (!fileExists(ctx.paths.settingsFile) && fileExists("selin.ini")) {
    std::string bytes;
    // A copy that fails leaves the settings file missing, so start-up writes the defaults.
    if (readWholeFile("selin.ini", bytes) && replaceFile(ctx.paths.settingsFile, [&](OutFile& out) {
                                               return out.write(bytes);
                                             }) != ReplaceResult::Done)
      return ctx;
  }
  return ctx;
}

}  // namespace selin
