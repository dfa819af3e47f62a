// Bringing book files into the six slots: the start-up discovery of the book files in the
// working directory (the "Otevřít knihu" submenu lists them), and the logic of the dialog
// "Otevřít knihy" over plain rows, so the GUI only shows the rows and the results.
//
// Book files are referenced by bare name and looked up in the working directory. While the
// dialog is open every book stream is closed; confirming reopens every assigned file, sharing
// one stream between slots that name the same file.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "book/book_file.h"
#include "platform/ui.h"

namespace selin {

inline constexpr size_t kMaxDiscoveredBooks = 128;

struct DiscoveredBook {
  std::string title;     // at most 39 bytes
  std::string fileName;  // at most 31 bytes
};

struct DiscoveredBooks {
  std::vector<DiscoveredBook> entries;  // sorted by title
  bool finished = false;                // the splash window may close once this is set
};

// The names of the "*.dbk" files in `directory` in directory order (the extension compared
// without regard to case).
std::vector<std::string> listBookFiles(const std::string& directory = ".");

// Reads the titles of `fileNames` (in that order, names in the working directory) into `books`,
// at most 128; files that cannot be opened and names longer than 31 bytes are skipped. For
// every file after the first, `progress` gets the splash status line "Nalezena kniha N
// (name):title". The list is then sorted by title (bytes compared; equal titles keep their
// order) and marked finished. Returns the number of entries.
int discoverBooksFrom(DiscoveredBooks& books, const std::vector<std::string>& fileNames,
                      const std::function<void(const std::string&)>& progress = {});
// The same over the book files of the working directory.
int discoverBooks(DiscoveredBooks& books,
                  const std::function<void(const std::string&)>& progress = {});

// One slot's group in the dialog: the "Otevřít" check box, the file name field, the title.
struct OpenBooksRow {
  bool open = false;
  std::string fileName;
  std::string title;
};
using OpenBooksRows = std::array<OpenBooksRow, kBookSlots>;

// Opening the dialog: closes every book stream (a shared stream once) and returns the rows.
OpenBooksRows beginOpenBooksDialog(BookSlots& slots);

// The browse button of row k: asks `ui` for a file, keeps only its name and looks that up in
// the working directory. Nothing happens when the person cancels or no such file is there; a
// file that is no book shows FileDamaged, one of another version WrongFormat. True when the row
// took the file.
bool browseBookFile(OpenBooksRows& rows, int k, Ui& ui);

// "OK": assigns every row to its slot, opening or sharing the files; failures are reported and
// leave their slot switched off and hidden. Every slot that opened shows its first verse and is
// visible when switched on. Returns the slots whose first verse was found, in slot order: the
// caller renders them, and the last one becomes the active book.
std::vector<int> confirmOpenBooksDialog(BookSlots& slots, OpenBooksRows& rows, Ui& ui);

// "Storno": reopens the stream of every enabled slot with a file name (sharing where an earlier
// slot has the same file); header data and positions stay as they were. A file that cannot be
// reopened leaves its slot without a stream.
void cancelOpenBooksDialog(BookSlots& slots);

}  // namespace selin
