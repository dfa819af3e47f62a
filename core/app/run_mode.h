// The run mode: a normal run beside the program, or a read-only installation.
//
// A program installed where the user cannot write to it (a system folder) must not write
// beside itself. It then keeps selin.ini and the temporary file of the settings in the user's
// configuration folder ($XDG_CONFIG_HOME/selin, by default ~/.config/selin), opens dictionaries
// and lexicons read-only, and the GUI greys the editing commands (new file, the Utility
// sub-menu, add, edit and delete word). In a normal run selin.ini and temp2.tmp are in the
// working directory.
#pragma once

#include <string>

#include "app/settings.h"
#include "platform/files.h"

namespace selin {

enum class RunMode { Normal, ReadOnlyInstall };

struct RunContext {
  RunMode mode = RunMode::Normal;
  SettingsPaths paths;  // selin.ini and its temporary file

  bool readOnlyInstall() const { return mode == RunMode::ReadOnlyInstall; }
  // Editing commands (new dictionary or lexicon, the Utility sub-menu, add, edit and delete
  // word) are greyed in a read-only installation.
  bool editingAllowed() const { return mode == RunMode::Normal; }
  // How dictionaries and lexicons are opened.
  OpenMode dataFileMode() const {
    return mode == RunMode::Normal ? OpenMode::ReadWrite : OpenMode::ReadOnly;
  }
};

// What the decision looks at. Empty fields take the running process's values.
struct RunModeInputs {
  std::string executable;  // the program file; default /proc/self/exe
  std::string configHome;  // default $XDG_CONFIG_HOME, else $HOME/.config
  // The program works in the user's own data folder (start_files.h): a normal run there,
  // whatever the program file's permissions.
  bool userDataFolder = false;
};

// True when the program file is not writable by the user or cannot be queried: an installed
// program.
bool programInstalled(const RunModeInputs& inputs = {});

// The folder that holds the settings in a read-only installation: <config home>/selin.
std::string readOnlySettingsFolder(const RunModeInputs& inputs = {});

// Decides the run mode once at start-up: read-only installation when the program file is not
// writable by the user or cannot be queried. In that mode the settings folder is created if
// needed, and ./selin.ini is copied there when the folder has none yet.
RunContext decideRunMode(const RunModeInputs& inputs = {});

}  // namespace selin
