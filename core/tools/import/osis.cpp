#include "tools/import/osis.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

#include "tools/import/convert.h"
#include "tools/import/xml.h"

namespace selin {
namespace {

std::string_view localName(const pugi::xml_node& n) {
  std::string_view name = n.name();
  size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool parseInt(std::string_view s, int& v) {
  if (s.empty() || s.size() > 6) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return true;
}

// "Gen.1.1" (the first of several ids separated by blanks); false when it is not book,
// chapter and verse.
bool parseVerseId(std::string_view id, OsisVerse& v) {
  id = trimBlanks(id);
  id = id.substr(0, id.find(' '));
  size_t d1 = id.find('.');
  if (d1 == std::string_view::npos || d1 == 0) return false;
  size_t d2 = id.find('.', d1 + 1);
  if (d2 == std::string_view::npos) return false;
  std::string_view verse = id.substr(d2 + 1);
  // A sub-verse suffix ("Gen.1.1!a") is not part of the number.
  verse = verse.substr(0, verse.find('!'));
  if (!parseInt(id.substr(d1 + 1, d2 - d1 - 1), v.chapter) || !parseInt(verse, v.verse))
    return false;
  v.book = std::string(id.substr(0, d1));
  return true;
}

// Blanks collapsed; a maqaf joins its words and sof pasuq follows its word directly, whatever
// blanks the markup put around them.
std::string tidyVerseText(std::string_view raw) {
  constexpr std::string_view kMaqaf = "\u05BE", kSofPasuq = "\u05C3";
  std::string s = collapseBlanks(raw);
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ' ') {
      std::string_view next = std::string_view(s).substr(i + 1);
      std::string_view before = std::string_view(out);
      if (next.starts_with(kMaqaf) || next.starts_with(kSofPasuq) || before.ends_with(kMaqaf))
        continue;
    }
    out += s[i];
  }
  return out;
}

struct Walker {
  Walker(std::string_view text, std::vector<OsisVerse>& out) : lines(text), verses(out) {}

  LineIndex lines;
  std::vector<OsisVerse>& verses;
  OsisProblem problem;
  bool open = false;
  pugi::xml_node container;  // the <verse> element that holds the open verse, if any
  OsisVerse current;
  std::string raw;
  int wDepth = 0;
  size_t wordStart = 0;    // where the open word's text begins in `raw`
  bool afterWord = false;  // the last thing seen was the end of a <w>

  int lineOf(const pugi::xml_node& n) const { return lineOfNode(lines, n); }

  static OsisWord tagsOf(const pugi::xml_node& w, bool variant) {
    OsisWord word;
    pugi::xml_attribute lemma = w.attribute("lemma"), morph = w.attribute("morph");
    word.hasLemma = bool(lemma);
    word.hasMorph = bool(morph);
    word.lemma = lemma.value();
    word.morph = morph.value();
    word.variant = variant;
    return word;
  }

  // The words of the readings (qere) in a variant note.
  void addVariants(const pugi::xml_node& note) {
    for (pugi::xml_node rdg : note.children()) {
      if (localName(rdg) != "rdg" || std::string_view(rdg.attribute("type").value()) != "x-qere")
        continue;
      for (pugi::xml_node w : rdg.children()) {
        if (localName(w) != "w") continue;
        OsisWord word = tagsOf(w, true);
        std::string text;
        for (pugi::xml_node t : w.children())
          if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata) text += t.value();
        std::erase(text, '/');
        word.text = collapseBlanks(text);
        current.words.push_back(std::move(word));
      }
    }
  }

  void finish() {
    if (!open) return;
    current.text = tidyVerseText(raw);
    verses.push_back(std::move(current));
    current = OsisVerse{};
    raw.clear();
    open = false;
    container = pugi::xml_node();
  }

  bool start(const pugi::xml_node& n, const char* id) {
    finish();
    OsisVerse v;
    if (!parseVerseId(id, v)) {
      problem = {OsisProblem::BadVerseId, lineOf(n), id};
      return false;
    }
    v.line = lineOf(n);
    current = std::move(v);
    open = true;
    return true;
  }

  // Returns whether to walk into the node's children.
  bool enter(const pugi::xml_node& n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      if (!open) return false;
      afterWord = false;
      const char* t = n.value();
      if (wDepth > 0) {
        for (; *t; ++t)
          if (*t != '/') raw += *t;
      } else {
        raw += t;
      }
      return false;
    }
    if (n.type() != pugi::node_element) return false;
    std::string_view name = localName(n);
    if (name == "note") {
      if (open) addVariants(n);
      return false;
    }
    if (name == "header" || name == "milestone") return false;
    if (name == "seg") {
      std::string_view type = n.attribute("type").value();
      if (type == "x-pe" || type == "x-samekh") return false;
    }
    if (name == "w") {
      // Two words written side by side (a word divided for exegesis, two ketiv words) are
      // still two words.
      if (open && afterWord) raw += ' ';
      afterWord = false;
      if (open && wDepth == 0) {
        current.words.push_back(tagsOf(n, false));
        wordStart = raw.size();
      }
      ++wDepth;
      return true;
    }
    afterWord = false;
    if (name == "verse") {
      pugi::xml_attribute sid = n.attribute("sID"), eid = n.attribute("eID");
      if (eid) {
        finish();
        return false;
      }
      const char* id = n.attribute("osisID").value();
      if (sid) {
        start(n, *id ? id : sid.value());
        return false;
      }
      if (!start(n, id)) return false;
      container = n;
      return true;
    }
    return true;
  }

  void leave(const pugi::xml_node& n) {
    if (n.type() != pugi::node_element) return;
    std::string_view name = localName(n);
    if (name == "w") {
      --wDepth;
      afterWord = wDepth == 0;
      if (open && wDepth == 0 && !current.words.empty())
        current.words.back().text = raw.substr(wordStart);
    } else if (name == "verse" && open && n == container) {
      finish();
    }
  }
};

}  // namespace

LineIndex::LineIndex(std::string_view text) {
  for (size_t p = text.find('\n'); p != std::string_view::npos; p = text.find('\n', p + 1))
    newlines_.push_back(p);
}

int LineIndex::lineOf(size_t offset) const {
  return 1 + int(std::lower_bound(newlines_.begin(), newlines_.end(), offset) - newlines_.begin());
}

OsisProblem parseOsis(std::string_view xml, std::vector<OsisVerse>& verses) {
  pugi::xml_document doc;
  if (OsisProblem bad{OsisProblem::Malformed, 0, {}};
      !loadImportXml(doc, xml, bad.line, bad.detail))
    return bad;
  // Other documents that may lie beside the books (versification maps) hold no verses.
  if (localName(doc.document_element()) != "osis") return {};
  Walker w(xml, verses);
  // Walk in document order without recursion, so deep nesting cannot exhaust the stack.
  pugi::xml_node node = doc.first_child();
  while (node && !w.problem) {
    bool descend = w.enter(node);
    if (descend && node.first_child()) {
      node = node.first_child();
      continue;
    }
    for (;;) {
      w.leave(node);
      if (node.next_sibling()) {
        node = node.next_sibling();
        break;
      }
      node = node.parent();
      if (!node || node.type() == pugi::node_document) {
        node = pugi::xml_node();
        break;
      }
    }
  }
  if (w.problem) return w.problem;
  w.finish();
  return {};
}

}  // namespace selin
