/*
 * Turns morphology codes such as "HVqp3ms" or "HR/Ncfsa" into readable English or Czech.
 * morphSegments splits off the language letter and cuts the rest at slashes. parseSegment reads
 * each segment by a field layout chosen from its part of speech (and, for verbs, its conjugation),
 * marking a field known when a table holds its code. morphTerm and segmentText render the fields
 * from the code tables, and morphText joins the segments with " + ". Codes that no table holds
 * pass through as their raw letters.
 */
#include "words/morph.h"

#include <span>

namespace selin {
namespace {

// One code letter with its English and Czech wording; the tables are searched linearly by code.
struct Term {
  char code;
  const char* english;
  const char* czech;
};

// Only 'A' switches stem lookup to Aramaic; 'H' just marks the language as known.
constexpr Term kLanguages[] = {{'H', "Hebrew", "hebrejština"}, {'A', "Aramaic", "aramejština"}};

constexpr Term kPartsOfSpeech[] = {
    {'A', "adjective", "adjektivum"}, {'C', "conjunction", "spojka"},
    {'D', "adverb", "adverbium"},     {'N', "noun", "substantivum"},
    {'P', "pronoun", "zájmeno"},      {'R', "preposition", "předložka"},
    {'S', "suffix", "sufix"},         {'T', "particle", "částice"},
    {'V', "verb", "sloveso"},
};

// The same letter names different stems in the two languages ('q' is qal here and peal in
// Aramaic), so the language decides which table is searched first.
constexpr Term kHebrewStems[] = {
    {'q', "qal", "qal"},
    {'N', "niphal", "nifal"},
    {'p', "piel", "piel"},
    {'P', "pual", "pual"},
    {'h', "hiphil", "hifil"},
    {'H', "hophal", "hofal"},
    {'t', "hithpael", "hitpael"},
    {'o', "polel", "polel"},
    {'O', "polal", "polal"},
    {'r', "hithpolel", "hitpolel"},
    {'m', "poel", "poel"},
    {'M', "poal", "poal"},
    {'k', "palel", "palel"},
    {'K', "pulal", "pulal"},
    {'Q', "qal passive", "qal pasivní"},
    {'l', "pilpel", "pilpel"},
    {'L', "polpal", "polpal"},
    {'f', "hithpalpel", "hitpalpel"},
    {'D', "nithpael", "nitpael"},
    {'j', "pealal", "pealal"},
    {'i', "pilel", "pilel"},
    {'u', "hothpaal", "hotpaal"},
    {'c', "tiphil", "tifil"},
    {'v', "hishtaphel", "hištafel"},
    {'w', "nithpalel", "nitpalel"},
    {'y', "nithpoel", "nitpoel"},
    {'z', "hithpoel", "hitpoel"},
};

constexpr Term kAramaicStems[] = {
    {'q', "peal", "peal"},
    {'Q', "peil", "peil"},
    {'u', "hithpeel", "hitpeel"},
    {'p', "pael", "pael"},
    {'P', "ithpaal", "itpaal"},
    {'M', "hithpaal", "hitpaal"},
    {'a', "aphel", "afel"},
    {'h', "haphel", "hafel"},
    {'s', "saphel", "safel"},
    {'e', "shaphel", "šafel"},
    {'H', "hophal", "hofal"},
    {'i', "ithpeel", "itpeel"},
    {'t', "hishtaphel", "hištafel"},
    {'v', "ishtaphel", "ištafel"},
    {'w', "hithaphel", "hitafel"},
    {'o', "polel", "polel"},
    {'z', "ithpoel", "itpoel"},
    {'r', "hithpolel", "hitpolel"},
    {'f', "hithpalpel", "hitpalpel"},
    {'b', "hephal", "hefal"},
    {'c', "tiphel", "tifel"},
    {'m', "poel", "poel"},
    {'l', "palpel", "palpel"},
    {'L', "ithpalpel", "itpalpel"},
    {'O', "ithpolel", "itpolel"},
    {'G', "ittaphal", "itafal"},
};

// These wordings carry a gloss in parentheses, which withoutGloss drops in the parse line.
constexpr Term kConjugations[] = {
    {'p', "perfect (qatal)", "perfektum (qatal)"},
    {'q', "sequential perfect (weqatal)", "konsekutivní perfektum (weqatal)"},
    {'i', "imperfect (yiqtol)", "imperfektum (jiqtol)"},
    {'w', "sequential imperfect (wayyiqtol)", "konsekutivní imperfektum (wajjiqtol)"},
    {'h', "cohortative", "kohortativ"},
    {'j', "jussive", "jusiv"},
    {'v', "imperative", "imperativ"},
    {'r', "participle active", "participium aktivní"},
    {'s', "participle passive", "participium pasivní"},
    {'a', "infinitive absolute", "infinitiv absolutní"},
    {'c', "infinitive construct", "infinitiv konstruktní"},
};

constexpr Term kAdjectiveTypes[] = {
    {'a', "adjective", "adjektivum"},
    {'c', "cardinal number", "základní číslovka"},
    {'g', "gentilic", "gentilicium"},
    {'o', "ordinal number", "řadová číslovka"},
};
constexpr Term kNounTypes[] = {
    {'c', "common", "obecné"},
    {'g', "gentilic", "gentilicium"},
    {'p', "proper name", "vlastní jméno"},
};
constexpr Term kPronounTypes[] = {
    {'d', "demonstrative", "ukazovací"}, {'f', "indefinite", "neurčité"},
    {'i', "interrogative", "tázací"},    {'p', "personal", "osobní"},
    {'r', "relative", "vztažné"},
};
constexpr Term kPrepositionTypes[] = {{'d', "with the definite article", "se členem"}};
constexpr Term kSuffixTypes[] = {
    {'d', "directional he", "he směrové"},
    {'h', "paragogic he", "he paragogické"},
    {'n', "paragogic nun", "nun paragogické"},
    {'p', "pronominal", "zájmenný sufix"},
};
constexpr Term kParticleTypes[] = {
    {'a', "affirmation", "přisvědčovací"}, {'d', "definite article", "člen"},
    {'e', "exhortation", "výzvová"},       {'i', "interrogative", "tázací"},
    {'j', "interjection", "citoslovce"},   {'m', "demonstrative", "ukazovací"},
    {'n', "negative", "záporová"},         {'o', "direct object marker", "znak předmětu"},
    {'r', "relative", "vztažná"},
};
constexpr Term kPersons[] = {
    {'1', "first", "1. osoba"}, {'2', "second", "2. osoba"}, {'3', "third", "3. osoba"}};
constexpr Term kGenders[] = {
    {'b', "both", "obojí rod"},
    {'c', "common", "společný rod"},
    {'f', "feminine", "ženský rod"},
    {'m', "masculine", "mužský rod"},
};
constexpr Term kNumbers[] = {
    {'s', "singular", "singulár"}, {'p', "plural", "plurál"}, {'d', "dual", "duál"}};
constexpr Term kStates[] = {
    {'a', "absolute", "absolutní stav"},
    {'c', "construct", "konstruktní stav"},
    {'d', "determined", "determinovaný stav"},
};

// The short forms of the parse line.
constexpr Term kPersonsShort[] = {
    {'1', "1st pers.", "1. os."}, {'2', "2nd pers.", "2. os."}, {'3', "3rd pers.", "3. os."}};
constexpr Term kGendersShort[] = {
    {'b', "both g.", "oboj. r."},
    {'c', "com.", "spol."},
    {'f', "fem.", "ž."},
    {'m', "masc.", "m."},
};
constexpr Term kNumbersShort[] = {{'s', "sg.", "sg."}, {'p', "pl.", "pl."}, {'d', "du.", "du."}};
constexpr Term kStatesShort[] = {
    {'a', "abs.", "abs."}, {'c', "constr.", "konstr."}, {'d', "det.", "determ."}};

// Returns nullptr for a code not in the table, and for every code when the table is empty.
const Term* find(std::span<const Term> table, char code) {
  for (const Term& t : table)
    if (t.code == code) return &t;
  return nullptr;
}

// Any language other than Czech gets the English wording.
const char* text(const Term& t, MorphLanguage language) {
  return language == MorphLanguage::Czech ? t.czech : t.english;
}

// Parts of speech without subtypes get an empty table, so every type code for them looks up as
// unknown.
std::span<const Term> typeTable(char partOfSpeech) {
  switch (partOfSpeech) {
    case 'A': return kAdjectiveTypes;
    case 'N': return kNounTypes;
    case 'P': return kPronounTypes;
    case 'R': return kPrepositionTypes;
    case 'S': return kSuffixTypes;
    case 'T': return kParticleTypes;
    default: return {};
  }
}

// The stem in the table of the code's language, else in the other one.
const Term* findStem(char code, bool aramaic) {
  // Example: Hebrew code 'a' is not among the Hebrew stems, so the Aramaic aphel is returned.
  const Term* own = find(aramaic ? std::span<const Term>(kAramaicStems) : kHebrewStems, code);
  return own ? own : find(aramaic ? std::span<const Term>(kHebrewStems) : kAramaicStems, code);
}

const Term* lookUp(MorphFieldKind kind, char partOfSpeech, char code, bool aramaic) {
  switch (kind) {
    case MorphFieldKind::PartOfSpeech: return find(kPartsOfSpeech, code);
    case MorphFieldKind::Stem: return findStem(code, aramaic);
    case MorphFieldKind::Conjugation: return find(kConjugations, code);
    case MorphFieldKind::Type: return find(typeTable(partOfSpeech), code);
    case MorphFieldKind::Person: return find(kPersons, code);
    case MorphFieldKind::Gender: return find(kGenders, code);
    case MorphFieldKind::Number: return find(kNumbers, code);
    case MorphFieldKind::State: return find(kStates, code);
    // Rest holds leftover text rather than a single code, so it has no term.
    case MorphFieldKind::Rest: return nullptr;
  }
  // Reached only for a value outside the listed kinds.
  return nullptr;
}

// The fields that follow the part of speech; verbs decide after their conjugation.
std::vector<MorphFieldKind> layoutOf(char partOfSpeech, char conjugation) {
  using K = MorphFieldKind;
  switch (partOfSpeech) {
    case 'A':
    case 'N': return {K::Type, K::Gender, K::Number, K::State};
    case 'P':
    case 'S': return {K::Type, K::Person, K::Gender, K::Number};
    case 'R':
    case 'T': return {K::Type};
    case 'V':
      // Participles take state but no person; infinitives stop after the conjugation; other
      // conjugations, or a missing one, take person, gender and number.
      if (conjugation == 'r' || conjugation == 's')
        return {K::Stem, K::Conjugation, K::Gender, K::Number, K::State};
      if (conjugation == 'a' || conjugation == 'c') return {K::Stem, K::Conjugation};
      return {K::Stem, K::Conjugation, K::Person, K::Gender, K::Number};
    default: return {};
  }
}

MorphSegment parseSegment(std::string_view s, bool aramaic) {
  MorphSegment seg;
  if (s.empty()) return seg;
  const char pos = s[0];
  seg.fields.push_back({MorphFieldKind::PartOfSpeech, std::string(1, pos),
                        lookUp(MorphFieldKind::PartOfSpeech, pos, pos, aramaic) != nullptr, pos});
  // For a verb the conjugation sits at index 2, after the stem, and it must be known before the
  // layout can be chosen.
  const char conjugation = s.size() > 2 ? s[2] : 0;
  // Example: "Vqp3ms" gives fields V, q (Stem), p (Conjugation), 3, m and s, and no Rest.
  const std::vector<MorphFieldKind> layout = layoutOf(pos, conjugation);
  size_t i = 1;
  for (MorphFieldKind kind : layout) {
    // A short code simply ends early; its missing trailing fields are not added.
    if (i >= s.size()) break;
    const char c = s[i++];
    // 'x' uses up its slot in the layout but adds no field.
    if (c == 'x') continue;
    seg.fields.push_back({kind, std::string(1, c), lookUp(kind, pos, c, aramaic) != nullptr, pos});
  }
  // Bytes beyond the layout stay together as one unknown Rest field: "Ncfsa12" would end in Rest
  // "12".
  if (i < s.size())
    seg.fields.push_back({MorphFieldKind::Rest, std::string(s.substr(i)), false, pos});
  return seg;
}

// "perfektum (qatal)" -> "perfektum": the parse line names the form once.
std::string withoutGloss(std::string term) {
  // Only the first " (" is cut; wordings without one are returned whole.
  size_t paren = term.find(" (");
  if (paren != std::string::npos) term.resize(paren);
  return term;
}

std::string shortTerm(const MorphField& f, MorphLanguage language) {
  std::span<const Term> table;
  switch (f.kind) {
    case MorphFieldKind::Person: table = kPersonsShort; break;
    case MorphFieldKind::Gender: table = kGendersShort; break;
    case MorphFieldKind::Number: table = kNumbersShort; break;
    case MorphFieldKind::State: table = kStatesShort; break;
    default: break;
  }
  // Kinds other than person, gender, number and state leave the table empty, so they, like unknown
  // codes, show the raw code.
  const Term* t = f.code.size() == 1 ? find(table, f.code[0]) : nullptr;
  return t ? text(*t, language) : f.code;
}

std::string segmentText(const MorphSegment& seg, bool aramaic, MorphLanguage language) {
  std::string head, tail;
  std::string partOfSpeech;
  for (const MorphField& f : seg.fields) {
    switch (f.kind) {
      case MorphFieldKind::PartOfSpeech:
        partOfSpeech = morphTerm(f, aramaic, language);
        head = partOfSpeech;
        break;
      case MorphFieldKind::Type: {
        // A type that names the part of speech itself ("zájmenný sufix") stands alone.
        const std::string type = morphTerm(f, aramaic, language);
        // The substring test uses the part-of-speech wording in the same language: Czech "zájmenný
        // sufix" contains "sufix" and replaces the head, while English "pronominal" is appended to
        // "suffix".
        head = f.known && type.find(partOfSpeech) != std::string::npos ? type : head + " " + type;
        break;
      }
      case MorphFieldKind::Stem: head += " " + morphTerm(f, aramaic, language); break;
      case MorphFieldKind::Conjugation:
        head += " " + withoutGloss(morphTerm(f, aramaic, language));
        break;
      case MorphFieldKind::Person:
      case MorphFieldKind::Gender:
      case MorphFieldKind::Number:
      // Person, gender, number and state collect after a comma in short form, giving "verb qal
      // perfect, 3rd pers. masc. sg." for "HVqp3ms".
      case MorphFieldKind::State: tail += (tail.empty() ? "" : " ") + shortTerm(f, language); break;
      case MorphFieldKind::Rest: tail += (tail.empty() ? "" : " ") + f.code; break;
    }
  }
  return tail.empty() ? head : head + ", " + tail;
}

}  // namespace

std::vector<std::string_view> morphSegments(std::string_view morph) {
  std::vector<std::string_view> out;
  // A lone language letter or an empty code has no segments.
  if (morph.size() < 2) return out;
  std::string_view rest = morph.substr(1);
  for (;;) {
    size_t slash = rest.find('/');
    // Empty pieces between or after slashes are kept as empty segments, which parseSegment turns
    // into segments without fields.
    out.push_back(rest.substr(0, slash));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return out;
}

MorphParse parseMorph(std::string_view morph) {
  MorphParse p;
  if (morph.empty()) return p;
  p.language = morph[0];
  // knownLanguage only changes the prefix that morphText writes; the segments are parsed either
  // way, as Hebrew unless the letter is 'A'.
  p.knownLanguage = find(kLanguages, p.language) != nullptr;
  const bool aramaic = p.language == 'A';
  for (std::string_view s : morphSegments(morph)) p.segments.push_back(parseSegment(s, aramaic));
  return p;
}

std::string morphTerm(const MorphField& field, bool aramaic, MorphLanguage language) {
  // Multi-byte codes are Rest text and are shown as they are.
  if (field.code.size() != 1) return field.code;
  const Term* t = lookUp(field.kind, field.partOfSpeech, field.code[0], aramaic);
  return t ? text(*t, language) : field.code;
}

std::string morphText(std::string_view morph, MorphLanguage language) {
  const MorphParse p = parseMorph(morph);
  // A code with no segments, such as "H", is returned unchanged.
  if (p.segments.empty()) return std::string(morph);
  const bool aramaic = p.language == 'A';
  std::string out;
  // Hebrew gets no prefix, Aramaic gets its localized name, and an unknown letter gets the letter
  // itself followed by ": ".
  if (!p.knownLanguage) {
    out += std::string(1, p.language) + ": ";
  } else if (aramaic) {
    // find cannot return nullptr here because 'A' is in kLanguages.
    out += text(*find(kLanguages, 'A'), language);
    out += ": ";
  }
  for (size_t i = 0; i < p.segments.size(); ++i) {
    if (i > 0) out += " + ";
    out += segmentText(p.segments[i], aramaic, language);
  }
  return out;
}

}  // namespace selin
