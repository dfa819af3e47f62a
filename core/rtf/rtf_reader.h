// A reader for the RTF the program writes: the display frames, lexicon records, book pages,
// search results and exported files. It turns a document into paragraphs of formatted runs so
// that a viewer can show it without a rich-edit control.
//
// Understood: groups, \fonttbl (\fN, \fcharsetN, face names), \colortbl, \deffN, \pard, \plain,
// \fN, \fsN, \cfN, \b, \i, \par, \ql, \qr, \qc, \qj, \tab, \line, \'hh, \\, \{, \}, and the
// line break after a backslash as a paragraph mark. Other control words are skipped, groups
// opened by \* or by a known non-text destination (stylesheet, info, pict, ...) are skipped
// whole. Run bytes are left as they are: what they mean depends on the run's font (glyph codes
// in the Hebrew faces, 8-bit text in the font's character set otherwise).
//
// Any input is safe: nesting deeper than kMaxRtfDepth is read flat, numbers are clamped, only
// the first kMaxRtfInput bytes are read, and the result never holds more text than the input
// had bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace selin {

inline constexpr int kMaxRtfDepth = 64;
// Far beyond any document the program writes (a rendered document is at most 64 KiB).
inline constexpr size_t kMaxRtfInput = size_t(64) << 20;
inline constexpr int kDefaultRtfSize = 24;  // half-points, when no \fs was given

struct RtfFontInfo {
  int index = 0;     // the number after \f
  int charset = 0;   // \fcharset, 0 (ANSI) when not given
  std::string name;  // face name without the closing ";"
};

// A colour-table entry; an entry without components is the automatic colour.
struct RtfRgb {
  int red = 0, green = 0, blue = 0;
  bool automatic = false;
  bool operator==(const RtfRgb&) const = default;
};

enum class RtfAlignment { Left, Right, Center, Justify };

struct RtfRun {
  std::string bytes;
  int font = 0;                // \f number
  int charset = 0;             // the charset of that font in the font table
  int size = kDefaultRtfSize;  // half-points
  int color = -1;              // colour-table index, -1 for the automatic colour
  bool bold = false;
  bool italic = false;
};

struct RtfParagraph {
  RtfAlignment alignment = RtfAlignment::Left;
  std::vector<RtfRun> runs;
  std::string text() const;  // the bytes of all runs
};

struct ParsedRtf {
  std::vector<RtfFontInfo> fonts;
  std::vector<RtfRgb> colors;
  int defaultFont = 0;
  std::vector<RtfParagraph> paragraphs;

  // The font-table entry for \f number `index`, or nullptr.
  const RtfFontInfo* font(int index) const;
  // The colour for index `index`, or nullptr for -1 and indexes outside the table.
  const RtfRgb* color(int index) const;
};

// Reads a document, or its first maxBytes bytes. Every \par ends a paragraph (empty ones
// included); text after the last \par forms one more paragraph.
ParsedRtf parseRtf(std::string_view rtf, size_t maxBytes = kMaxRtfInput);

}  // namespace selin
