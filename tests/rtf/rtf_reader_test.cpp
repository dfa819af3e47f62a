#include "rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include "rtf/frame.h"

namespace selin {
namespace {

RtfFrameInputs frameInputs() {
  RtfFrameInputs in;
  in.charset = 238;
  in.latinFace = "Times New Roman";
  in.latinSize = 20;
  in.hebrewSize = 32;
  return in;
}

std::string escaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) i += escapeRtfByte(text, i, out);
  return out;
}

// A lexicon record as the renderer writes it: a bold label, a Latin item with a Hebrew run,
// and a comment with Czech text, a Hebrew run and a second paragraph.
std::string lexiconDocument(const RtfFrame& f) {
  return f.header + f.itemLabel + "Kmen:" + f.itemLatin + " x " + f.itemHebrew + "@AB" +
         f.itemLatin + "\r\n\\par " + f.commentLatin + escaped("\xe8\x61s \\ {a}\r\nkonec") +
         f.commentHebrew + escaped("\xa1X") + f.commentLatin + "." + f.trailer;
}

TEST(RtfReader, LexiconFrameComesOutAsWritten) {
  RtfFrame f = buildRtfFrames(frameInputs(), kDefaultLexiconColors);
  ParsedRtf doc = parseRtf(lexiconDocument(f));

  ASSERT_EQ(doc.fonts.size(), 6u);
  EXPECT_EQ(doc.font(1)->name, "MT Symbol");
  EXPECT_EQ(doc.font(1)->charset, 2);
  EXPECT_EQ(doc.font(3)->name, "Times New Roman");
  EXPECT_EQ(doc.font(3)->charset, 238);
  EXPECT_EQ(doc.font(4)->name, "HebrewUniversal");
  EXPECT_EQ(doc.font(5)->name, "HebrewUniversalS");
  EXPECT_EQ(doc.font(4)->charset, 0);
  ASSERT_EQ(doc.colors.size(), 3u);
  EXPECT_EQ(doc.colors[0], (RtfRgb{0, 0, 0, false}));
  EXPECT_EQ(doc.colors[1], (RtfRgb{0, 0, 255, false}));
  EXPECT_EQ(doc.colors[2], (RtfRgb{255, 0, 0, false}));

  // The item paragraph, two comment paragraphs (the trailer's first mark ends the second),
  // then the trailer's two empty paragraphs.
  ASSERT_EQ(doc.paragraphs.size(), 5u);
  const auto& item = doc.paragraphs[0].runs;
  ASSERT_EQ(item.size(), 3u);
  EXPECT_EQ(item[0].bytes, "Kmen:");
  EXPECT_TRUE(item[0].bold);
  EXPECT_EQ(item[0].size, 20);
  EXPECT_EQ(item[0].color, 2);
  EXPECT_EQ(item[0].charset, 238);
  EXPECT_EQ(item[1].bytes, " x ");
  EXPECT_FALSE(item[1].bold);
  EXPECT_EQ(item[2].bytes, "@AB");
  EXPECT_EQ(item[2].font, 4);
  EXPECT_EQ(item[2].size, 32);
  EXPECT_EQ(item[2].color, 2);
  EXPECT_EQ(doc.paragraphs[1].text(), "\xe8\x61s \\ {a}");
  const auto& comment = doc.paragraphs[2].runs;
  ASSERT_EQ(comment.size(), 3u);
  EXPECT_EQ(comment[0].bytes, "konec");
  EXPECT_EQ(comment[0].color, 0);
  EXPECT_EQ(comment[1].bytes, "\xa1X");
  EXPECT_EQ(comment[1].font, 4);
  EXPECT_EQ(comment[1].color, 1);
  EXPECT_EQ(comment[2].bytes, ".");
  for (size_t i = 3; i < doc.paragraphs.size(); ++i) EXPECT_EQ(doc.paragraphs[i].text(), "");
}

TEST(RtfReader, BookAndExportFrames) {
  BookColors colors = {rtfColor(1, 2, 3), rtfColor(1, 2, 3), rtfColor(0, 0, 255),
                       rtfColor(255, 0, 0)};
  BookRtfFrame b = buildBookRtfFrames(frameInputs(), colors);
  ParsedRtf book = parseRtf(b.header + "\\qr " + b.latinIndex + "Gn 1,1 " + b.hebrewScript + "ZA" +
                            b.searchColor + "X" + b.trailer);
  ASSERT_EQ(book.colors.size(), 4u);
  EXPECT_EQ(book.colors[3], (RtfRgb{255, 0, 0, false}));
  ASSERT_FALSE(book.paragraphs.empty());
  const RtfParagraph& verse = book.paragraphs[0];
  EXPECT_EQ(verse.alignment, RtfAlignment::Right);
  ASSERT_EQ(verse.runs.size(), 3u);
  EXPECT_EQ(verse.runs[0].color, 2);
  EXPECT_EQ(verse.runs[1].font, 5);
  EXPECT_EQ(verse.runs[2].color, 3);
  EXPECT_EQ(verse.runs[2].font, 5);
  // \pard in the trailer resets the alignment of the paragraphs after it.
  EXPECT_EQ(book.paragraphs.back().alignment, RtfAlignment::Left);

  RtfFrame e = buildExportRtfFrame(204, "Arial", 3, 70, false, kDefaultLexiconColors);
  ParsedRtf exported = parseRtf(e.header + e.itemLabel + "a" + e.itemHebrew + "b" + e.trailer);
  EXPECT_EQ(exported.font(0)->charset, 204);
  EXPECT_EQ(exported.font(1)->name, "HebrewUniversal");
  EXPECT_EQ(exported.font(2)->name, "HebrewUniversalS");
  ASSERT_EQ(exported.colors.size(), 3u);
  EXPECT_EQ(exported.colors[1], (RtfRgb{0, 0, 0, false}));
  const auto& runs = exported.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].size, 10);
  EXPECT_EQ(runs[0].charset, 204);
  EXPECT_EQ(runs[1].size, 100);
  EXPECT_EQ(runs[1].font, 1);
}

struct FragmentCase {
  const char* rtf;
  std::vector<std::string> paragraphs;
};

TEST(RtfReader, Fragments) {
  const FragmentCase cases[] = {
      {"", {}},
      {"plain", {"plain"}},
      {"{\\rtf1 a\\par b}", {"a", "b"}},
      {"a\\\r\nb", {"a", "b"}},                 // backslash + line break is \par
      {"a\r\nb\rc\nd", {"abcd"}},               // source line breaks are not text
      {"\\'e8\\'E9\\'zz\\'4", {"\xe8\xe9zz"}},  // a bad escape drops only itself
      {"\\\\ \\{ \\}", {"\\ { }"}},
      {"a\\tab b\\~c\\_d\\-e", {"a\tb c-de"}},
      {"{\\*\\unknown skipped}{\\info {\\title t}}x", {"x"}},
      {"{\\stylesheet{\\s0 Normal;}}y", {"y"}},
      {"\\unknownword12 z\\u269 ?", {"z?"}},  // unknown words vanish, \u shows its fallback
      {"a}}}b{{{c", {"abc"}},                 // unbalanced braces never fail
      {"\\b1 x\\b0 y", {"xy"}},
      {"x\\", {"x"}},
      {"{\\fonttbl{\\f0\\fcharset238 A;}}\\f9 q", {"q"}},  // a font missing from the table
  };
  for (const FragmentCase& c : cases) {
    ParsedRtf doc = parseRtf(c.rtf);
    std::vector<std::string> got;
    for (const RtfParagraph& p : doc.paragraphs) got.push_back(p.text());
    EXPECT_EQ(got, c.paragraphs) << c.rtf;
  }
}

TEST(RtfReader, FormattingFollowsGroupsAndPlain) {
  ParsedRtf doc = parseRtf(
      "{\\rtf1\\deff3{\\fonttbl{\\f3\\fcharset204 Lat;}}{\\colortbl;\\red9\\green8\\blue7;}"
      "\\qc{\\b\\cf1\\fs40 bold}plain\\plain\\fs0 def\\fs99999 big\\cf-4 neg}");
  ASSERT_EQ(doc.colors.size(), 2u);
  EXPECT_TRUE(doc.colors[0].automatic);
  EXPECT_EQ(doc.colors[1], (RtfRgb{9, 8, 7, false}));
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  EXPECT_EQ(doc.paragraphs[0].alignment, RtfAlignment::Center);
  const auto& r = doc.paragraphs[0].runs;
  ASSERT_EQ(r.size(), 4u);
  EXPECT_TRUE(r[0].bold);
  EXPECT_EQ(r[0].color, 1);
  EXPECT_EQ(r[0].size, 40);
  EXPECT_EQ(r[0].font, 3);  // \deff
  EXPECT_EQ(r[0].charset, 204);
  EXPECT_FALSE(r[1].bold);  // the group ended
  // \plain and \fs0 (no size) give the format "plain" already had: one run.
  EXPECT_EQ(r[1].bytes, "plaindef");
  EXPECT_EQ(r[1].size, kDefaultRtfSize);
  EXPECT_EQ(r[2].size, 3276);
  EXPECT_EQ(r[3].color, 0);
  EXPECT_EQ(doc.color(7), nullptr);
  EXPECT_EQ(doc.color(-1), nullptr);
}

TEST(RtfReader, HostileInputStaysBounded) {
  RtfFrame f = buildRtfFrames(frameInputs(), kDefaultLexiconColors);
  std::string good = lexiconDocument(f);
  // Every truncation of a real document parses, and text never outgrows the input.
  for (size_t n = 0; n <= good.size(); ++n) {
    ParsedRtf doc = parseRtf(std::string_view(good).substr(0, n));
    size_t total = 0;
    for (const RtfParagraph& p : doc.paragraphs) total += p.text().size();
    ASSERT_LE(total, n);
  }
  // Nesting far past the limit is read flat; the text survives.
  std::string deep = std::string(100000, '{') + "\\b deep" + std::string(100000, '}') + "x";
  ParsedRtf d = parseRtf(deep);
  ASSERT_EQ(d.paragraphs.size(), 1u);
  EXPECT_EQ(d.paragraphs[0].text(), "deepx");
  // Overlong words and numbers are consumed without overflow.
  ParsedRtf w = parseRtf("\\" + std::string(5000, 'a') + "1 \\fs" + std::string(400, '9') + " t");
  ASSERT_EQ(w.paragraphs.size(), 1u);
  EXPECT_EQ(w.paragraphs[0].text(), "t");
  EXPECT_EQ(w.paragraphs[0].runs[0].size, 3276);
  // Input past the limit is not read.
  ParsedRtf cut = parseRtf("abc\\par def", 5);
  ASSERT_EQ(cut.paragraphs.size(), 1u);
  EXPECT_EQ(cut.paragraphs[0].text(), "abc");
}

}  // namespace
}  // namespace selin
