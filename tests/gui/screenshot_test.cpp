// Renders the three reference views offscreen into <build>/screenshots for people to look at:
// a pointed word typed into the Hebrew field, a lexicon record mixing Czech and coloured
// Hebrew, and a right-aligned book page. Each test also checks that the Hebrew font really
// drew the text (a missing font would show Latin letters instead).
#include <QFile>
#include <QFontInfo>
#include <QTextBlock>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "gui/hebrew_fonts.h"
#include "gui/hebrew_line_edit.h"
#include "gui/rtf_view.h"
#include "gui/screenshot.h"
#include "rtf/frame.h"
#include "text/codepage.h"
#include "text/hebrew.h"
#include "text/unicode.h"

using namespace selin;
using namespace selin::gui;

namespace {

QString shotPath(const char* name) {
  return QStringLiteral(SELIN_SCREENSHOT_DIR "/") + QLatin1String(name);
}

// Pixels clearly darker than the background or coloured.
int inkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (c.lightness() < 128 || c.saturation() > 128) ++n;
    }
  return n;
}

std::string escaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) i += escapeRtfByte(text, i, out);
  return out;
}

// Unicode Hebrew in reading order -> glyph bytes in visual order, as fields store it.
std::string visual(const char* utf8) { return unicodeToVisualGlyphs(utf8).glyphs; }

RtfFrameInputs frameInputs(int charset) {
  RtfFrameInputs in;
  in.charset = charset;
  in.latinFace = "DejaVu Serif";
  in.latinSize = 16 * 14 / 10;   // derived Latin height for a 16-pixel Latin font
  in.hebrewSize = 38 * 12 / 10;  // derived Hebrew height for the default 38
  return in;
}

}  // namespace

class ScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(loadHebrewFonts());
    QCOMPARE(QFontInfo(hebrewFont(false, 38)).family(), QString("HebrewUniversal"));
    QCOMPARE(QFontInfo(hebrewFont(true, 38)).family(), QString("HebrewUniversalS"));
  }

  void fontsCoverEveryGlyphCode() {
    for (bool script : {false, true}) {
      QFont font = hebrewFont(script, 38);
      QFontMetricsF m(font);
      QVERIFY(qAbs(m.ascent() + m.descent() - 38) <= 1.0);
      for (int code = 0x20; code <= 0xAB; ++code) {
        bool isCode = code <= 0x60 || (code >= 0x63 && code <= 0x7A) || code >= 0xA1;
        if (code > 0x7A && code < 0xA1) continue;
        QCOMPARE(m.inFontUcs4(uint(code)), isCode);
      }
      // Vowels take no room: a letter with its vowel is as wide as the letter.
      for (int vowel = 0xA1; vowel <= 0xAB; ++vowel)
        QCOMPARE(m.horizontalAdvance(QString::fromLatin1("\x49") + QChar(vowel)),
                 m.horizontalAdvance(QString::fromLatin1("\x49")));
      QVERIFY(m.horizontalAdvance(QChar(0x41)) > 0);
    }
  }

  void typedWordInEditField() {
    HebrewLineEdit edit;
    edit.setHebrew(false, 60);
    edit.resize(420, 76);
    edit.show();
    // b, Ctrl+w, r, Ctrl+r, a, Shift+w, Ctrl+y, t
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_B, {}},
                                                              {Qt::Key_W, Qt::ControlModifier},
                                                              {Qt::Key_R, {}},
                                                              {Qt::Key_R, Qt::ControlModifier},
                                                              {Qt::Key_A, {}},
                                                              {Qt::Key_W, Qt::ShiftModifier},
                                                              {Qt::Key_Y, Qt::ControlModifier},
                                                              {Qt::Key_T, {}}};
    for (auto [key, mods] : keys) {
      QString text = QString(QChar(char16_t(key - Qt::Key_A + 'a')));
      if (mods & Qt::ShiftModifier) text = text.toUpper();
      if (mods & Qt::ControlModifier) text = QString(QChar(char16_t(key - Qt::Key_A + 1)));
      QTest::sendKeyEvent(QTest::Click, &edit, key, text, mods);
    }
    QCOMPARE(edit.bytes(), std::string("\x5A\xA6\x79\x40\xA4\x58\xA2\x41"));
    edit.deselect();
    QVERIFY(saveScreenshot(edit, shotPath("hebrew_edit.png")));
    QVERIFY(inkPixels(QImage(shotPath("hebrew_edit.png"))) > 500);
  }

  void lexiconRecord() {
    RtfFrame f = buildRtfFrames(frameInputs(238), kDefaultLexiconColors);
    std::string czech =
        utf8ToLatin("Příliš žluťoučký kůň úpěl ďábelské ódy: ě š č ř ž ý á í é ů ú.", 238);
    std::string doc =
        f.header + f.itemLabel + "Heslo:" + f.itemLatin + " " + f.itemHebrew + visual("שָׁלוֹם") +
        f.itemLatin + "\r\n\\par " + f.itemLabel + "Kmen:" + f.itemLatin + " " + f.itemHebrew +
        visual("שׁלם") + f.itemLatin + "\r\n\\par " + f.commentLatin +
        escaped(utf8ToLatin("Význam: pokoj, mír, zdraví; srovnej ", 238)) + f.commentHebrew +
        visual("שָׁלֵם") + f.commentLatin + escaped(utf8ToLatin(" (celý) a ", 238)) +
        f.commentHebrewScript + visual("בְּרֵאשִׁית") + f.commentLatin + ".\r\n\\par " + escaped(czech) +
        f.trailer;
    RtfView view;
    view.resize(760, 300);
    view.setRtf(doc);
    view.show();
    QVERIFY(saveScreenshot(view, shotPath("lexicon_record.png")));
    QImage image(shotPath("lexicon_record.png"));
    QVERIFY(inkPixels(image) > 2000);
    // Red labels and blue Hebrew reached the screen.
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        QColor c = image.pixelColor(x, y);
        red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        blue += c.blue() > 180 && c.red() < 90 && c.green() < 90;
      }
    QVERIFY(red > 50);
    QVERIFY(blue > 50);
    QCOMPARE(view.document()->blockCount(), 6);
    QVERIFY(
        view.document()->toPlainText().contains(QString::fromUtf8("ďábelské ódy: ě š č ř ž ý")));
  }

  void rightAlignedBookPage() {
    std::ifstream tsv(SELIN_SHARED_DATA "/wlc/wlc_verses_plain.tsv");
    if (!tsv) QSKIP("the shared Hebrew Bible text is not here");
    BookColors colors = {rtfColor(0, 0, 0), rtfColor(0, 0, 0), rtfColor(0, 0, 255),
                         rtfColor(255, 0, 0)};
    RtfFrameInputs in = frameInputs(238);
    in.hebrewSize = 30;
    BookRtfFrame f = buildBookRtfFrames(in, colors);
    std::string doc = f.header + "\\qr ";
    std::string line;
    int verses = 0;
    while (verses < 5 && std::getline(tsv, line)) {
      if (line.rfind("Gen\t1\t", 0) != 0) continue;
      std::istringstream fields(line);
      std::string book, chapter, verse, text;
      std::getline(fields, book, '\t');
      std::getline(fields, chapter, '\t');
      std::getline(fields, verse, '\t');
      std::getline(fields, text);
      // Book text is kept in reading order and reversed for display.
      std::string glyphs = unicodeToGlyphs(text).glyphs;
      reverseText(glyphs);
      doc +=
          f.hebrew + escaped(glyphs) + f.latinIndex + " Gn " + chapter + "," + verse + "\r\n\\par ";
      ++verses;
    }
    QCOMPARE(verses, 5);
    doc += f.trailer;
    RtfView view;
    view.setLineWrapMode(QTextEdit::NoWrap);
    view.resize(1100, 260);
    view.setRtf(doc);
    view.show();
    QVERIFY(view.document()->firstBlock().blockFormat().alignment().testFlag(Qt::AlignRight));
    QVERIFY(saveScreenshot(view, shotPath("book_page.png")));
    QImage image(shotPath("book_page.png"));
    QVERIFY(inkPixels(image) > 3000);
    // Right-aligned: the right third of the first line holds more ink than the left third.
    int left = 0, right = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < image.width() / 3; ++x) {
        left += image.pixelColor(x, y).lightness() < 128;
        right += image.pixelColor(image.width() - 1 - x, y).lightness() < 128;
      }
    QVERIFY(right > left);
  }
};

QTEST_MAIN(ScreenshotTest)
#include "screenshot_test.moc"
