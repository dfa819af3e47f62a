// OSIS XML Bibles: the verses of one OSIS document, as Unicode text in reading order.
//
// Verses may be containers (<verse osisID="Gen.1.1">...</verse>) or milestones
// (<verse sID=.../> ... <verse eID=.../>). The verse text is all character data inside,
// except notes (<note>, which hold variant readings such as the qere), paragraph markers
// (<seg type="x-pe">, "x-samekh") and header matter; morpheme dividers "/" inside <w> are
// removed and blanks collapsed, so "<w>בְּ/רֵאשִׁית</w>" gives "בְּרֵאשִׁית".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace selin {

// A <w> of a verse with its lemma and morph attributes. Words inside a variant note are the
// readings (qere) of the written word before the note: the verse text does not hold them.
struct OsisWord {
  std::string text;  // UTF-8 as in the verse text, morpheme dividers removed
  std::string lemma;
  std::string morph;
  bool hasLemma = false;
  bool hasMorph = false;
  bool variant = false;
};

struct OsisVerse {
  std::string book;  // the book part of the osisID, e.g. "Gen"
  int chapter = 0;
  int verse = 0;
  std::string text;             // UTF-8, blanks collapsed
  int line = 0;                 // line of the verse element in the document
  std::vector<OsisWord> words;  // in document order
};

struct OsisProblem {
  enum Kind { None, Malformed, BadVerseId } kind = None;
  int line = 0;
  std::string detail;  // the parser's description, or the verse id as written
  explicit operator bool() const { return kind != None; }
};

// Parses one OSIS document. Verses are returned in document order.
OsisProblem parseOsis(std::string_view xml, std::vector<OsisVerse>& verses);

// The 1-based line of byte offsets in a text, found by binary search over the line starts.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  int lineOf(size_t offset) const;

 private:
  std::vector<size_t> newlines_;
};

}  // namespace selin
