// The RTF display frames: the prepared pieces every formatted view and export is assembled
// from (a header with the font and colour tables, short style fragments that switch font, size
// and colour for one role, a trailer), the byte rules that write text into RTF, and the
// 65,536-byte output buffer through which a finished document reaches a viewer.
//
// Three frames exist: the lexicon display frame (lexicon records and the record editor), the
// book frame (book windows and book search results) and the export frame (RTF export). Fonts
// are numbered f0..f5 in the display frames (f3 Latin, f4 HebrewUniversal, f5 HebrewUniversalS)
// and f0..f2 in the export frame (f0 Latin, f1/f2 the Hebrew faces). The colour table has no
// leading automatic entry, so \cf0 is the first listed colour.
//
// Frames are plain values: the application rebuilds them when fonts, sizes, colours or the
// active code page change and renderers only read them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/limits.h"

namespace selin {

// A colour as stored in the settings: red + green * 256 + blue * 65536.
using RtfColor = uint32_t;
constexpr RtfColor rtfColor(int red, int green, int blue) {
  return RtfColor(red & 0xFF) | (RtfColor(green & 0xFF) << 8) | (RtfColor(blue & 0xFF) << 16);
}

// Lexicon colours: comment, Hebrew in the comment, header items.
using LexiconColors = std::array<RtfColor, 3>;
// Book colours: text, a copy of the text colour (Hebrew), index, search results.
using BookColors = std::array<RtfColor, 4>;

inline constexpr LexiconColors kDefaultLexiconColors = {rtfColor(0, 0, 0), rtfColor(0, 0, 255),
                                                        rtfColor(255, 0, 0)};

// What the display frames are built from.
struct RtfFrameInputs {
  int charset = kDefaultCodePage;  // written after \fcharset for the Latin font
  std::string latinFace;           // the Latin face name; only the first 31 bytes are used
  int latinSize = 0;               // derived Latin character height, written after \fs
  int hebrewSize = 0;              // derived Hebrew character height, written after \fs
};

// The pieces of the lexicon display frame and of the export frame: both have the same roles.
struct RtfFrame {
  std::string header;
  std::string itemLabel;            // before an item's label (bold, header colour)
  std::string itemHebrew;           // opens a Hebrew run inside an item, regular face
  std::string itemHebrewScript;     // the same in the script face
  std::string itemLatin;            // closes a Hebrew run inside an item
  std::string commentHebrew;        // opens a Hebrew run in the comment, regular face
  std::string commentHebrewScript;  // the same in the script face
  std::string commentLatin;         // starts the comment; resumes Latin after a Hebrew run
  std::string trailer;

  const std::string& itemHebrewFor(bool script) const {
    return script ? itemHebrewScript : itemHebrew;
  }
  const std::string& commentHebrewFor(bool script) const {
    return script ? commentHebrewScript : commentHebrew;
  }
};

// The pieces of the book frame.
struct BookRtfFrame {
  std::string header;
  std::string hebrew;        // Hebrew text, regular face
  std::string hebrewScript;  // Hebrew text, script face
  std::string latinText;     // Latin verse text
  std::string latinIndex;    // references
  std::string searchColor;   // "\cf3 ": search results
  std::string textColor;     // "\cf1 "
  std::string trailer;

  const std::string& hebrewFor(bool script) const { return script ? hebrewScript : hebrew; }
};

// The lexicon display frame for the given inputs and lexicon colours.
RtfFrame buildRtfFrames(const RtfFrameInputs& inputs, const LexiconColors& colors);

// The book frame for the given inputs (their charset is the book's) and book colours.
BookRtfFrame buildBookRtfFrames(const RtfFrameInputs& inputs, const BookColors& colors);

// The export frame. Sizes are the export dialog's sizes in points: each is clamped to 5..50 and
// doubled (RTF counts half-points). Without colour every colour entry is black.
RtfFrame buildExportRtfFrame(int charset, std::string_view latinFace, int latinPoints,
                             int hebrewPoints, bool inColor, const LexiconColors& colors);

// One colour-table entry "\redR\greenG\blueB;" (with its leading backslash).
std::string rtfColorEntry(RtfColor color);

// Writes text byte i of `text` into `out` by the RTF byte rules and returns how many bytes of
// the text it consumed (2 for CR LF, else 1):
//   "\"        -> "\\"
//   b >= 0x80  -> "\'hh" (two lower-case hex digits)
//   CR LF      -> "\r\n\par "
//   "{" / "}"  -> "\{" / "\}": a brace that reaches this function is text; renderers that give
//                 braces a meaning (Hebrew runs) handle them before calling
//   anything else, lone CR and LF and other control bytes included, is copied unchanged.
size_t escapeRtfByte(std::string_view text, size_t i, std::string& out);

// The output buffer of a rendered document: at most 65,536 bytes including the two NUL bytes
// that end every finished document. Appends never grow it past that; what does not fit is cut.
class RtfOutput {
 public:
  static constexpr size_t kCapacity = 65536;
  static constexpr size_t kMaxDocument = kCapacity - 2;

  RtfOutput() { bytes_.reserve(4096); }

  void clear() {
    bytes_.clear();
    terminated_ = false;
  }
  // Appends as much of `s` as fits; false when something was cut.
  bool append(std::string_view s);
  bool append(char c) { return append(std::string_view(&c, 1)); }
  // Writes text byte i of `text` by the byte rules (escapeRtfByte); returns the bytes consumed.
  size_t appendEscaped(std::string_view text, size_t i);
  // Ends the document with its two NUL bytes; nothing can be appended afterwards.
  void terminate();

  // Bytes of the document so far, without the trailing NULs.
  size_t size() const { return terminated_ ? bytes_.size() - 2 : bytes_.size(); }
  std::string_view document() const { return std::string_view(bytes_).substr(0, size()); }
  // All bytes, the two NULs included once terminated.
  std::string_view bytes() const { return bytes_; }
  bool terminated() const { return terminated_; }

 private:
  std::string bytes_;
  bool terminated_ = false;
};

// Streaming a document into a viewer in pieces as the viewer asks for them: the position
// starts at 0, the length is the document's length (without the NULs).
struct RtfStream {
  size_t position = 0;
  size_t length = 0;
};

// Starts streaming `out` into a viewer.
RtfStream beginRtfStreamIn(const RtfOutput& out);
// Copies min(requested, remaining) bytes to `dest` and advances; 0 once nothing remains.
size_t streamRtfIn(const RtfOutput& out, RtfStream& stream, char* dest, size_t requested);

// Capturing a document a viewer hands out in pieces: each piece is appended to the buffer
// (cut at its capacity) and both the position and the length advance.
void captureRtfPiece(RtfOutput& out, RtfStream& stream, std::string_view piece);

}  // namespace selin
