// Strong's Hebrew dictionary in its XML form (HebrewStrong.xml): one <entry id="H1"> per word
// with the headword <w pos pron xlit xml:lang>, and the texts <source>, <meaning> and
// <usage>, which mix English with Hebrew words and references (<w src="H24">24</w>).
// Editorial notes (<note>) are left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace selin {

// Text that mixes Latin script with Hebrew runs, in reading order, blanks collapsed.
struct MixedText {
  struct Run {
    bool hebrew = false;
    std::string utf8;
  };
  std::vector<Run> runs;
  bool empty() const { return runs.empty(); }
};

// Splits UTF-8 text into Latin and Hebrew runs. Blanks and punctuation between two Hebrew
// words belong to the Hebrew run; blanks are collapsed.
MixedText splitHebrewRuns(std::string_view utf8);

struct StrongsEntry {
  std::string id;        // "H1"
  int number = 0;        // the digits of the id: 1..99,999,999
  int line = 0;          // line of the <entry> element
  std::string headword;  // pointed, reading order
  std::string pos, pron, xlit, lang;
  MixedText source, meaning, usage;
};

struct StrongsProblem {
  // NumberRange: the digits of an entry's id are no number 1..99,999,999 (a lexicon record
  // number has eight digits).
  enum Kind { None, Malformed, MissingId, MissingHeadword, NumberRange } kind = None;
  int line = 0;
  std::string detail;
  explicit operator bool() const { return kind != None; }
};

StrongsProblem parseStrongs(std::string_view xml, std::vector<StrongsEntry>& entries);

}  // namespace selin
