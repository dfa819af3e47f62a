/*
 * Finds the book files of the working directory and moves the rows of the "Otevřít knihy" dialog
 * to and from the six slots. Discovery lists the ".dbk" names, opens each one, reads the title
 * from its header and sorts the list by title. The dialog calls must run in order:
 * beginOpenBooksDialog closes the streams, browseBookFile edits rows, and then either
 * confirmOpenBooksDialog opens or shares a file for each row, or cancelOpenBooksDialog reopens
 * what the slots held. Sharing only looks at earlier slots, so the lowest slot naming a file opens
 * it and later slots reuse its stream.
 */
#include "book/book_open.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>

#include "platform/bytes.h"
#include "book/book_window.h"
#include "platform/files.h"
#include "resources/strings.h"

namespace selin {

namespace {

// The title field at offset 984: at most 39 bytes up to the first NUL. Bytes missing at the
// end of a short file count as NUL.
std::string readTitle(BookStream& stream) {
  uint8_t t[book::kTitleSize] = {};
  stream.read(book::kTitleOffset, t, sizeof t);
  std::string title;
  // Only sizeof t - 1 = 39 bytes are offered, so the last byte of the 40-byte field is never part
  // of the title.
  ByteReader(t, sizeof t).fixedText(sizeof t - 1, title);
  return title;
}

bool hasBookExtension(const std::string& name) {
  // A name must have at least one byte before the four-byte extension, so a file named just ".dbk"
  // is not listed.
  if (name.size() <= 4) return false;
  std::string ext = name.substr(name.size() - 4);
  // Only ASCII A–Z are lowered, so "PSALMS.DBK" and "psalms.Dbk" both match.
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return ext == ".dbk";
}

// A name a slot can hold and the working directory can resolve.
bool usableName(const std::string& name) {
  return isBareName(name) && name.size() <= kMaxNameLength;
}

}  // namespace

std::vector<std::string> listBookFiles(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return names;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (hasBookExtension(name)) names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

int discoverBooksFrom(DiscoveredBooks& books, const std::vector<std::string>& fileNames,
                      const std::function<void(const std::string&)>& progress) {
  books.entries.clear();
  books.finished = false;
  for (const std::string& name : fileNames) {
    // Once the list is full, the remaining names are not even opened.
    if (books.entries.size() >= kMaxDiscoveredBooks) break;
    // A name longer than the slot's field could only be stored cut, and a cut name would open
    // another file or none: such files are left out.
    if (!usableName(name)) continue;
    std::shared_ptr<BookStream> stream = BookStream::openFile(name);
    if (!stream) continue;
    books.entries.push_back({readTitle(*stream), name});
    // The status line starts with the second entry found; the first file found gives no line.
    if (books.entries.size() > 1 && progress) {
      progress(fillMessage("%s %d (%s):%s",
                           {std::string(stringText(Msg::BookFound)),
                            (long long)books.entries.size(), name, books.entries.back().title}));
    }
  }
  // stable_sort keeps the listing order for equal titles, since titles are compared as raw bytes.
  std::stable_sort(
      books.entries.begin(), books.entries.end(),
      [](const DiscoveredBook& a, const DiscoveredBook& b) { return a.title < b.title; });
  books.finished = true;
  return int(books.entries.size());
}

int discoverBooks(DiscoveredBooks& books, const std::function<void(const std::string&)>& progress) {
  return discoverBooksFrom(books, listBookFiles("."), progress);
}

OpenBooksRows beginOpenBooksDialog(BookSlots& slots) {
  closeBookStreams(slots);
  OpenBooksRows rows;
  for (size_t k = 0; k < rows.size(); ++k)
    rows[k] = {slots[k].enabled, slots[k].fileName, slots[k].title};
  return rows;
}

bool browseBookFile(OpenBooksRows& rows, int k, Ui& ui) {
  if (k < 0 || k >= kBookSlots) return false;
  FileChoice choice;
  choice.filters = {{std::string(stringText(Msg::BookFilterName)),
                     std::string(stringText(Msg::BookFilterPattern))}};
  choice.initialName = rows[size_t(k)].fileName;
  std::optional<std::string> chosen = ui.chooseFile(choice);
  if (!chosen) return false;
  // The file is taken by name only and looked up in the working directory.
  std::string name(baseName(*chosen));
  // A base name too long or not bare is refused without any message, like a cancelled choice.
  if (!usableName(name)) return false;
  std::shared_ptr<BookStream> stream = BookStream::openFile(name);
  if (!stream) return false;
  uint8_t head[5] = {};
  size_t got = stream->read(0, head, sizeof head);
  // Five bytes are read: a file shorter than four bytes or with other magic is damaged; a file
  // with only the magic, or with a version byte other than 1, is of the wrong format.
  if (got < 4 || std::memcmp(head, book::kMagic, 4) != 0) {
    showMessage(ui, Msg::FileDamaged, Icon::Stop, Buttons::Ok, {name});
    return false;
  }
  if (got < 5 || head[book::kVersionOffset] != 1) {
    showMessage(ui, Msg::WrongFormat, Icon::Stop, Buttons::Ok, {name});
    return false;
  }
  rows[size_t(k)].title = readTitle(*stream);
  rows[size_t(k)].fileName = name;
  return true;
}

std::vector<int> confirmOpenBooksDialog(BookSlots& slots, OpenBooksRows& rows, Ui& ui) {
  for (OpenBooksRow& row : rows) {
    // A name starting with a space counts as empty, which also switches its row off.
    if (!row.fileName.empty() && row.fileName[0] == ' ') row.fileName.clear();
    if (row.fileName.empty()) row.open = false;
  }
  std::vector<int> shown;
  for (int k = 0; k < kBookSlots; ++k) {
    BookSlot& slot = slots[size_t(k)];
    const OpenBooksRow& row = rows[size_t(k)];
    slot.fileName = row.fileName;
    slot.enabled = row.open;
    // Dropping the stream first means slot k never finds itself. Earlier slots were already
    // reassigned in this loop, so the sharing search sees this confirmation's results.
    slot.file.reset();
    if (row.fileName.empty() || !slot.enabled) {
      slot.visible = false;
      continue;
    }
    const BookSlot* sharer = nullptr;
    for (int j = 0; j < k; ++j) {
      const BookSlot& earlier = slots[size_t(j)];
      // A slot whose open failed has no file, so a later slot with the same name tries to open the
      // file itself.
      if (earlier.enabled && earlier.hasFile() &&
          sameBookFileName(rows[size_t(j)].fileName, row.fileName)) {
        sharer = &earlier;
        break;
      }
    }
    if (sharer)
      shareBookFile(slot, *sharer);
    else if (!openBookFile(slot, ui))
      continue;
    slot.visible = slot.enabled;
    slot.position = {k, 1, 1, 1};
    slot.offset = LocateVerse(slot, slot.position);
    // A slot that opened but has no record for 1:1:1 stays visible but is left out of the returned
    // list.
    if (slot.offset != 0) shown.push_back(k);
  }
  return shown;
}

void cancelOpenBooksDialog(BookSlots& slots) {
  for (int k = 0; k < kBookSlots; ++k) {
    BookSlot& slot = slots[size_t(k)];
    if (!slot.enabled || slot.fileName.empty()) continue;
    slot.file.reset();
    for (int j = 0; j < k; ++j) {
      const BookSlot& earlier = slots[size_t(j)];
      if (earlier.enabled && earlier.hasFile() &&
          sameBookFileName(earlier.fileName, slot.fileName)) {
        slot.file = earlier.file;
        break;
      }
    }
    // Only when no earlier slot holds the file is it opened by name. A failure leaves the slot
    // with no stream, and its header data and book table are kept.
    if (!slot.file && usableName(slot.fileName)) slot.file = BookStream::openFile(slot.fileName);
  }
}

}  // namespace selin
