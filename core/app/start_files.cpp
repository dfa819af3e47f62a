/*
 * Decides which folder the program works in and places files named at start into slots.
 * chooseWorkFolder tries, in order, the first named file's folder, the current folder, and then a
 * per-user data folder that seedFolder fills from the demo files. For each named file,
 * dataFileKind reads the header (falling back to the extension) and slotForFile picks a slot.
 * openNamedFile then puts the name into that kind's open dialog, so the dialog's own checks and
 * messages apply.
 */
#include "app/start_files.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book_open.h"
#include "dictionary/open_dialog.h"
#include "lexicon/open_dialog.h"
#include "text/ascii.h"

namespace selin {
namespace {

// Only the text after the last dot of the base name counts, in lower case: "Psalms.DBK" gives
// Book, while "x.dbk.bak" and names without a dot give Unknown.
DataKind kindByExtension(const std::string& path) {
  std::string_view name = baseName(path);
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return DataKind::Unknown;
  const std::string ext = lowerAscii(name.substr(dot + 1));
  if (ext == "2he") return DataKind::DictionaryIntoHebrew;
  if (ext == "he2") return DataKind::DictionaryFromHebrew;
  if (ext == "lex") return DataKind::Lexicon;
  if (ext == "dbk") return DataKind::Book;
  return DataKind::Unknown;
}

// A candidate counts only when it starts with "/". An empty result means there is no data home,
// and chooseWorkFolder then returns no folder.
std::string defaultDataHome() {
  // Relative values of XDG_DATA_HOME are invalid and ignored.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') return x;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/')
    return std::string(h) + "/.local/share";
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return std::string(pw->pw_dir) + "/.local/share";
  return {};
}

bool isFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// True when `folder` holds a selin.ini or one of the files the settings in `settingsFile` name.
bool holdsData(const std::string& folder, const std::string& settingsFile) {
  if (fileExists(folder + "/selin.ini")) return true;
  std::string text;
  if (settingsFile.empty() || !readWholeFile(settingsFile, text)) return false;
  AppSettings s;
  readSettings(text, s);
  // Empty names, and names isBareName rejects, are not looked up in `folder`.
  auto present = [&](const SlotFile& f) {
    return !f.name.empty() && isBareName(f.name) && fileExists(folder + "/" + f.name);
  };
  for (const SlotFile& f : s.dict)
    if (present(f)) return true;
  for (const SlotFile& f : s.lex)
    if (present(f)) return true;
  for (const SlotFile& f : s.book)
    if (present(f)) return true;
  return false;
}

bool copyFile(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  std::FILE* out = std::fopen(to.c_str(), "wb");
  bool ok = out != nullptr;
  char buf[65536];
  size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
  ok = ok && !std::ferror(in);
  std::fclose(in);
  // Closing the output flushes its buffer and can fail, so the result of fclose counts too.
  if (out && std::fclose(out) != 0) ok = false;
  return ok;
}

// Makes `folder` from the plain files of `demo`: they are copied into a sibling folder first
// and that is renamed into place, so an interrupted first start leaves no half-made folder.
bool seedFolder(const std::string& folder, const std::string& demo) {
  // Creates each ancestor from the top down, starting the search at 1 to skip the leading slash.
  // For "/home/u/.local/share/selin" it makes "/home", "/home/u", "/home/u/.local" and, when find
  // returns npos, the whole parent. Existing folders are accepted.
  std::string parent = folder.substr(0, folder.rfind('/'));
  for (size_t slash = parent.find('/', 1);; slash = parent.find('/', slash + 1)) {
    std::string part = parent.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  std::string staging = folder + ".new";
  // A staging folder left by an interrupted start is reused, and "wb" truncates any file it
  // already holds.
  if (::mkdir(staging.c_str(), 0700) != 0 && errno != EEXIST) return false;
  DIR* dir = ::opendir(demo.c_str());
  bool ok = dir != nullptr;
  while (ok) {
    const dirent* e = ::readdir(dir);
    if (!e) break;
    std::string from = demo + "/" + e->d_name;
    struct stat st;
    // Only regular files are copied, so "." and "..", subfolders and entries that cannot be
    // stat'ed are skipped.
    if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::string to = staging + "/" + e->d_name;
    ok = copyFile(from, to) && ::chmod(to.c_str(), 0644) == 0;
  }
  if (dir) ::closedir(dir);
  return ok && ::rename(staging.c_str(), folder.c_str()) == 0;
}

}  // namespace

std::string fileFolder(const std::string& path) {
  // "a.dbk" gives "." and "/a.dbk" gives "/". realpath makes the folder absolute and returns null,
  // so the result is empty, when the folder does not exist.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  char resolved[PATH_MAX];
  return ::realpath(folder.c_str(), resolved) ? std::string(resolved) : std::string();
}

std::string workingFolder() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

DataKind dataFileKind(const std::string& path) {
  unsigned char head[6] = {};
  size_t n = 0;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
  }
  // Only a file of at least six bytes is judged by its header. A dictionary's byte at offset 5
  // picks the direction: 0 into Hebrew, 1 from Hebrew.
  if (n == sizeof head) {
    if (std::memcmp(head, "hbdi", 4) == 0 && head[4] == 4 && head[5] <= 1)
      return head[5] == 0 ? DataKind::DictionaryIntoHebrew : DataKind::DictionaryFromHebrew;
    if (std::memcmp(head, "hblx", 4) == 0 && head[4] == 2) return DataKind::Lexicon;
    if (std::memcmp(head, "hbbk", 4) == 0 && head[4] == 1) return DataKind::Book;
  }
  return kindByExtension(path);
}

int slotForFile(const AppState& state, DataKind kind, const std::string& bareName) {
  // Example: with every book slot on and none named bareName, both loops find nothing and the last
  // slot is returned, so its file is replaced.
  auto choose = [&](int count, auto name, auto on) {
    for (int i = 0; i < count; ++i)
      if (on(i) && sameFileName(name(i), bareName)) return i;
    for (int i = 0; i < count; ++i)
      if (!on(i)) return i;
    return count - 1;
  };
  switch (kind) {
    case DataKind::DictionaryIntoHebrew:
    case DataKind::DictionaryFromHebrew: {
      const int d = kind == DataKind::DictionaryIntoHebrew ? kIntoHebrew : kFromHebrew;
      return choose(
          kDictionaryPairs, [&](int p) { return state.dict.at(d, p).fileName; },
          [&](int p) { return state.dict.at(d, p).open != 0; });
    }
    case DataKind::Lexicon:
      return choose(
          kLexiconSlots, [&](int n) { return state.lex[n].fileName; },
          [&](int n) { return state.lex[n].open != 0; });
    case DataKind::Book:
      return choose(
          kBookSlots, [&](int n) { return state.books[n].fileName; },
          [&](int n) { return state.books[n].enabled; });
    case DataKind::Unknown: break;
  }
  // -1 is never used as an index, since openNamedFile's Unknown case only shows a message.
  return -1;
}

OpenedFile openNamedFile(AppState& state, Ui& ui, const std::string& bareName) {
  OpenedFile result;
  result.kind = dataFileKind(bareName);
  result.slot = slotForFile(state, result.kind, bareName);
  const std::string& face = state.settings.FontC_name;
  switch (result.kind) {
    case DataKind::DictionaryIntoHebrew:
    case DataKind::DictionaryFromHebrew: {
      const int d = result.kind == DataKind::DictionaryIntoHebrew ? kIntoHebrew : kFromHebrew;
      // The fields start from the current slots, so only the chosen entry changes. Dictionary
      // fields are laid out one direction after the other, hence d * kDictionaryPairs + slot.
      OpenDialogFields fields = beginOpenDialog(state.dict);
      fields[d * kDictionaryPairs + result.slot] = {true, "", bareName};
      result.opened = confirmOpenDialog(state.dict, fields, state.dataMode(), ui, face);
      if (!result.opened) cancelOpenDialog(state.dict, state.dataMode());
      break;
    }
    case DataKind::Lexicon: {
      LexiconDialogFields fields = beginOpenLexiconsDialog(state.lex);
      fields[result.slot] = {true, "", bareName};
      result.opened = confirmOpenLexiconsDialog(state.lex, fields, state.dataMode(), ui, face);
      if (!result.opened) cancelOpenLexiconsDialog(state.lex, state.dataMode());
      break;
    }
    case DataKind::Book: {
      OpenBooksRows rows = beginOpenBooksDialog(state.books);
      rows[result.slot] = {true, bareName, ""};
      result.shownBooks = confirmOpenBooksDialog(state.books, rows, ui);
      // The book dialog returns the slots to show, so success is read from whether the chosen slot
      // now holds a file.
      result.opened = state.books[result.slot].hasFile();
      break;
    }
    case DataKind::Unknown:
      showMessage(ui, Msg::FileDamaged, Icon::Stop, Buttons::Ok, {bareName});
      break;
  }
  return result;
}

WorkFolder chooseWorkFolder(const WorkFolderInputs& inputs) {
  WorkFolder result;
  // A named file decides alone, even when its folder cannot be resolved and the result is empty.
  if (!inputs.files.empty()) {
    result.folder = fileFolder(inputs.files.front());
    return result;
  }
  const std::string current = inputs.currentFolder.empty() ? workingFolder() : inputs.currentFolder;
  // A program that is not installed always works in the current folder; an installed one does only
  // when that folder already holds data.
  if (!inputs.installed || holdsData(current, inputs.configSettings)) {
    result.folder = current;
    return result;
  }
  const std::string home = inputs.dataHome.empty() ? defaultDataHome() : inputs.dataHome;
  if (home.empty()) return result;
  const std::string folder = home + "/selin";
  // userData is set before the folder is made, so it stays true when seeding fails and the folder
  // is empty.
  result.userData = true;
  if (!isFolder(folder) && !seedFolder(folder, inputs.demoFolder)) return result;
  result.folder = folder;
  return result;
}

}  // namespace selin
