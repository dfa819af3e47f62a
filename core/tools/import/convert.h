// Text conversion for the importers: Unicode from standard formats into the stored forms of the
// program's files, with every loss counted so an import can report it.
//
// Hebrew goes through the glyph mapping (text/unicode.h): marks without a glyph code
// (cantillation, meteg, paseq, ...) are dropped and counted. Latin text goes into the file's
// Windows code page; a character the code page lacks is first folded to a close one (a letter
// without its accent, a plain apostrophe for a modifier letter) and only then written as '?'.
// Every fixed-width field is cut at a character boundary, never inside a Hebrew letter with its
// vowels.
#pragma once

#include <string>
#include <string_view>

namespace selin {

// What a conversion lost or changed, summed over an import.
struct TextLosses {
  long droppedMarks = 0;   // Hebrew marks without a glyph code
  long unknownChars = 0;   // characters written as '?' (neither convertible nor foldable)
  long foldedChars = 0;    // characters replaced by a close one the code page holds
  long replacedChars = 0;  // characters that carry meaning in the stored format, replaced

  TextLosses& operator+=(const TextLosses& o) {
    droppedMarks += o.droppedMarks;
    unknownChars += o.unknownChars;
    foldedChars += o.foldedChars;
    replacedChars += o.replacedChars;
    return *this;
  }
};

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view s);

// Removes blanks (spaces, tabs, CR, LF) at both ends.
std::string_view trimBlanks(std::string_view s);

// Replaces every run of blanks and control characters by one space and removes them at both
// ends.
std::string collapseBlanks(std::string_view s);

// Hebrew in reading order -> glyph codes in reading order, blanks collapsed (book verses).
// Geresh and gershayim become the apostrophe and the quotation mark (counted as folded).
std::string hebrewReadingGlyphs(std::string_view utf8, TextLosses& losses);

// Hebrew in reading order -> a visual-order field of at most `width` bytes (dictionary words,
// lexicon keys and fields). A longer word keeps its beginning (in reading order) up to a whole
// letter with its vowels; `cut` tells whether anything was left out.
std::string hebrewVisualField(std::string_view utf8, size_t width, bool& cut, TextLosses& losses);

// The Latin text in the code page of `charset`, with folding for characters it lacks.
std::string latinText(std::string_view utf8, int charset, TextLosses& losses);

// A Latin field of at most `width` bytes.
std::string latinField(std::string_view utf8, int charset, size_t width, bool& cut,
                       TextLosses& losses);

// The fold of one character the code page lacks: a close ASCII text, or empty when there is
// none. Exposed for tests.
std::string_view foldCharacter(char32_t c);

// Latin verse text for a book file. Book windows put it into their pages without escaping, so
// the characters that act there are made harmless: formatting tags of the source ("\nd ",
// "\add*") are removed, any other backslash becomes "/", braces become brackets. Each change
// counts as a replaced character.
std::string latinVerseText(std::string_view utf8, int charset, TextLosses& losses);

// Latin text for a lexicon item or comment, where "{" and "}" open and close Hebrew runs and
// "#" marks record starts: "{" and "}" become "(" and ")", "#" becomes "*".
std::string latinLexiconText(std::string_view utf8, int charset, TextLosses& losses);

}  // namespace selin
