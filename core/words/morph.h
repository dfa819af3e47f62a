// Morphology codes of tagged Hebrew Bibles ("HVqp3ms", "HR/Ncfsa"): parsing into fields and the
// parse as Czech or English text ("sloveso qal perfektum, 3. os. m. sg.").
//
// A code is one language letter (H Hebrew, A Aramaic) and one segment per morpheme, "/"
// between them. Each segment starts with its part of speech; the fields after it depend on the
// part of speech, and "x" holds a place that has no value. Verb stems are read from the table
// of the code's language; a letter only the other table knows is read from that one (a few
// Hebrew-marked codes use Aramaic stems). Nothing here rejects a code: a letter no table knows
// keeps its raw letter, and what follows the last field of a segment is kept as it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace selin {

enum class MorphLanguage { Czech, English };

enum class MorphFieldKind {
  PartOfSpeech,
  Stem,
  Conjugation,
  Type,
  Person,
  Gender,
  Number,
  State,
  Rest
};

struct MorphField {
  MorphFieldKind kind = MorphFieldKind::Rest;
  std::string code;       // the letter (or, for Rest, the unparsed remainder)
  bool known = false;     // the tables know the letter
  char partOfSpeech = 0;  // of the segment: it chooses the table of types
};

struct MorphSegment {
  std::vector<MorphField> fields;  // part of speech first; "x" places left out
};

struct MorphParse {
  char language = 0;  // 'H', 'A', or 0 when the code is empty
  bool knownLanguage = false;
  std::vector<MorphSegment> segments;
};

MorphParse parseMorph(std::string_view morph);

// The term of one field in a language: the table's word, or the raw code when it is unknown.
// `aramaic` chooses the stem table tried first.
std::string morphTerm(const MorphField& field, bool aramaic, MorphLanguage language);

// The whole parse as one line: segments joined by " + ", an Aramaic code introduced by the
// language ("aramejština: ..."); person, gender, number and state abbreviated.
std::string morphText(std::string_view morph, MorphLanguage language);

// The segments of a code without the language letter ("HR/Ncfsa" -> "R", "Ncfsa"); none for
// a code of one letter or none.
std::vector<std::string_view> morphSegments(std::string_view morph);

}  // namespace selin
