#include "export/handheld.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "platform/bytes.h"
#include "platform/files.h"
#include "resources/strings.h"
#include "text/decimal.h"
#include "text/hebrew.h"
#include "text/until_nul.h"

namespace selin {
namespace {

// The next line of a .tab text without its comment; false at the end of the text.
bool nextLine(std::string_view text, size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  size_t eol = text.find('\n', pos);
  size_t next = eol == std::string_view::npos ? text.size() : eol + 1;
  line = text.substr(pos, next - pos);
  pos = next;
  if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  return true;
}

void storeLeI32(std::string& bytes, size_t offset, int64_t value) {
  storeLe32(reinterpret_cast<uint8_t*>(bytes.data()) + offset, uint32_t(value));
}

}  // namespace

std::vector<HandheldCharEntry> parseHandheldSection(std::string_view text) {
  std::vector<HandheldCharEntry> entries;
  // Section 1 is the sort order, read as the collation reads it; section 2 follows it.
  size_t pos = 0;
  parseSortTableText(text, &pos);
  std::string_view line;
  while (entries.size() < size_t(mdd::kTableSlots) && nextLine(text, pos, line)) {
    long long n[4];
    if (!scanDecimalList(line, n)) continue;  // blank, comment or malformed line
    HandheldCharEntry e;
    e.first = uint8_t(n[0]);
    e.second = uint8_t(n[1]);
    e.flag = uint8_t(n[2]);
    e.codeLow = uint8_t(n[3] % 256);
    e.codeHigh = uint8_t(n[3] / 256);
    entries.push_back(e);
    if (n[0] == 0 && n[1] == 0 && n[2] == 0) break;
  }
  return entries;
}

bool loadHandheldTable(Ui& ui, const std::string& path, HandheldCharTable& table) {
  std::string text;
  if (!readWholeFile(path, text)) {
    showMessage(ui, Msg::FileNotAccessible, Icon::Warning, Buttons::Ok,
                {std::string(baseName(path))});
    return table.loaded;
  }
  std::vector<HandheldCharEntry> entries = parseHandheldSection(text);
  if (entries.size() < kMinHandheldEntries) {
    table.entries.clear();
    table.loaded = false;
    showMessage(ui, Msg::WrongFormat, Icon::Stop, Buttons::Ok, {std::string(baseName(path))});
    return false;
  }
  table.entries = std::move(entries);
  table.loaded = true;
  return true;
}

std::string chooseHandheldTable(Ui& ui, HandheldCharTable& table) {
  FileChoice choice;
  choice.filters.push_back({std::string(stringText(Msg::SortTableFilterName)),
                            std::string(stringText(Msg::SortTableFilterPattern))});
  std::optional<std::string> path = ui.chooseFile(choice);
  if (!path) return {};
  std::string shown(baseName(*path));
  std::string text;
  if (!readWholeFile(*path, text)) {
    // The name stays shown; the table keeps what was loaded before.
    showMessage(ui, Msg::FileNotAccessible, Icon::Warning, Buttons::Ok, {shown});
    return shown;
  }
  return loadHandheldTable(ui, *path, table) ? shown : std::string();
}

std::string handheldCodeMap(std::string_view source) {
  std::string out;
  out.reserve(source.size());
  for (char c : source) {
    const uint8_t b = uint8_t(c);
    if (isVowel(b)) continue;
    uint8_t m = b;
    if (b == 0x5B || b == 0x5C || b == 0x79 || b == 0x7A)
      m = 0x59;  // shin, sin and their dotted forms: bare shin
    else if (b == 0x5D)
      m = 0x45;  // holam vav: vav
    else if (b >= 0x5E && b <= 0x60)
      m = 0x4A;  // kaf variants: final kaf
    else if (b >= 0x63 && b <= 0x6C)
      m = uint8_t(b - 0x23);  // Shift forms of alef..yod
    else if (b == 0x6D || b == 0x6E)
      m = uint8_t(b - 0x22);  // kaf, lamed
    else if (b == 0x6F)
      m = 0x4E;  // mem
    else if (b >= 0x70 && b <= 0x72)
      m = uint8_t(b - 0x20);  // nun, samech, ayin
    else if (b == 0x73)
      m = 0x54;  // pe
    else if (b >= 0x74 && b <= 0x78)
      m = uint8_t(b - 0x1E);  // tsade, qof, resh, shin, tav
    out += char(m);
  }
  return out;
}

std::string buildMddHeader(std::string_view title) {
  std::string h(mdd::kHeaderSize, '\0');
  h.replace(0, 3, mdd::kMagic, 3);
  h[mdd::kVersionOffset] = char(mdd::kVersion);
  h[4] = 0;
  // The title field: the title's 39 bytes with every NUL made a blank, then a NUL.
  std::string_view t = untilNul(title).substr(0, mdd::kTitleSize - 1);
  for (size_t i = 0; i < mdd::kTitleSize - 1; ++i)
    h[mdd::kTitleOffset + i] = i < t.size() ? t[i] : ' ';
  return h;
}

std::string buildMddCharTable(const HandheldCharTable& table) {
  std::string t(size_t(mdd::kTableSlots) * mdd::kTableRecordSize, '\0');
  const size_t n = std::min(table.entries.size(), size_t(mdd::kTableSlots));
  for (size_t k = 0; k < n; ++k) {
    const HandheldCharEntry& e = table.entries[k];
    char* r = t.data() + k * mdd::kTableRecordSize;
    r[0] = char(e.first);
    r[1] = char(e.second);
    // Digraphs carry no code.
    r[2] = e.second == 0 ? char(e.codeLow) : 0;
    r[3] = e.second == 0 ? char(e.codeHigh) : 0;
    r[4] = char(e.flag);
    r[5] = 0;
  }
  return t;
}

std::string buildMddEntry(std::string_view headword, std::string_view translation,
                          bool keepVowels) {
  std::string h =
      keepVowels ? std::string(untilNul(headword)) : handheldCodeMap(untilNul(headword));
  std::string_view t = untilNul(translation);
  std::string e;
  e.reserve(mdd::kEntryPrefix + h.size() + t.size());
  e += '\0';
  e += char(uint8_t(mdd::kEntryPrefix + h.size() + t.size()));
  e += char(uint8_t(h.size()));
  e += h;
  e += t;
  return e;
}

ExportOutcome exportHandheld(Ui& ui, const MddExportRequest& request,
                             const HandheldCharTable& table, DictionarySlot& fromHebrew,
                             const std::function<void()>& sortActive,
                             const std::function<void(int)>& progress) {
  auto report = [&](int percent) {
    if (progress) progress(percent);
  };
  if (request.fileName.empty() || !table.loaded) {
    ui.beep();
    return ExportOutcome::StayInDialog;
  }
  if (!confirmExportOverwrite(ui, request.fileName, fromHebrew.file, request.openFiles))
    return ExportOutcome::StayInDialog;

  WaitCursor wait(ui);
  report(25);
  if (sortActive) sortActive();
  report(50);

  const int count = fromHebrew.file.isOpen() ? std::max(fromHebrew.count, 0) : 0;
  // The index: 132 bytes per record plus a reserve, as the handheld edition sizes it.
  const size_t needed = size_t(count) * mdd::kIndexItemSize + mdd::kIndexReserve;
  struct IndexItem {
    std::string key;  // sort key of the translation (at most 128 bytes of it)
    uint32_t offset;
  };
  std::vector<IndexItem> index;
  bool haveMemory = needed <= request.memoryLimit;
  if (haveMemory) {
    try {
      index.reserve(size_t(std::min(count, 1 << 20)));
    } catch (const std::bad_alloc&) {
      haveMemory = false;
    }
  }
  if (!haveMemory) {
    showMessage(ui, Msg::OutOfMemory, Icon::Warning);
    report(100);
    return ExportOutcome::StayInDialog;
  }

  // The entries are gathered first: the header holds their number and the index offset.
  const CompiledSortTable order = compileSortTable(fromHebrew.fileOrder);
  std::string entries;
  try {
    const int fifth = std::max(count / 5, 1);
    for (int n = 0; n < count; ++n) {
      std::optional<WordRecord> r = readWordRecord(fromHebrew, n);
      if (!r) break;
      if (r->type != dict::kDeletedType) {
        // Key: the Hebrew headword; value: the Latin translation.
        std::string_view translation = std::string_view(r->value).substr(0, mdd::kIndexKeySize);
        index.push_back(
            {sortKey(translation, order), uint32_t(mdd::kEntriesOffset + entries.size())});
        entries += buildMddEntry(r->key, r->value, request.keepVowels);
      }
      if ((n + 1) % fifth == 0 && (n + 1) / fifth <= 5) report(50 + 8 * ((n + 1) / fifth));
    }
    // Equal translations may come in any order; a stable sort keeps file order among them.
    std::stable_sort(index.begin(), index.end(),
                     [](const IndexItem& a, const IndexItem& b) { return a.key < b.key; });
  } catch (const std::bad_alloc&) {
    showMessage(ui, Msg::OutOfMemory, Icon::Warning);
    report(100);
    return ExportOutcome::StayInDialog;
  }

  const bool written = writeExportFile(ui, request.fileName, [&](OutFile& out) {
    std::string head = buildMddHeader(fromHebrew.title);
    const int64_t n = int64_t(index.size());
    const int64_t indexOffset = int64_t(mdd::kEntriesOffset + entries.size());
    storeLeI32(head, mdd::kCountOffset, n);
    storeLeI32(head, mdd::kIndexOffsetOffset, indexOffset);
    storeLeI32(head, mdd::kLastSlotOffset, indexOffset + 4 * n - 4);
    head += buildMddCharTable(table);
    std::string tail;
    tail.reserve(index.size() * 4);
    for (const IndexItem& item : index) appendLe32(tail, item.offset);
    return out.write(head) && out.write(entries) && out.write(tail);
  });
  report(100);
  return written ? ExportOutcome::Done : ExportOutcome::StayInDialog;
}

}  // namespace selin
