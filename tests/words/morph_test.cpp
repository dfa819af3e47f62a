// Morph codes: every code letter of the description of the tags against the parser's terms,
// and whole parse lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/temp_dir.h"
#include "words/morph.h"

namespace selin {
namespace {

std::vector<std::string> split(std::string_view s, std::string_view by) {
  std::vector<std::string> out;
  for (;;) {
    size_t at = s.find(by);
    std::string_view part = s.substr(0, at);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    out.emplace_back(part);
    if (at == std::string_view::npos) return out;
    s.remove_prefix(at + by.size());
  }
}

// The value table of MORPHOLOGY.md: each row names a field, its code letters and their
// English and Czech terms; every letter must parse to exactly those terms.
TEST(Morph, EveryCodeOfTheDescriptionHasItsTerms) {
  const std::string path = std::string(SELIN_SHARED_DATA) + "/wlc/MORPHOLOGY.md";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
  struct Field {
    MorphFieldKind kind;
    char partOfSpeech;
    bool aramaic;
  };
  const std::map<std::string, Field> fields = {
      {"part of speech", {MorphFieldKind::PartOfSpeech, 0, false}},
      {"verb stem (Hebrew)", {MorphFieldKind::Stem, 'V', false}},
      {"verb stem (Aramaic)", {MorphFieldKind::Stem, 'V', true}},
      {"conjugation", {MorphFieldKind::Conjugation, 'V', false}},
      {"adjective type", {MorphFieldKind::Type, 'A', false}},
      {"noun type", {MorphFieldKind::Type, 'N', false}},
      {"pronoun type", {MorphFieldKind::Type, 'P', false}},
      {"preposition type", {MorphFieldKind::Type, 'R', false}},
      {"suffix type", {MorphFieldKind::Type, 'S', false}},
      {"particle type", {MorphFieldKind::Type, 'T', false}},
      {"person", {MorphFieldKind::Person, 'P', false}},
      {"gender", {MorphFieldKind::Gender, 'N', false}},
      {"number", {MorphFieldKind::Number, 'N', false}},
      {"state", {MorphFieldKind::State, 'N', false}},
  };
  std::string current;
  int checked = 0;
  for (const std::string& line : split(test::readFile(path), "\n")) {
    if (!line.starts_with("|")) continue;
    std::vector<std::string> cells = split(std::string_view(line).substr(1), "|");
    if (cells.size() < 4 || cells[1] == "code" || cells[1].starts_with("---")) continue;
    if (!cells[0].empty()) current = cells[0];
    if (current == "language") continue;  // checked with the whole lines below
    auto field = fields.find(current);
    ASSERT_NE(field, fields.end()) << current;
    const std::vector<std::string> codes = split(cells[1], " ");
    // "both (nouns)": the note says where the letter is used; the term is "both".
    std::string englishCell = cells[2];
    for (std::string_view note : {" (nouns)", " (verbs)"})
      if (size_t at = englishCell.find(note); at != std::string::npos)
        englishCell.erase(at, note.size());
    const std::vector<std::string> english = split(englishCell, ", ");
    const std::vector<std::string> czech = split(cells[3], ", ");
    ASSERT_EQ(codes.size(), english.size()) << line;
    ASSERT_EQ(codes.size(), czech.size()) << line;
    for (size_t i = 0; i < codes.size(); ++i) {
      const Field& f = field->second;
      MorphField m{f.kind, codes[i], true, f.partOfSpeech};
      EXPECT_EQ(morphTerm(m, f.aramaic, MorphLanguage::English), english[i])
          << current << " " << codes[i];
      EXPECT_EQ(morphTerm(m, f.aramaic, MorphLanguage::Czech), czech[i])
          << current << " " << codes[i];
      ++checked;
    }
  }
  EXPECT_EQ(checked, 112);
}

TEST(Morph, ParseLines) {
  struct Case {
    const char* morph;
    const char* czech;
    const char* english;
  };
  const Case cases[] = {
      {"HVqp3ms", "sloveso qal perfektum, 3. os. m. sg.", "verb qal perfect, 3rd pers. masc. sg."},
      {"HR/Ncfsa", "předložka + substantivum obecné, ž. sg. abs.",
       "preposition + noun common, fem. sg. abs."},
      // Participles have gender, number and state; infinitives nothing after the conjugation.
      {"HVqrmpa", "sloveso qal participium aktivní, m. pl. abs.",
       "verb qal participle active, masc. pl. abs."},
      {"HVqc", "sloveso qal infinitiv konstruktní", "verb qal infinitive construct"},
      // "x" holds an empty place.
      {"HTd/Pdxms", "částice člen + zájmeno ukazovací, m. sg.",
       "particle definite article + pronoun demonstrative, masc. sg."},
      {"HSp3ms", "zájmenný sufix, 3. os. m. sg.", "suffix pronominal, 3rd pers. masc. sg."},
      // Aramaic stems, and the Hebrew-marked codes of Daniel and Ezra with Aramaic stems.
      {"AVpp3ms", "aramejština: sloveso pael perfektum, 3. os. m. sg.",
       "Aramaic: verb pael perfect, 3rd pers. masc. sg."},
      {"HVep3ms", "sloveso šafel perfektum, 3. os. m. sg.",
       "verb shaphel perfect, 3rd pers. masc. sg."},
      {"HVarmsa", "sloveso afel participium aktivní, m. sg. abs.",
       "verb aphel participle active, masc. sg. abs."},
      // Letters no table knows stay raw; what goes past the fields is kept; short codes end early.
      {"HVXp3ms", "sloveso X perfektum, 3. os. m. sg.", "verb X perfect, 3rd pers. masc. sg."},
      {"HNcmsaZZ", "substantivum obecné, m. sg. abs. ZZ", "noun common, masc. sg. abs. ZZ"},
      {"HVq", "sloveso qal", "verb qal"},
      {"Q", "Q", "Q"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(morphText(c.morph, MorphLanguage::Czech), c.czech) << c.morph;
    EXPECT_EQ(morphText(c.morph, MorphLanguage::English), c.english) << c.morph;
  }
}

}  // namespace
}  // namespace selin
