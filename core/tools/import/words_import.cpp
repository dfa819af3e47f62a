// Word lists (UTF-8 TSV) into sorted dictionaries, and dictionaries back into TSV.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "dictionary/dictionary_file.h"
#include "dictionary/lookup.h"
#include "dictionary/new_file.h"
#include "platform/clock.h"
#include "platform/two_threads.h"
#include "text/ascii.h"
#include "text/codepage.h"
#include "text/collation.h"
#include "text/hebrew.h"
#include "text/unicode.h"
#include "tools/import/import.h"
#include "tools/import/import_shared.h"

namespace selin {
namespace {

// The header of a new dictionary holding `count` sorted records, in the standard Latin order.
std::string dictionaryHeader(int direction, std::string title, int width, int codePage, int count) {
  NewFilePlan plan;
  plan.type = direction == kFromHebrew ? kNewFromHebrew : kNewIntoHebrew;
  plan.title = std::move(title);
  plan.width = width;
  plan.codePage = codePage;
  HeaderBytes h = newDictionaryHeader(plan, StandardLatinOrder, todayDate());
  putHeaderInt(h, dict::kCountOffset, count);
  return std::string(reinterpret_cast<const char*>(h.data()), h.size());
}

// The records of a word list seen so far, to drop repeats: an open-addressed table of record
// numbers (plus one; 0 is an empty slot) into the block where the records stand, with room for
// twice as many records as there may be.
class RecordSet {
 public:
  explicit RecordSet(size_t most) {
    size_t size = 16;
    while (size < 2 * most) size *= 2;
    slots_.assign(most ? size : 0, 0);
  }
  // Adds `record` as record number `index` of `block` unless an equal record is there already;
  // true when it was added.
  bool insert(std::string_view record, const char* block, uint32_t index) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash(record) & mask;; i = (i + 1) & mask) {
      const uint32_t at = slots_[i];
      if (at == 0) {
        slots_[i] = index + 1;
        return true;
      }
      if (std::memcmp(block + size_t(at - 1) * record.size(), record.data(), record.size()) == 0)
        return false;
    }
  }

 private:
  static uint64_t hash(std::string_view s) {
    uint64_t h = 0x9E3779B97F4A7C15u ^ s.size();
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      h = (h ^ w) * 0xFF51AFD7ED558CCDu;
      h ^= h >> 32;
    }
    for (; i < s.size(); ++i) h = (h ^ uint8_t(s[i])) * 0x100000001B3u;
    return h ^ (h >> 29);
  }

  std::vector<uint32_t> slots_;
};

}  // namespace

int dictionaryDirectionOf(const std::string& path) {
  const std::string ext = lowerAscii(std::filesystem::path(path).extension().string());
  if (ext == ".2he") return kIntoHebrew;
  if (ext == ".he2") return kFromHebrew;
  return -1;
}

namespace {

// From this many bytes a word list is converted in two halves at once.
constexpr size_t kTwoPartsFrom = size_t(1) << 16;

// One part of a word list, whole lines, and what converting it gives: its records one after
// another from `records` (room for one a line), and its report (skipped lines, losses, the cut
// words with their notes, or the failure that ended it).
struct WordPart {
  std::string_view text;
  int linesBefore = 0;  // lines of the list before the part (0: the part begins the list)
  uint8_t* records = nullptr;
  size_t count = 0;
  ImportReport report;
};

void convertWords(WordPart& part, const std::string& tsvPath, const WordImportOptions& options,
                  int width) {
  ImportReport& r = part.report;
  const size_t recordSize = size_t(2 * width + 1);
  LineReader lines =
      part.linesBefore ? LineReader(part.text, part.linesBefore) : LineReader(part.text);
  std::string_view line;
  int no = 0;
  while (lines.next(line, no)) {
    if (isBlankLine(line)) continue;
    WordLine w;
    if (TsvProblem p = parseWordLine(line, no, options.columns, w)) {
      failTsv(r, tsvPath, p);
      return;
    }
    std::string_view latinUtf8 = options.direction == kIntoHebrew ? w.key : w.value;
    std::string_view hebrewUtf8 = options.direction == kIntoHebrew ? w.value : w.key;
    bool latinCut = false, hebrewCut = false;
    std::string latin =
        latinField(collapseBlanks(latinUtf8), options.codePage, size_t(width), latinCut, r.losses);
    std::string hebrew = hebrewVisualField(hebrewUtf8, size_t(width), hebrewCut, r.losses);
    if (!hasVisibleByte(latin) || !hasVisibleByte(hebrew)) {
      ++r.skipped;
      continue;
    }
    if (latinCut || hebrewCut) noteCut(r, tsvPath, no, width);
    uint8_t type = 0;
    if (!w.type.empty()) {
      size_t pos = 0;
      nextCodePoint(w.type, pos);
      std::string t = latinText(w.type.substr(0, pos), options.codePage, r.losses);
      // Below 0x20 is no type; 1 would mark the record deleted.
      if (!t.empty() && uint8_t(t[0]) >= 0x20) type = uint8_t(t[0]);
    }
    const std::string& key = options.direction == kIntoHebrew ? latin : hebrew;
    const std::string& value = options.direction == kIntoHebrew ? hebrew : latin;
    encodeRecord(part.records + part.count * recordSize, key, value, type, width, width);
    ++part.count;
  }
}

size_t linesIn(std::string_view text) {
  size_t n = 0;
  for (const char *p = text.data(), *end = p + text.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))) != nullptr; ++p)
    ++n;
  return n;
}

// The reports of the parts in their order as one: the first failure, or the counts added and
// the notes on cut words as one list would have them.
void joinReports(ImportReport& r, const std::vector<WordPart>& parts) {
  for (const WordPart& part : parts) {
    const ImportReport& p = part.report;
    if (!p.ok) {
      r.ok = false;
      r.errorId = p.errorId;
      r.error = p.error;
      return;
    }
    r.skipped += p.skipped;
    r.losses += p.losses;
    addCutNotes(r, p);
  }
}

}  // namespace

ImportReport importWords(const std::string& tsvPath, const std::string& target,
                         const WordImportOptions& options) {
  ImportReport r;
  std::string text;
  if (!readSource(r, tsvPath, text)) return r;
  const int width = std::clamp(options.width, dict::kMinWidth, dict::kMaxWidth);
  const size_t recordSize = size_t(2 * width + 1);

  // A large list is cut in two at a line's end and the halves converted at once, each into its
  // own stretch of the record array (room for a record a line).
  std::vector<WordPart> parts(1);
  parts[0].text = text;
  if (options.twoThreads && text.size() >= kTwoPartsFrom) {
    const size_t cut = text.find('\n', text.size() / 2);
    if (cut != std::string::npos && cut + 1 < text.size()) {
      parts.resize(2);
      parts[0].text = std::string_view(text).substr(0, cut + 1);
      parts[1].text = std::string_view(text).substr(cut + 1);
    }
  }
  std::vector<size_t> room;
  size_t lines = 0;
  for (const WordPart& part : parts) {
    room.push_back(linesIn(part.text) + 1);
    lines += room.back();
  }
  // The first part ends with a line feed: its lines are its line feeds.
  if (parts.size() == 2) parts[1].linesBefore = int(room[0] - 1);
  LargeArray<uint8_t> records = makeLargeArray<uint8_t>(lines * recordSize);
  for (size_t i = 0, at = 0; i < parts.size(); at += room[i++])
    parts[i].records = records.get() + at * recordSize;
  auto convert = [&](WordPart& part) { convertWords(part, tsvPath, options, width); };
  if (parts.size() == 2)
    runOnTwoThreads([&] { convert(parts[0]); }, [&] { convert(parts[1]); });
  else
    convert(parts[0]);
  joinReports(r, parts);
  if (!r.ok) return r;
  finishCutNotes(r);

  // Repeated records are left out, the first of each kept; the kept ones close up.
  size_t total = 0;
  for (const WordPart& part : parts) total += part.count;
  {
    RecordSet seen(total);
    size_t count = 0;
    for (const WordPart& part : parts)
      for (size_t i = 0; i < part.count; ++i) {
        const uint8_t* record = part.records + i * recordSize;
        const std::string_view encoded(reinterpret_cast<const char*>(record), recordSize);
        if (!seen.insert(encoded, reinterpret_cast<const char*>(records.get()), uint32_t(count))) {
          ++r.duplicates;
          continue;
        }
        uint8_t* to = records.get() + count * recordSize;
        if (to != record) std::memmove(to, record, recordSize);
        ++count;
      }
    total = count;
  }
  if (total == 0) {
    failWith(r, Msg::ImportNoRecords, {fileLabel(tsvPath)});
    return r;
  }
  // The text is not needed any more: its memory goes before sorting.
  std::string().swap(text);
  const SortTable& order = options.direction == kIntoHebrew ? StandardLatinOrder : HebrewOrder;
  sortRecords(records.get(), total, int(recordSize), width, options.direction, order);

  std::string title = options.title.empty() ? fileStem(target) : options.title;
  const std::string header = dictionaryHeader(
      options.direction, storedTitle(title, options.codePage), width, options.codePage, int(total));
  if (!writeTarget(r, target, header,
                   {reinterpret_cast<const char*>(records.get()), total * recordSize}))
    return r;
  r.records = long(total);
  return r;
}

bool exportWords(const std::string& path, std::string& tsv, ImportReport& r) {
  DictionarySlot slot;
  if (!slot.file.open(path, OpenMode::ReadOnly)) {
    failWith(r, Msg::FileNotAccessible, {fileLabel(path)});
    return false;
  }
  HeaderBytes header{};
  if (!readHeader(slot.file, header)) {
    failWith(r, Msg::FileDamaged, {fileLabel(path)});
    return false;
  }
  if (std::optional<Msg> id = checkHeaderBytes(header, -1)) {
    failWith(r, *id, {fileLabel(path)});
    return false;
  }
  slot.direction = header[dict::kDirectionOffset] == kFromHebrew ? kFromHebrew : kIntoHebrew;
  slot.open = 1;
  if (std::optional<Msg> id = loadSlotHeader(slot)) {
    failWith(r, *id, {fileLabel(path)});
    return false;
  }
  auto clean = [](std::string s) {
    for (char& c : s)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
  };
  tsv.clear();
  for (int n = 0; n < slot.count; ++n) {
    std::optional<WordRecord> rec = readWordRecord(slot, n);
    if (!rec) break;
    if (rec->type == dict::kDeletedType) continue;
    bool into = slot.direction == kIntoHebrew;
    std::string key = into ? latinToUtf8(rec->key, slot.codePage) : visualGlyphsToUnicode(rec->key);
    std::string value =
        into ? visualGlyphsToUnicode(rec->value) : latinToUtf8(rec->value, slot.codePage);
    std::string type =
        rec->type ? latinToUtf8(std::string(1, char(rec->type)), slot.codePage) : std::string();
    tsv += clean(key) + '\t' + clean(value) + '\t' + clean(type) + '\n';
    ++r.records;
  }
  return true;
}

}  // namespace selin
