// Strong's Hebrew dictionary (XML) into a lexicon keyed by the pointed headword.
#include <algorithm>
#include <array>

#include "lexicon/lexicon_file.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "text/collation.h"
#include "text/hebrew.h"
#include "tools/import/import.h"
#include "tools/import/import_shared.h"
#include "tools/import/strongs.h"

namespace selin {
namespace {

// Glyph text inside a lexicon record must not hold the markup characters.
void makeLexiconSafe(std::string& glyphs, TextLosses& losses) {
  // '{' and '}' are the delimiters lexiconMixedText wraps Hebrew glyphs in; each byte replaced by
  // a blank counts as one replaced character.
  for (char& c : glyphs) {
    if (c == '#' || c == '{' || c == '}') {
      c = ' ';
      ++losses.replacedChars;
    }
  }
}

// Latin runs in the code page, Hebrew runs as "{glyphs}" in visual order.
std::string lexiconMixedText(const MixedText& text, int codePage, TextLosses& losses) {
  // Each run is converted on its own; a Hebrew run's cut flag goes unused because the whole
  // comment is cut to the same limit later.
  std::string out;
  for (const MixedText::Run& run : text.runs) {
    if (run.hebrew) {
      bool cut = false;
      std::string glyphs = hebrewVisualField(run.utf8, lex::kMaxComment, cut, losses);
      makeLexiconSafe(glyphs, losses);
      out += '{';
      out += glyphs;
      out += '}';
    } else {
      out += latinLexiconText(run.utf8, codePage, losses);
    }
  }
  return out;
}

}  // namespace

ImportReport importStrongs(const std::string& xmlPath, const std::string& target,
                           const StrongsImportOptions& options) {
  // Each failure below returns the report at once, before any target is written.
  ImportReport r;
  std::string xml;
  if (!readSource(r, xmlPath, xml)) return r;
  std::vector<StrongsEntry> entries;
  StrongsProblem p = parseStrongs(xml, entries);
  const std::string file = fileLabel(xmlPath);
  switch (p.kind) {
    case StrongsProblem::Malformed:
      failWith(r, Msg::ImportBadXml, {file, p.line, p.detail});
      return r;
    case StrongsProblem::MissingId:
      failWith(r, Msg::ImportEntryWithoutNumber, {file, p.line});
      return r;
    case StrongsProblem::MissingHeadword:
      failWith(r, Msg::ImportEntryWithoutHeadword, {file, p.line, p.detail});
      return r;
    case StrongsProblem::NumberRange:
      failWith(r, Msg::ImportEntryNumberOutOfRange, {file, p.line, p.detail});
      return r;
    case StrongsProblem::None: break;
  }
  // A well-formed file without any <entry> gives no records and ends the import.
  if (entries.empty()) {
    failWith(r, Msg::ImportNoRecords, {file});
    return r;
  }

  // The header items: label, attribute, and the entry's text for it.
  struct ItemSpec {
    const char* label;  // UTF-8
    uint8_t attribute;
    // The StrongsEntry string the item shows, read as e.*(specs[i].field) in the entry loop.
    std::string StrongsEntry::*field;
  };
  const ItemSpec specs[] = {
      {"Strong: ", lex::kAttrSpaces, &StrongsEntry::id},
      {"Transliterace: ", lex::kAttrSpaces, &StrongsEntry::xlit},
      {"Výslovnost: ", lex::kAttrBreak, &StrongsEntry::pron},
      {"Druh: ", lex::kAttrBreak, &StrongsEntry::pos},
  };
  constexpr int kItems = int(std::size(specs));

  struct Pending {
    std::string key;
    std::string sortKey;
    std::array<std::string, kItems> items;
    std::string comment;
  };
  std::vector<Pending> pending;
  pending.reserve(entries.size());
  std::array<int, kItems> widths{};
  // Widths grow to the longest converted key and items over all entries; the key width starts at 1
  // so it is never 0.
  int keyWidth = 1;
  const CompiledSortTable order = compileSortTable(HebrewOrder);

  for (const StrongsEntry& e : entries) {
    Pending rec;
    bool cut = false;
    // The headword becomes visual glyphs cut to the key width; a cut is noted with the entry's
    // line.
    rec.key = hebrewVisualField(e.headword, lex::kMaxKeyWidth, cut, r.losses);
    makeLexiconSafe(rec.key, r.losses);
    if (cut) noteCut(r, xmlPath, e.line, lex::kMaxKeyWidth);
    keyWidth = std::max(keyWidth, int(rec.key.size()));
    for (int i = 0; i < kItems; ++i) {
      std::string text = latinLexiconText(e.*(specs[i].field), options.codePage, r.losses);
      // A long item is cut and blanks left at its end dropped, so the width counts only what
      // remains: "ab cd" cut to 3 becomes "ab".
      if (text.size() > size_t(lex::kMaxItemWidth)) {
        text.resize(size_t(lex::kMaxItemWidth));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        noteCut(r, xmlPath, e.line, lex::kMaxItemWidth);
      }
      widths[i] = std::max(widths[i], int(text.size()));
      rec.items[i] = std::move(text);
    }
    std::string comment = lexiconMixedText(e.source, options.codePage, r.losses);
    std::string meaning = lexiconMixedText(e.meaning, options.codePage, r.losses);
    std::string usage = lexiconMixedText(e.usage, options.codePage, r.losses);
    // Source, then meaning on its own line, then usage after "KJV: ": source "a", no meaning and
    // usage "b" give "a\r\nKJV: b"; usage alone gives "KJV: b".
    if (!meaning.empty()) comment += (comment.empty() ? "" : "\r\n") + meaning;
    if (!usage.empty()) comment += (comment.empty() ? "KJV: " : "\r\nKJV: ") + usage;
    // A long comment is cut to kMaxComment bytes and only counted in r.cut, with no note naming
    // its line.
    if (comment.size() > lex::kMaxComment) {
      comment.resize(lex::kMaxComment);
      ++r.cut;
    }
    rec.comment = std::move(comment);
    // The key is held in visual glyph order; its sort key is built from it reversed, with the
    // Hebrew table.
    rec.sortKey = sortKey(reversed(rec.key), order);
    pending.push_back(std::move(rec));
  }
  // Called once, after all entries, so its line counts every cut word left unnamed.
  finishCutNotes(r);
  // Collation order of the keys; entries with equal keys stay in the dictionary's order.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const Pending& a, const Pending& b) { return a.sortKey < b.sortKey; });

  NewLexiconHeader nh;
  nh.title = storedTitle(options.title, options.codePage);
  nh.keyWidth = keyWidth;
  nh.codePage = options.codePage;
  LexiconSlot shape;
  shape.keyWidth = keyWidth;
  shape.itemCount = kItems;
  shape.codePage = options.codePage;
  // Header and record shape share the same items; an item empty in every entry still gets width 1.
  for (int i = 0; i < kItems; ++i) {
    LexiconHeaderItem item;
    item.width = std::max(1, widths[i]);
    item.attribute = specs[i].attribute;
    TextLosses ignored;
    // Losses from converting the labels go into a local and stay out of the report.
    item.label = latinText(specs[i].label, options.codePage, ignored);
    nh.items.push_back(item);
    shape.items[size_t(i)] = item;
  }
  std::string bytes = buildLexiconHeader(nh);
  // The record count is stored little-endian into the built header bytes.
  storeLe32(reinterpret_cast<uint8_t*>(bytes.data()) + lex::kRecordCountOffset,
            uint32_t(pending.size()));
  int number = 0;
  for (Pending& p2 : pending) {
    LexiconRecord rec;
    // The header comes first, so the current length is the record's byte offset in the target.
    rec.offset = int64_t(bytes.size());
    // Numbers run 1..N in sorted order, not in the dictionary's order.
    rec.number = ++number;
    rec.key = std::move(p2.key);
    for (int i = 0; i < kItems; ++i) rec.items[size_t(i)] = std::move(p2.items[size_t(i)]);
    rec.comment = std::move(p2.comment);
    bytes += encodeLexiconRecord(shape, rec).value();  // numbered 1..entries, which fit
  }
  if (!writeTarget(r, target, bytes)) return r;
  // The count is reported only after the target was written.
  r.records = number;
  return r;
}

}  // namespace selin
