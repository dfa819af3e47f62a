// The program's fixed numbers: how many files it keeps open side by side, how long a name may
// be, the code page of a new file, and the page and buffer sizes it keeps so that what the
// person sees (where a page or a list ends, which text is cut) stays as it always was. Each
// number is declared here once; the file formats' own field sizes live with their readers.
#pragma once

#include <cstddef>

namespace selin {

// ---- slots --------------------------------------------------------------------------------

// Three dictionary pairs, one slot per direction: slot index = direction * pairs + pair. The
// settings file and the open dialog have a line or a field for each.
inline constexpr int kDictionaryPairs = 3;
inline constexpr int kDictionarySlots = 2 * kDictionaryPairs;
// Three lexicons and six books, each with its settings lines and its dialog field.
inline constexpr int kLexiconSlots = 3;
inline constexpr int kBookSlots = 6;

// ---- names and code pages -----------------------------------------------------------------

// A file name in a slot and the Latin font's face name: the settings keep at most 31 bytes of
// each. A longer file name is refused as a file that cannot be opened; a longer face name is
// cut.
inline constexpr size_t kMaxNameLength = 31;

// The Windows character set (code page 1250) of a new file's Latin text, of a file whose own
// page the Latin font lacks, and of text typed on the command line without --code-page.
inline constexpr int kDefaultCodePage = 238;

// ---- pages and buffers --------------------------------------------------------------------

// A line of the settings file keeps at most this many characters; the rest of a longer line is
// skipped.
inline constexpr size_t kSettingsLineLimit = 512;

// A book page ends before it reaches this size (the page buffer holds 65,536 bytes), so the
// verses on a page and where the next page starts stay as they were.
inline constexpr size_t kBookPageLimit = 63488;

// A Latin page of book search results ends once it has reached this size.
inline constexpr size_t kResultsPageEnd = 31768;
// At most this many hits of one verse are marked in the results.
inline constexpr size_t kMaxSpansPerVerse = 127;

// A lexicon entry's document stops taking comment bytes once it holds this many; the trailer
// still follows, so a very long comment is shown cut at the same place.
inline constexpr size_t kLexiconCommentLimit = 64536;
// The lexicon editor takes at most this many bytes of record text; a longer text is refused
// with its message.
inline constexpr size_t kMaxEditorText = 32767;
// A lexicon search pattern keeps at most this many bytes less one; the rest is not searched.
inline constexpr size_t kSearchPatternBuffer = 300;

}  // namespace selin
