// Files named on the program's command line (or handed over by a second start): which folder
// the program works in, what kind each file is, and which slot it goes into.
//
// The program refers to its files by bare names in the working folder, so a named file makes
// its own folder the working folder. Without files, an installed program started in a folder
// that holds no data of its own works in the user's data folder ($XDG_DATA_HOME/selin), made
// from a copy of the installed demo files on the first start.
#pragma once

#include <string>
#include <vector>

#include "app/app_state.h"

namespace selin {

enum class DataKind { Unknown, DictionaryIntoHebrew, DictionaryFromHebrew, Lexicon, Book };

// The kind by the file's first bytes (magic, kind byte, direction byte). A file that cannot be
// read, or that holds none of the four, goes by its extension (.2he, .he2, .lex, .dbk, letter
// case aside) so that opening it gives its slot's own message; Unknown when neither tells.
DataKind dataFileKind(const std::string& path);

// The slot a file goes into: the slot of its kind (for a dictionary, the pair of its
// direction) that already holds that name, else the first one not switched on, else the last.
int slotForFile(const AppState& state, DataKind kind, const std::string& bareName);

// Opens a file of the working folder by bare name into slotForFile's slot, with the checks and
// messages of the open dialogs (CannotOpenFile, FileDamaged, WrongDirection, WrongFormat); a file
// of no known kind gives FileDamaged. The other slots keep their files.
struct OpenedFile {
  DataKind kind = DataKind::Unknown;
  int slot = -1;                // pair, lexicon or book slot
  bool opened = false;          // false: refused with its message
  std::vector<int> shownBooks;  // book slots whose first verse is to be shown
};
OpenedFile openNamedFile(AppState& state, Ui& ui, const std::string& bareName);

// The absolute folder of a file path, links resolved; empty when the folder does not exist.
std::string fileFolder(const std::string& path);
// The current folder, absolute.
std::string workingFolder();

// What the choice of the working folder looks at. Empty fields take the running process's
// values.
struct WorkFolderInputs {
  std::vector<std::string> files;  // named on the command line
  bool installed = false;          // the program file is not writable by the user
  std::string currentFolder;       // default: the current directory
  std::string dataHome;            // default $XDG_DATA_HOME, else $HOME/.local/share
  std::string demoFolder;          // the installed demo files
  std::string configSettings;      // the installed program's selin.ini in the config folder
};

struct WorkFolder {
  std::string folder;     // absolute; empty when it could not be made
  bool userData = false;  // the user's data folder: the files there are the user's own
};

// In this order: the folder of the first named file; the current folder when the program is
// not installed, or when it holds a selin.ini or a file the config folder's settings name;
// otherwise <data home>/selin, made from a copy of the demo folder when it does not exist.
WorkFolder chooseWorkFolder(const WorkFolderInputs& inputs);

}  // namespace selin
