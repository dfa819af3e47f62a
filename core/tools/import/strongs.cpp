/*
 * Reads Strong's Hebrew XML with pugixml into StrongsEntry values. parseStrongs walks the <entry>
 * children of the root element and takes the id, the number derived from the id, and the headword
 * with its attributes. It splits the source, meaning and usage texts into Latin and Hebrew runs,
 * gathering their character data without <note> subtrees. The first entry that fails a check ends
 * parsing and is reported with its line; entries read before it stay in the vector.
 */
#include "tools/import/strongs.h"

#include <pugixml.hpp>

#include <algorithm>

#include "lexicon/lexicon_file.h"
#include "text/unicode.h"
#include "tools/import/convert.h"
#include "tools/import/xml.h"

namespace selin {
namespace {

// The Hebrew block from U+0591 to U+05F4 and the presentation forms U+FB1D..U+FB4F, so points,
// maqaf and sof pasuq count as Hebrew.
bool isHebrewChar(char32_t c) {
  return (c >= 0x0591 && c <= 0x05F4) || (c >= 0xFB1D && c <= 0xFB4F);
}
bool isBlankChar(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Collects the character data of an element and its descendants, without <note> elements,
// in document order (iteratively: nesting depth cannot exhaust the stack).
std::string elementText(const pugi::xml_node& root) {
  std::string out;
  pugi::xml_node node = root.first_child();
  // The walk goes down into non-note elements, else to the next sibling, climbing to ancestors
  // that have one; reaching `root` ends it. A null `root` (an absent child) gives an empty string.
  while (node) {
    bool descend = false;
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      out += node.value();
    } else if (node.type() == pugi::node_element) {
      descend = std::string_view(node.name()) != "note";
    }
    if (descend && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != root && !node.next_sibling()) node = node.parent();
    if (!node || node == root) break;
    node = node.next_sibling();
  }
  return out;
}

// The number of an entry id ("H430": 430) from all its digits; 0 when it has none or it is
// larger than a lexicon record number can be.
int entryNumber(std::string_view id) {
  // Digits anywhere in the id are joined and others skipped, so "H12a" gives 12. Checking after
  // each digit returns before n can overflow or lose digits in int(n).
  int64_t n = 0;
  for (char c : id) {
    if (c < '0' || c > '9') continue;
    n = n * 10 + (c - '0');
    if (n > lex::kMaxRecordNumber) return 0;
  }
  return int(n);
}

}  // namespace

MixedText splitHebrewRuns(std::string_view utf8) {
  std::string text = collapseBlanks(utf8);
  std::u32string cps;
  // Decoded once so the scan below can look ahead by character rather than by byte.
  for (size_t pos = 0; pos < text.size();) cps += nextCodePoint(text, pos);

  MixedText out;
  auto append = [&](bool hebrew, size_t from, size_t to) {
    if (from >= to) return;
    std::string s;
    for (size_t i = from; i < to; ++i) appendUtf8(s, cps[i]);
    if (!out.runs.empty() && out.runs.back().hebrew == hebrew)
      out.runs.back().utf8 += s;
    else
      out.runs.push_back({hebrew, std::move(s)});
  };
  size_t i = 0, latinStart = 0;
  while (i < cps.size()) {
    if (!isHebrewChar(cps[i])) {
      ++i;
      continue;
    }
    // A Hebrew run: Hebrew characters, and blanks that lie between two of them.
    size_t start = i, end = i;
    while (end < cps.size()) {
      if (isHebrewChar(cps[end])) {
        ++end;
        continue;
      }
      // Blanks join the run only when Hebrew follows them: in "אב גד, see" the run is "אב גד" and
      // ", see" is Latin.
      size_t j = end;
      while (j < cps.size() && isBlankChar(cps[j])) ++j;
      if (j > end && j < cps.size() && isHebrewChar(cps[j])) {
        end = j;
        continue;
      }
      break;
    }
    append(false, latinStart, start);
    append(true, start, end);
    i = latinStart = end;
  }
  append(false, latinStart, cps.size());
  return out;
}

StrongsProblem parseStrongs(std::string_view xml, std::vector<StrongsEntry>& entries) {
  pugi::xml_document doc;
  if (StrongsProblem bad{StrongsProblem::Malformed, 0, {}};
      !loadImportXml(doc, xml, bad.line, bad.detail))
    return bad;
  const LineIndex lines(xml);
  auto lineOf = [&](const pugi::xml_node& n) { return lineOfNode(lines, n); };
  pugi::xml_node lexicon = doc.document_element();
  // Only direct <entry> children of the root are read, in document order.
  for (pugi::xml_node e = lexicon.child("entry"); e; e = e.next_sibling("entry")) {
    StrongsEntry entry;
    entry.line = lineOf(e);
    entry.id = trimBlanks(e.attribute("id").value());
    if (entry.id.empty()) return {StrongsProblem::MissingId, entry.line, ""};
    entry.number = entryNumber(entry.id);
    if (!lexiconNumberFits(entry.number))
      return {StrongsProblem::NumberRange, entry.line, entry.id};
    pugi::xml_node w = e.child("w");
    entry.headword = collapseBlanks(elementText(w));
    // An absent <w> and one holding only blanks or notes both count as no headword; the detail is
    // the id.
    if (!w || entry.headword.empty())
      return {StrongsProblem::MissingHeadword, entry.line, entry.id};
    entry.pos = collapseBlanks(w.attribute("pos").value());
    entry.pron = collapseBlanks(w.attribute("pron").value());
    entry.xlit = collapseBlanks(w.attribute("xlit").value());
    entry.lang = collapseBlanks(w.attribute("xml:lang").value());
    entry.source = splitHebrewRuns(elementText(e.child("source")));
    entry.meaning = splitHebrewRuns(elementText(e.child("meaning")));
    entry.usage = splitHebrewRuns(elementText(e.child("usage")));
    entries.push_back(std::move(entry));
  }
  return {};
}

}  // namespace selin
