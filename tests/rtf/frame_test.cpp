/*
 * Checks the RTF text that frames lexicon entries, book verses and exports, byte for byte: the
 * header with its font and colour tables, the control words that switch font, size and colour for
 * each kind of run, and the trailer. It also checks how single text bytes are escaped. RtfOutput
 * is a bounded buffer: writes are cut at kMaxDocument, terminate adds two NUL bytes, and the
 * result can be streamed out in pieces or built up piece by piece through captureRtfPiece.
 */
#include "rtf/frame.h"

#include <gtest/gtest.h>

namespace selin {
namespace {

RtfFrameInputs inputs() {
  RtfFrameInputs in;
  in.charset = 238;
  in.latinFace = "Times New Roman";
  // In this frame, sizes go into \fs unchanged, so 14 and 24 are written as \fs14 and \fs24.
  in.latinSize = 14;
  in.hebrewSize = 24;
  return in;
}

TEST(RtfFrame, LexiconFrameByteForByte) {
  RtfFrame f = buildRtfFrames(inputs(), kDefaultLexiconColors);
  EXPECT_EQ(f.header,
            "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}"
            "{\\f1\\fnil\\fcharset2{\\*\\fname Symbol;}MT Symbol;}{\\f2\\fswiss\\fprq2 System;}"
            "{\\f3\\fnil\\fcharset238\\fprq2 Times New Roman;}{\\f4\\fnil HebrewUniversal;}"
            "{\\f5\\fnil HebrewUniversalS;}}\r\n"
            "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
            "\r\n\\deflang1033\\pard");
  // Colour indices refer to the table above: item runs use 2, Hebrew comment runs 1, and Latin
  // comment runs 0.
  EXPECT_EQ(f.itemLabel, "\\plain\\f3\\fs14\\cf2\\b ");
  EXPECT_EQ(f.itemHebrew, "\\plain\\f4\\fs24\\cf2 ");
  EXPECT_EQ(f.itemHebrewScript, "\\plain\\f5\\fs24\\cf2 ");
  EXPECT_EQ(f.itemLatin, "\\plain\\f3\\fs14\\cf2 ");
  EXPECT_EQ(f.commentHebrew, "\\plain\\f4\\fs24\\cf1 ");
  EXPECT_EQ(f.commentHebrewScript, "\\plain\\f5\\fs24\\cf1 ");
  EXPECT_EQ(f.commentLatin, "\\plain\\f3\\fs14\\cf0 ");
  EXPECT_EQ(f.trailer, "\r\n\\par \r\n\\par \\pard\\plain\\f2\\fs14\\b \r\n\\par }");
  // Comparing addresses shows that the selectors return the frame's own members: true picks the
  // script variant (f5), false the plain one (f4).
  EXPECT_EQ(&f.itemHebrewFor(true), &f.itemHebrewScript);
  EXPECT_EQ(&f.commentHebrewFor(false), &f.commentHebrew);
}

TEST(RtfFrame, BookFrameByteForByte) {
  RtfFrameInputs in = inputs();
  in.charset = 0;
  BookColors colors = {rtfColor(1, 2, 3), rtfColor(1, 2, 3), rtfColor(0, 0, 255),
                       rtfColor(255, 0, 0)};
  BookRtfFrame f = buildBookRtfFrames(in, colors);
  EXPECT_EQ(f.header,
            "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}"
            "{\\f1\\fnil\\fcharset2{\\*\\fname Symbol;}MT Symbol;}{\\f2\\fswiss\\fprq2 System;}"
            "{\\f3\\fnil\\fcharset0\\fprq2 Times New Roman;}{\\f4\\fnil HebrewUniversal;}"
            "{\\f5\\fnil HebrewUniversalS;}}\r\n"
            "{\\colortbl\\red1\\green2\\blue3;\\red1\\green2\\blue3;\\red0\\green0\\blue255;"
            "\\red255\\green0\\blue0;}\r\n\\deflang1033\\pard");
  EXPECT_EQ(f.hebrew, "\\plain\\f4\\fs24\\cf1 ");
  EXPECT_EQ(f.hebrewScript, "\\plain\\f5\\fs24\\cf1 ");
  EXPECT_EQ(f.latinText, "\\plain\\f3\\fs14\\cf0 ");
  EXPECT_EQ(f.latinIndex, "\\plain\\f3\\fs14\\cf2 ");
  // The search and text colours are bare \cf switches, with no \plain, so they change colour while
  // keeping the current font and size.
  EXPECT_EQ(f.searchColor, "\\cf3 ");
  EXPECT_EQ(f.textColor, "\\cf1 ");
  EXPECT_EQ(f.trailer, "\r\n\\par \r\n\\par \\pard\\plain\\f2\\fs14\\b \r\n\\par }");
}

TEST(RtfFrame, ExportFrameByteForByte) {
  // The export frame numbers its fonts differently: the Latin face is f0 and the two Hebrew faces
  // are f1 and f2, all \froman. Its trailer uses f0 at the Latin size.
  RtfFrame f = buildExportRtfFrame(238, "Arial CE", 3, 70, true, kDefaultLexiconColors);
  EXPECT_EQ(f.header,
            "{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fcharset238\\fprq2 "
            "Arial CE;}{\\f1\\froman\\fcharset0\\fprq2 HebrewUniversal;}"
            "{\\f2\\froman\\fcharset0\\fprq2 HebrewUniversalS;}}\r\n"
            "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
            "\r\n");
  // Sizes 3 and 70 are clamped to 5 and 50 and written in half-points.
  EXPECT_EQ(f.itemLabel, "\\plain\\f0\\fs10\\cf2\\b ");
  EXPECT_EQ(f.itemHebrew, "\\plain\\f1\\fs100\\cf2 ");
  EXPECT_EQ(f.itemHebrewScript, "\\plain\\f2\\fs100\\cf2 ");
  EXPECT_EQ(f.itemLatin, "\\plain\\f0\\fs10\\cf2 ");
  EXPECT_EQ(f.commentHebrew, "\\plain\\f1\\fs100\\cf1 ");
  EXPECT_EQ(f.commentHebrewScript, "\\plain\\f2\\fs100\\cf1 ");
  EXPECT_EQ(f.commentLatin, "\\plain\\f0\\fs10\\cf0 ");
  EXPECT_EQ(f.trailer, "\r\n\\par \r\n\\par \\pard\\plain\\f0\\fs10\\b \r\n\\par }");

  // With the flag false, all three colour table entries are black. In-range sizes are simply
  // doubled: 12 becomes \fs24 and 20 becomes \fs40.
  RtfFrame plain = buildExportRtfFrame(0, "Arial", 12, 20, false, kDefaultLexiconColors);
  EXPECT_NE(plain.header.find("{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue0;"
                              "\\red0\\green0\\blue0;}\r\n"),
            std::string::npos);
  EXPECT_EQ(plain.commentLatin, "\\plain\\f0\\fs24\\cf0 ");
  EXPECT_EQ(plain.commentHebrew, "\\plain\\f1\\fs40\\cf1 ");
}

TEST(RtfFrame, FaceNameIsWrittenUnchangedUpTo31Bytes) {
  RtfFrameInputs in = inputs();
  in.latinFace = "Arial Narrow Special G1";
  EXPECT_NE(
      buildRtfFrames(in, kDefaultLexiconColors).header.find("\\fprq2 Arial Narrow Special G1;}"),
      std::string::npos);
  in.latinFace = std::string(40, 'x');
  std::string h = buildRtfFrames(in, kDefaultLexiconColors).header;
  // A 40-byte face is cut to its first 31 bytes.
  EXPECT_NE(h.find("\\fprq2 " + std::string(31, 'x') + ";}"), std::string::npos);
  EXPECT_EQ(h.find(std::string(32, 'x')), std::string::npos);
}

TEST(RtfFrame, ColourComponentsComeFromTheLowThreeBytes) {
  // The value is read as 0x00BBGGRR: the low byte 0x01 is red, 0x80 is green (128) and 0xFF is
  // blue (255). The top byte is ignored.
  EXPECT_EQ(rtfColorEntry(0x00FF8001u), "\\red1\\green128\\blue255;");
  EXPECT_EQ(rtfColorEntry(0xFF000000u), "\\red0\\green0\\blue0;");
}

TEST(RtfFrame, ByteRules) {
  struct Case {
    std::string text;
    size_t at;
    std::string out;
    size_t used;
  } cases[] = {
      {"\xE9", 0, "\\'e9", 1},
      {"\x80", 0, "\\'80", 1},
      {"\xFF", 0, "\\'ff", 1},
      {"\\", 0, "\\\\", 1},
      {"a\r\nb", 1, "\r\n\\par ", 2},
      {"\n", 0, "\n", 1},
      {"\r", 0, "\r", 1},  // a lone CR at the end of the text
      {"\rx", 0, "\r", 1},
      {"{", 0, "\\{", 1},
      {"}", 0, "\\}", 1},
      {"A", 0, "A", 1},
      {std::string(1, '\0'), 0, std::string(1, '\0'), 1},
      {"\x01", 0, "\x01", 1},
  };
  for (const Case& c : cases) {
    std::string out;
    // The return value is the number of source bytes consumed. It is 2 only for a CR LF pair,
    // which becomes a paragraph mark. Bytes of 0x80 and above become \'hh with lowercase hex,
    // backslash and braces get a backslash, and other bytes, including NUL, lone CR and lone LF,
    // are copied as they are.
    EXPECT_EQ(escapeRtfByte(c.text, c.at, out), c.used) << c.text;
    EXPECT_EQ(out, c.out) << c.text;
    RtfOutput buf;
    EXPECT_EQ(buf.appendEscaped(c.text, c.at), c.used);
    EXPECT_EQ(buf.document(), c.out);
  }
}

TEST(RtfOutput, CutsAtCapacityAndEndsWithTwoNuls) {
  RtfOutput out;
  EXPECT_TRUE(out.append(std::string(RtfOutput::kMaxDocument - 3, 'a')));
  // Only "bcd" fits into the three remaining bytes. The rest is dropped, and false reports the
  // cut.
  EXPECT_FALSE(out.append("bcdef"));
  EXPECT_EQ(out.size(), RtfOutput::kMaxDocument);
  EXPECT_EQ(out.document().substr(out.size() - 4), "abcd");
  // An escape that does not fit whole is cut as well, never written past the buffer.
  EXPECT_EQ(out.appendEscaped("\xE9", 0), 1u);
  EXPECT_EQ(out.size(), RtfOutput::kMaxDocument);
  out.terminate();
  // terminate fills the bytes to kCapacity and ends them with two NULs. document() leaves those
  // NULs out.
  EXPECT_EQ(out.bytes().size(), RtfOutput::kCapacity);
  EXPECT_EQ(out.bytes().substr(RtfOutput::kCapacity - 2), std::string(2, '\0'));
  EXPECT_EQ(out.document().size(), RtfOutput::kMaxDocument);
  EXPECT_FALSE(out.append("x"));
  out.clear();
  EXPECT_EQ(out.size(), 0u);
  // clear empties the buffer and also resets the terminated state, so appending works again.
  EXPECT_FALSE(out.terminated());
}

TEST(RtfOutput, StreamsInPiecesAndCaptures) {
  RtfOutput out;
  out.append("{\\rtf1 hello}");
  out.terminate();
  RtfStream s = beginRtfStreamIn(out);
  EXPECT_EQ(s.length, 13u);
  std::string got;
  char piece[5];
  size_t n;
  while ((n = streamRtfIn(out, s, piece, sizeof piece)) > 0) got.append(piece, n);
  EXPECT_EQ(got, "{\\rtf1 hello}");
  EXPECT_EQ(streamRtfIn(out, s, piece, sizeof piece), 0u);

  RtfOutput captured;
  RtfStream c;
  captureRtfPiece(captured, c, "{\\rtf1 ");
  captureRtfPiece(captured, c, "abc}");
  EXPECT_EQ(captured.document(), "{\\rtf1 abc}");
  // Each captured piece advances both position and length, 7 + 4 = 11.
  EXPECT_EQ(c.position, 11u);
  EXPECT_EQ(c.length, 11u);
}

}  // namespace
}  // namespace selin
