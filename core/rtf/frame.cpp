/*
 * Builds the RTF text that surrounds displayed and exported entries, and collects the RTF a caller
 * writes. A frame holds a header with the font and colour tables, one style prefix for each kind
 * of text (a \plain, a font, a size and a \cf index into the header's colour table) and a trailer;
 * escapeRtfByte turns stored bytes into RTF. RtfOutput gathers the result up to kMaxDocument bytes
 * until terminate adds two zero bytes, after which only empty appends succeed, and an RtfStream
 * window lets streamRtfIn hand those bytes out in chunks.
 */
#include "rtf/frame.h"

#include <algorithm>

namespace selin {
namespace {

// Face names longer than kMaxNameLength are cut.
std::string face(std::string_view f) { return std::string(f.substr(0, kMaxNameLength)); }

// prefix + decimal size + suffix: the "%s%d%s" of every style fragment.
std::string fragment(std::string_view prefix, int size, std::string_view suffix) {
  // ("\plain\f3\fs", 24, "\cf2 ") gives "\plain\f3\fs24\cf2 ".
  std::string s(prefix);
  s += std::to_string(size);
  s += suffix;
  return s;
}

// The font tables of the two display frames are the same; only the colours differ.
std::string displayHeader(const RtfFrameInputs& in, const RtfColor* colors, size_t count) {
  std::string h =
      "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}"
      "{\\f1\\fnil\\fcharset2{\\*\\fname Symbol;}MT Symbol;}{\\f2\\fswiss\\fprq2 System;}"
      "{\\f3\\fnil\\fcharset";
  // Only font 3, the Latin face, takes the caller's character set; fonts 4 and 5 are the two
  // Hebrew faces that the fragments select.
  h += std::to_string(in.charset);
  h += "\\fprq2 ";
  h += face(in.latinFace);
  h += ";}{\\f4\\fnil HebrewUniversal;}{\\f5\\fnil HebrewUniversalS;}}\r\n{\\colortbl";
  // The colours are written in the given order, so a \cfN fragment picks the N-th colour, counting
  // from 0.
  for (size_t i = 0; i < count; ++i) h += rtfColorEntry(colors[i]);
  h += "}\r\n\\deflang1033\\pard";
  return h;
}

std::string displayTrailer(int latinSize) {
  return fragment("\r\n\\par \r\n\\par \\pard\\plain\\f2\\fs", latinSize, "\\b \r\n\\par }");
}

}  // namespace

std::string rtfColorEntry(RtfColor color) {
  // Every entry carries its own leading backslash; without it a reader would not see the
  // \red word of the second and later entries.
  std::string s = "\\red";
  // The colour's low byte is red: 0x00FF8040 gives "\red64\green128\blue255;".
  s += std::to_string(color & 0xFF);
  s += "\\green";
  s += std::to_string((color >> 8) & 0xFF);
  s += "\\blue";
  s += std::to_string((color >> 16) & 0xFF);
  s += ';';
  return s;
}

RtfFrame buildRtfFrames(const RtfFrameInputs& in, const LexiconColors& colors) {
  RtfFrame f;
  f.header = displayHeader(in, colors.data(), colors.size());
  // In the display frames, items use colour 2, and comments use colour 1 (Hebrew) or colour 0
  // (Latin).
  f.itemLabel = fragment("\\plain\\f3\\fs", in.latinSize, "\\cf2\\b ");
  f.itemHebrew = fragment("\\plain\\f4\\fs", in.hebrewSize, "\\cf2 ");
  f.itemHebrewScript = fragment("\\plain\\f5\\fs", in.hebrewSize, "\\cf2 ");
  f.itemLatin = fragment("\\plain\\f3\\fs", in.latinSize, "\\cf2 ");
  f.commentHebrew = fragment("\\plain\\f4\\fs", in.hebrewSize, "\\cf1 ");
  f.commentHebrewScript = fragment("\\plain\\f5\\fs", in.hebrewSize, "\\cf1 ");
  f.commentLatin = fragment("\\plain\\f3\\fs", in.latinSize, "\\cf0 ");
  f.trailer = displayTrailer(in.latinSize);
  return f;
}

BookRtfFrame buildBookRtfFrames(const RtfFrameInputs& in, const BookColors& colors) {
  BookRtfFrame f;
  f.header = displayHeader(in, colors.data(), colors.size());
  f.hebrew = fragment("\\plain\\f4\\fs", in.hebrewSize, "\\cf1 ");
  f.hebrewScript = fragment("\\plain\\f5\\fs", in.hebrewSize, "\\cf1 ");
  f.latinText = fragment("\\plain\\f3\\fs", in.latinSize, "\\cf0 ");
  f.latinIndex = fragment("\\plain\\f3\\fs", in.latinSize, "\\cf2 ");
  // Search hits switch to colour 3 and back to the text colour 1 without changing the font.
  f.searchColor = "\\cf3 ";
  f.textColor = "\\cf1 ";
  f.trailer = displayTrailer(in.latinSize);
  return f;
}

RtfFrame buildExportRtfFrame(int charset, std::string_view latinFace, int latinPoints,
                             int hebrewPoints, bool inColor, const LexiconColors& colors) {
  // Points are clamped to 5..50 and doubled into RTF half-points: 12 gives \fs24, and 60 gives
  // \fs100.
  const int le = std::clamp(latinPoints, 5, 50) * 2;
  const int he = std::clamp(hebrewPoints, 5, 50) * 2;
  RtfFrame f;
  f.header = "{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fcharset";
  f.header += std::to_string(charset);
  f.header += "\\fprq2 ";
  f.header += face(latinFace);
  f.header +=
      ";}{\\f1\\froman\\fcharset0\\fprq2 HebrewUniversal;}"
      "{\\f2\\froman\\fcharset0\\fprq2 HebrewUniversalS;}}\r\n{\\colortbl";
  // Without colour every entry is black, but the count stays the same, so each \cfN index still
  // names an entry.
  for (RtfColor c : colors) f.header += rtfColorEntry(inColor ? c : rtfColor(0, 0, 0));
  f.header += "}\r\n";
  f.itemLabel = fragment("\\plain\\f0\\fs", le, "\\cf2\\b ");
  f.itemHebrew = fragment("\\plain\\f1\\fs", he, "\\cf2 ");
  f.itemHebrewScript = fragment("\\plain\\f2\\fs", he, "\\cf2 ");
  f.itemLatin = fragment("\\plain\\f0\\fs", le, "\\cf2 ");
  f.commentHebrew = fragment("\\plain\\f1\\fs", he, "\\cf1 ");
  f.commentHebrewScript = fragment("\\plain\\f2\\fs", he, "\\cf1 ");
  f.commentLatin = fragment("\\plain\\f0\\fs", le, "\\cf0 ");
  f.trailer = fragment("\r\n\\par \r\n\\par \\pard\\plain\\f0\\fs", le, "\\b \r\n\\par }");
  return f;
}

// Returns how many input bytes were consumed; i must be below text.size().
size_t escapeRtfByte(std::string_view text, size_t i, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  const uint8_t b = uint8_t(text[i]);
  if (b == '\\') {
    out += "\\\\";
  } else if (b >= 0x80) {
    // Bytes from 0x80 up become a lower-case hex escape: 0xE9 gives \'e9.
    out += "\\'";
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
  } else if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
    out += "\r\n\\par ";
    return 2;
  } else if (b == '{' || b == '}') {
    out += '\\';
    out += char(b);
  } else {
    out += char(b);
  }
  return 1;
}

bool RtfOutput::append(std::string_view s) {
  // After terminate, a non-empty piece is dropped and reported as false.
  if (terminated_) return s.empty();
  const size_t room = kMaxDocument - bytes_.size();
  if (s.size() <= room) {
    bytes_.append(s);
    return true;
  }
  // What does not fit is cut at the limit, and false tells the caller that bytes were lost.
  bytes_.append(s.substr(0, room));
  return false;
}

size_t RtfOutput::appendEscaped(std::string_view text, size_t i) {
  // No escape is longer than 7 bytes ("\r\n\par "): with that much room write in place.
  if (!terminated_ && kMaxDocument - bytes_.size() >= 8) return escapeRtfByte(text, i, bytes_);
  std::string piece;
  // The consumed count is returned even when the piece was cut or dropped, so a caller's loop
  // still advances.
  size_t used = escapeRtfByte(text, i, piece);
  append(piece);
  return used;
}

void RtfOutput::terminate() {
  if (terminated_) return;
  // A second call adds nothing.
  bytes_.append(2, '\0');
  terminated_ = true;
}

// The window covers the bytes present now; later appends are seen only through captureRtfPiece.
RtfStream beginRtfStreamIn(const RtfOutput& out) { return RtfStream{0, out.size()}; }

size_t streamRtfIn(const RtfOutput& out, RtfStream& stream, char* dest, size_t requested) {
  // With 10 bytes and requests of 4, the calls return 4, 4, 2 and then 0.
  const size_t length = std::min(stream.length, out.size());
  if (stream.position >= length) return 0;
  const size_t n = std::min(requested, length - stream.position);
  std::copy_n(out.bytes().data() + stream.position, n, dest);
  stream.position += n;
  return n;
}

void captureRtfPiece(RtfOutput& out, RtfStream& stream, std::string_view piece) {
  const size_t before = out.size();
  out.append(piece);
  const size_t added = out.size() - before;
  // Position and length grow by the bytes actually kept, so the piece counts as already read and
  // streamRtfIn goes on after it.
  stream.position += added;
  stream.length += added;
}

}  // namespace selin
