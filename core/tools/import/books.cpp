/*
 * Keeps the 66 books in canonical order with their OSIS code, English name and Czech name, and a
 * second table of further English spellings that point at a book by its OSIS code. Lookups ignore
 * case: findBibleBook tries the codes, then the English names, then the aliases, so a name that is
 * a code always resolves as that code. parseBookNames reads a tab-separated names file into a map
 * keyed by the first column as written, and the caller matches those keys.
 */
#include "tools/import/books.h"

#include <iterator>

#include "text/ascii.h"

namespace selin {
namespace {

// A book's position here is the canonical index that the lookups return and that the importer
// sorts books by, so reordering entries reorders every imported Bible.
constexpr BibleBook kBooks[] = {
    {"Gen", "Genesis", "1. Mojžíšova"},
    {"Exod", "Exodus", "2. Mojžíšova"},
    {"Lev", "Leviticus", "3. Mojžíšova"},
    {"Num", "Numbers", "4. Mojžíšova"},
    {"Deut", "Deuteronomy", "5. Mojžíšova"},
    {"Josh", "Joshua", "Jozue"},
    {"Judg", "Judges", "Soudců"},
    {"Ruth", "Ruth", "Rut"},
    {"1Sam", "1 Samuel", "1. Samuelova"},
    {"2Sam", "2 Samuel", "2. Samuelova"},
    {"1Kgs", "1 Kings", "1. Královská"},
    {"2Kgs", "2 Kings", "2. Královská"},
    {"1Chr", "1 Chronicles", "1. Paralipomenon"},
    {"2Chr", "2 Chronicles", "2. Paralipomenon"},
    {"Ezra", "Ezra", "Ezdráš"},
    {"Neh", "Nehemiah", "Nehemiáš"},
    {"Esth", "Esther", "Ester"},
    {"Job", "Job", "Job"},
    {"Ps", "Psalms", "Žalmy"},
    {"Prov", "Proverbs", "Přísloví"},
    {"Eccl", "Ecclesiastes", "Kazatel"},
    {"Song", "Song of Songs", "Píseň Šalomounova"},
    {"Isa", "Isaiah", "Izaiáš"},
    {"Jer", "Jeremiah", "Jeremiáš"},
    {"Lam", "Lamentations", "Pláč Jeremiášův"},
    {"Ezek", "Ezekiel", "Ezechiel"},
    {"Dan", "Daniel", "Daniel"},
    {"Hos", "Hosea", "Ozeáš"},
    {"Joel", "Joel", "Joel"},
    {"Amos", "Amos", "Amos"},
    {"Obad", "Obadiah", "Abdiáš"},
    {"Jonah", "Jonah", "Jonáš"},
    {"Mic", "Micah", "Micheáš"},
    {"Nah", "Nahum", "Nahum"},
    {"Hab", "Habakkuk", "Abakuk"},
    {"Zeph", "Zephaniah", "Sofoniáš"},
    {"Hag", "Haggai", "Aggeus"},
    {"Zech", "Zechariah", "Zachariáš"},
    {"Mal", "Malachi", "Malachiáš"},
    {"Matt", "Matthew", "Matouš"},
    {"Mark", "Mark", "Marek"},
    {"Luke", "Luke", "Lukáš"},
    {"John", "John", "Jan"},
    {"Acts", "Acts", "Skutky apoštolské"},
    {"Rom", "Romans", "Římanům"},
    {"1Cor", "1 Corinthians", "1. Korintským"},
    {"2Cor", "2 Corinthians", "2. Korintským"},
    {"Gal", "Galatians", "Galatským"},
    {"Eph", "Ephesians", "Efezským"},
    {"Phil", "Philippians", "Filipenským"},
    {"Col", "Colossians", "Kolossenským"},
    {"1Thess", "1 Thessalonians", "1. Tesalonickým"},
    {"2Thess", "2 Thessalonians", "2. Tesalonickým"},
    {"1Tim", "1 Timothy", "1. Timoteovi"},
    {"2Tim", "2 Timothy", "2. Timoteovi"},
    {"Titus", "Titus", "Titovi"},
    {"Phlm", "Philemon", "Filemonovi"},
    {"Heb", "Hebrews", "Židům"},
    {"Jas", "James", "Jakubova"},
    {"1Pet", "1 Peter", "1. Petrova"},
    {"2Pet", "2 Peter", "2. Petrova"},
    {"1John", "1 John", "1. Janova"},
    {"2John", "2 John", "2. Janova"},
    {"3John", "3 John", "3. Janova"},
    {"Jude", "Jude", "Judova"},
    {"Rev", "Revelation", "Zjevení Janovo"},
};

// Further names of books in common verse lists (Roman numbers, older English titles).
struct Alias {
  const char* name;
  // Must be an OSIS code present in kBooks, or the alias resolves to nothing.
  const char* osis;
};
// Only spellings absent from kBooks are listed, since English names such as "1 Samuel" already
// match in the earlier pass; the first matching alias wins.
constexpr Alias kAliases[] = {
    {"I Samuel", "1Sam"},
    {"II Samuel", "2Sam"},
    {"I Kings", "1Kgs"},
    {"II Kings", "2Kgs"},
    {"I Chronicles", "1Chr"},
    {"II Chronicles", "2Chr"},
    {"Song of Solomon", "Song"},
    {"Canticles", "Song"},
    {"Psalm", "Ps"},
    {"I Corinthians", "1Cor"},
    {"II Corinthians", "2Cor"},
    {"I Thessalonians", "1Thess"},
    {"II Thessalonians", "2Thess"},
    {"I Timothy", "1Tim"},
    {"II Timothy", "2Tim"},
    {"I Peter", "1Pet"},
    {"II Peter", "2Pet"},
    {"I John", "1John"},
    {"II John", "2John"},
    {"III John", "3John"},
    {"Revelation of John", "Rev"},
    {"Revelations", "Rev"},
};

// Linear scan over the codes, ignoring case, so "gen" and "GEN" both give 0.
std::optional<int> indexOfOsis(std::string_view code) {
  for (int i = 0; i < int(std::size(kBooks)); ++i)
    if (equalIgnoringCase(kBooks[i].osis, code)) return i;
  return std::nullopt;
}

// Strips only spaces and the CR of CRLF line ends; tabs stay because they separate the columns of
// a names file.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

// Points at static storage holding bibleBookCount() entries, valid for the whole run.
const BibleBook* bibleBooks() { return kBooks; }
int bibleBookCount() { return int(std::size(kBooks)); }

// Example: "Song of Solomon" matches no code and no English name, hits the alias giving "Song",
// and returns 21.
std::optional<int> findBibleBook(std::string_view name) {
  if (auto i = indexOfOsis(name)) return i;
  for (int i = 0; i < int(std::size(kBooks)); ++i)
    if (equalIgnoringCase(kBooks[i].english, name)) return i;
  for (const Alias& a : kAliases)
    if (equalIgnoringCase(a.name, name)) return indexOfOsis(a.osis);
  return std::nullopt;
}

std::optional<BookNameSet> bookNameSet(std::string_view name) {
  // Exact, case-sensitive match; any other argument gives nothing.
  if (name == "en") return BookNameSet::English;
  if (name == "cs") return BookNameSet::Czech;
  return std::nullopt;
}

std::optional<NamesFileError> parseBookNames(std::string_view text,
                                             std::map<std::string, BookNameOverride>& out) {
  // Stops at the first bad line and returns its 1-based number, with blank and comment lines
  // counted; entries from earlier lines stay in out.
  int lineNo = 0;
  size_t pos = 0;
  // A leading UTF-8 byte order mark is skipped so it does not become part of the first SOURCE.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    line = trimmed(line);
    // Trimming first makes an indented "#" line a comment too.
    if (line.empty() || line.front() == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return NamesFileError{lineNo, "missing_column"};
    std::string_view source = trimmed(line.substr(0, tab));
    std::string_view rest = line.substr(tab + 1);
    size_t tab2 = rest.find('\t');
    // Without a second tab, substr takes the whole rest, so "Gen<TAB>Genesis" gives the name
    // "Genesis" and an empty sync.
    std::string_view name = trimmed(rest.substr(0, tab2));
    std::string_view sync =
        tab2 == std::string_view::npos ? std::string_view{} : trimmed(rest.substr(tab2 + 1));
    if (source.empty() || name.empty()) return NamesFileError{lineNo, "missing_column"};
    // The limit counts bytes, so a non-ASCII code reaches it sooner.
    if (sync.size() > 7) return NamesFileError{lineNo, "sync_too_long"};
    // A repeated SOURCE replaces the earlier line's entry.
    out[std::string(source)] = BookNameOverride{std::string(name), std::string(sync)};
  }
  return std::nullopt;
}

}  // namespace selin
