// The RTF view: runs of the program's frames reach the QTextDocument with their fonts, sizes,
// colours and alignment; the record editor's capture and the clipboard get the stored bytes
// and Unicode back.
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

#include "gui/hebrew_clipboard.h"
#include "gui/hebrew_fonts.h"
#include "gui/rtf_view.h"
#include "rtf/frame.h"
#include "text/unicode.h"

using namespace selin;
using namespace selin::gui;

namespace {

// Each escapeRtfByte call appends the RTF form of the bytes at i to out and returns how many bytes
// it consumed, so the loop walks the whole text.
std::string escaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) i += escapeRtfByte(text, i, out);
  return out;
}

// Sizes are in half points, as the checks below show: latinSize 22 becomes an 11.0 point font and
// hebrewSize 45 becomes 22.5 points.
RtfFrame frame() {
  RtfFrameInputs in;
  in.charset = 238;
  in.latinFace = "DejaVu Sans";
  in.latinSize = 22;
  in.hebrewSize = 45;
  return buildRtfFrames(in, kDefaultLexiconColors);
}

// Label, Latin item with a Hebrew run, a comment with Czech and a Hebrew run.
std::string record(const RtfFrame& f) {
  // The leading \qr right-aligns only the item paragraph, because \pard after \par resets the
  // alignment for the comment. The escaped "\r\n" inside the comment starts a new block, so the
  // comment spans two blocks.
  return f.header + "\\qr " + f.itemLabel + "Kmen:" + f.itemLatin + " " + f.itemHebrew + "@AB" +
         f.itemLatin + "\r\n\\par \\pard " + f.commentLatin +
         escaped("\xe8\x61s {x}\r\nmlad\xe9 ") + f.commentHebrewScript + escaped("\x5A\xA6\x79") +
         f.commentLatin + "." + f.trailer;
}

struct Fragment {
  QString text;
  QTextCharFormat format;
};

// Copies every fragment of the block in document order, each with its text and character format.
std::vector<Fragment> fragments(const QTextBlock& block) {
  std::vector<Fragment> out;
  for (auto it = block.begin(); !it.atEnd(); ++it)
    out.push_back({it.fragment().text(), it.fragment().charFormat()});
  return out;
}

// Returns the first listed family, or an empty QString when the format names none.
QString family(const QTextCharFormat& f) { return f.fontFamilies().toStringList().value(0); }

}  // namespace

class RtfViewTest : public QObject {
  Q_OBJECT

 private slots:
  // The Hebrew font families must be registered before the family comparisons below can match.
  void initTestCase() { QVERIFY(loadHebrewFonts()); }

  void runsKeepTheirFormats() {
    QTextDocument doc;
    fillDocumentFromRtf(doc, record(frame()));
    QTextBlock item = doc.firstBlock();
    QVERIFY(item.blockFormat().alignment().testFlag(Qt::AlignRight));
    std::vector<Fragment> runs = fragments(item);
    // The three runs are the "Kmen:" label, the single Latin space and the Hebrew "@AB".
    QCOMPARE(int(runs.size()), 3);
    QCOMPARE(runs[0].text, QString("Kmen:"));
    QCOMPARE(runs[0].format.fontWeight(), int(QFont::Bold));
    QCOMPARE(runs[0].format.fontPointSize(), 11.0);
    QCOMPARE(runs[0].format.foreground().color(), QColor(255, 0, 0));
    QCOMPARE(family(runs[0].format), QString("DejaVu Sans"));
    QCOMPARE(runs[2].text, QString("@AB"));
    QCOMPARE(family(runs[2].format), QString("HebrewUniversal"));
    QCOMPARE(runs[2].format.fontPointSize(), 22.5);

    QTextBlock comment = item.next();
    QVERIFY(comment.blockFormat().alignment().testFlag(Qt::AlignLeft));
    QVERIFY(!comment.blockFormat().alignment().testFlag(Qt::AlignRight));
    // In charset 238 the escaped byte E8 reads as "č", and the braces come through as literal
    // text. The block ends at "{x}" because of the escaped line break.
    QCOMPARE(comment.text(), QString::fromUtf8("čas {x}"));
    QCOMPARE(fragments(comment)[0].format.foreground().color(), QColor(0, 0, 0));
    std::vector<Fragment> second = fragments(comment.next());
    QCOMPARE(second[0].text, QString::fromUtf8("mladé "));
    // The script Hebrew run keeps its glyph bytes as Latin-1 code points rather than turning them
    // into Unicode letters.
    QCOMPARE(family(second[1].format), QString("HebrewUniversalS"));
    QCOMPARE(second[1].text, QString::fromLatin1("\x5A\xA6\x79"));
    QCOMPARE(second[1].format.foreground().color(), QColor(0, 0, 255));
  }

  void captureGivesStoredBytes() {
    QTextDocument doc;
    fillDocumentFromRtf(doc, record(frame()));
    // The capture writes the document back as bytes in charset 238, with each block end becoming
    // "\r\n".
    std::string text = captureText(doc, 238);
    QCOMPARE(QByteArray::fromStdString(text),
             QByteArray("Kmen: @AB\r\n\xe8\x61s {x}\r\nmlad\xe9 \x5A\xA6\x79.\r\n\r\n"));
    // Text typed in the editor keeps the format at the caret: Hebrew stays glyph bytes.
    QTextCursor c(&doc);
    // Offset 8 is "Kmen:" (5) plus the space (1) plus "@" and "A", so the caret falls between "A"
    // and "B".
    c.setPosition(doc.firstBlock().position() + 8);  // inside "@AB"
    c.insertText(QString::fromLatin1("\xA1"));
    // rfind with start position 0 is a prefix test.
    QVERIFY(captureText(doc, 238).rfind("Kmen: @A\xA1"
                                        "B\r\n",
                                        0) == 0);
    // With a limit of 4, the capture stops after the first four bytes.
    QCOMPARE(captureText(doc, 238, 4), std::string("Kmen"));
  }

  void copyGivesUnicode() {
    RtfView view;
    view.setRtf(record(frame()));
    QTextCursor c(view.document());
    c.setPosition(view.document()->firstBlock().position());
    // The selection runs from the start of the item block to three characters into the comment
    // block, which covers "čas".
    c.setPosition(view.document()->firstBlock().next().position() + 3, QTextCursor::KeepAnchor);
    view.setTextCursor(c);
    view.copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    // "@AB" is alef bet gimel in visual order: gimel is the first letter.
    QCOMPARE(data->text(), QString::fromUtf8("Kmen: \u05D2\u05D1\u05D0\nčas"));
    // The glyph MIME data keeps the stored bytes and "\r\n" line ends, while the plain text above
    // uses "\n".
    QCOMPARE(data->data(kGlyphMimeType), QByteArray("Kmen: @AB\r\n\xe8\x61s"));
  }

  void doubleClickSelectsTheWholeHebrewWord() {
    const RtfFrame f = frame();
    const std::string word = unicodeToVisualGlyphs("בְּרֵאשִׁית").glyphs;
    const std::string other = unicodeToVisualGlyphs("שָׁלוֹם").glyphs;
    RtfView view;
    view.resize(600, 200);
    view.setRtf(f.header + f.commentLatin + "slovo " + f.commentHebrew +
                escaped(other + " " + word) + f.commentLatin + "." + f.trailer);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The position counts one document character per glyph byte: "slovo ", then the other word,
    // then the space.
    const int wordStart = int(std::string_view("slovo ").size() + other.size() + 1);
    // Over a vowel inside the word, where the font's Latin-1 punctuation classes would cut it.
    QTextCursor at(view.document());
    at.setPosition(wordStart + 3);
    // Moving 2 pixels right of the caret puts the click on the glyph that follows it, not on the
    // boundary.
    const QPoint point = view.cursorRect(at).center() + QPoint(2, 0);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(view.selectedBytes(), word);
    // The Latin word beside it ends before the punctuation.
    at.setPosition(2);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.cursorRect(at).center());
    QCOMPARE(view.textCursor().selectedText(), QStringLiteral("slovo"));
  }

  void hostileRtfShowsWhatItCan() {
    QTextDocument doc;
    // The input has a zero font size, a colour index with no colour table behind it, a raw FF byte
    // and no closing brace.
    fillDocumentFromRtf(doc,
                        "{\\rtf1{\\fonttbl{\\f0 HebrewUniversal;}}\\f0\\fs0\\cf99 @\\'ff\\par");
    QCOMPARE(doc.blockCount(), 1);
    QCOMPARE(doc.firstBlock().text(), QString::fromLatin1("@\xff"));
  }
};

QTEST_MAIN(RtfViewTest)
#include "rtf_view_test.moc"
