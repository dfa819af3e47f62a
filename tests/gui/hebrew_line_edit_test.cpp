// Typing into the Hebrew edit field with real key events and checking the stored bytes.
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "gui/hebrew_clipboard.h"
#include "gui/hebrew_fonts.h"
#include "gui/hebrew_input.h"
#include "gui/hebrew_line_edit.h"
#include "gui/qt_text.h"
#include "text/unicode.h"

using selin::gui::HebrewLineEdit;

namespace {

// Sends keys written as space-separated tokens: "a" a plain key, "+a" with Shift, "^a" with
// Ctrl, "A" an upper-case letter without Shift (Caps Lock), "<bs>", "<del>", "<right>",
// "+<bs>" and "u05D1" a character from a Hebrew keyboard layout.
void typeKeys(QWidget* w, const QString& keys) {
  for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    Qt::KeyboardModifiers mods;
    QString t = token;
    if (t.size() > 1 && (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('^'))) {
      mods = t[0] == QLatin1Char('+') ? Qt::ShiftModifier : Qt::ControlModifier;
      t = t.mid(1);
    }
    if (t == QLatin1String("<bs>")) {
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Backspace, QString(QChar(8)), mods);
    } else if (t == QLatin1String("<del>")) {
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Delete, QString(QChar(0x7F)), mods);
    } else if (t == QLatin1String("<right>")) {
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Right, QString(), mods);
    } else if (t.size() == 5 && t[0] == QLatin1Char('u')) {
      QChar c(char16_t(t.mid(1).toUInt(nullptr, 16)));
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), mods);
    } else {
      QChar c = t[0];
      Qt::Key key = Qt::Key(c.toUpper().unicode());
      QString text = QString(c);
      if (mods & Qt::ShiftModifier) text = text.toUpper();
      if (mods & Qt::ControlModifier) text = QString(QChar(c.toLower().unicode() - 'a' + 1));
      QTest::sendKeyEvent(QTest::Click, w, key, text, mods);
    }
  }
}

QByteArray stored(const HebrewLineEdit& e) {
  std::string b = e.bytes();
  return QByteArray(b.data(), qsizetype(b.size()));
}

}  // namespace

class HebrewLineEditTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(selin::gui::loadHebrewFonts()); }

  void typing_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("caret");
    QTest::newRow("right to left") << "a b v" << QByteArray("\x45\x41\x40") << 0;
    QTest::newRow("shuruk two ways") << "+v j" << QByteArray("\x68\x68") << 0;
    QTest::newRow("first word of Genesis")
        << "b ^w r ^r a +w ^y t" << QByteArray("\x5A\xA6\x79\x40\xA4\x58\xA2\x41") << 0;
    QTest::newRow("kaf variants") << "^j ^k ^l" << QByteArray("\x60\x5F\x5E") << 0;
    QTest::newRow("automatic final mem") << "a m" << QByteArray("\x4D\x40") << 0;
    QTest::newRow("final form undone when the word grows")
        << "a m a" << QByteArray("\x40\x4E\x40") << 0;
    QTest::newRow("caps lock inserts nothing") << "A B" << QByteArray() << 0;
    QTest::newRow("unmapped ctrl inserts nothing") << "a ^x ^a" << QByteArray("\x40") << 0;
    QTest::newRow("digits and punctuation") << "1 - ." << QByteArray(".-1") << 0;
    // Backspace removes the letter just typed with its vowels, Delete the next one in reading
    // order (left of the caret); the caret keeps its place.
    QTest::newRow("backspace the letter just typed") << "a b <bs>" << QByteArray("\x40") << 0;
    QTest::newRow("backspace takes the vowel along") << "a b ^q <bs>" << QByteArray("\x40") << 0;
    QTest::newRow("delete the next letter in reading order")
        << "a b g <right> <right> <del>" << QByteArray("\x42\x40") << 1;
    QTest::newRow("delete with nothing to the left") << "a b <del>" << QByteArray("\x41\x40") << 0;
    QTest::newRow("shift+backspace deletes nothing")
        << "a b <right> +<bs>" << QByteArray("\x41\x40") << 1;
    QTest::newRow("hebrew layout letters") << "u05D0 u05D1" << QByteArray("\x41\x40") << 0;
  }

  void typing() {
    QFETCH(QString, keys);
    QFETCH(QByteArray, bytes);
    QFETCH(int, caret);
    HebrewLineEdit e;
    e.setHebrew(false, 38);
    e.setAutoFinal(true);
    typeKeys(&e, keys);
    QCOMPARE(stored(e), bytes);
    QCOMPARE(e.cursorPosition(), caret);
  }

  void characterTableGlyphIsRaw() {
    HebrewLineEdit e;
    e.setHebrew(false, 38);
    e.setAutoFinal(false);  // the rule would turn the mem back into its ordinary form
    e.typeRawGlyph(0x4D);   // final mem, which no key types
    typeKeys(&e, "a");
    QCOMPARE(stored(e), QByteArray("\x40\x4D"));
    QVERIFY(!selin::gui::rawNextChar());
  }

  void latinModeStoresCodePage() {
    HebrewLineEdit e;
    e.setLatin(QFont(), 238);
    typeKeys(&e, "u010D a");  // č in code page 1250 is 0xE8
    QCOMPARE(stored(e), QByteArray("\xE8"
                                   "a"));
    QCOMPARE(e.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    e.setHebrew(true, 30);
    QCOMPARE(e.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(e.font().family(), QString("HebrewUniversalS"));
  }

  void inputMethodTextIsTyped() {
    HebrewLineEdit e;
    e.setHebrew(false, 38);
    QInputMethodEvent composed(QString("b"), {});  // shown while composing: ignored
    QApplication::sendEvent(&e, &composed);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("abג"));
    QApplication::sendEvent(&e, &commit);
    QCOMPARE(stored(e), QByteArray("\x42\x41\x40"));
  }

  void enterConfirms() {
    HebrewLineEdit e;
    e.setHebrew(false, 38);
    QSignalSpy spy(&e, &HebrewLineEdit::confirmed);
    typeKeys(&e, "a");
    QTest::keyClick(&e, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(stored(e), QByteArray("\x40"));
  }

  void copyGivesUnicodeInReadingOrder() {
    HebrewLineEdit e;
    e.setHebrew(false, 38);
    typeKeys(&e, "+w ^q l w");  // shalosh-like: shin+dagesh, qamats, lamed, shin
    e.selectAll();
    typeKeys(&e, "^c");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    // Reading order: shin with dagesh and shin dot, qamats, lamed, shin with shin dot.
    QCOMPARE(data->text(), QString::fromUtf8("\u05E9\u05BC\u05C1\u05B8\u05DC\u05E9\u05C1"));
    QCOMPARE(data->data(selin::gui::kGlyphMimeType), QByteArray("\x5B\x4C\xA1\x79"));
    QCOMPARE(stored(e), QByteArray("\x5B\x4C\xA1\x79"));  // copying changed nothing
  }

  void pasteTakesGlyphsOrUnicode() {
    HebrewLineEdit e;
    e.setHebrew(false, 38);
    auto unicode = std::make_unique<QMimeData>();
    unicode->setText(QString::fromUtf8("\u05D0\u05D1"));  // alef bet, reading order
    QGuiApplication::clipboard()->setMimeData(unicode.release());
    typeKeys(&e, "^v");
    QCOMPARE(stored(e), QByteArray("\x41\x40"));

    e.clear();
    QGuiApplication::clipboard()->setMimeData(selin::gui::hebrewMimeData("\x5A\xA6").release());
    typeKeys(&e, "^v");
    QCOMPARE(stored(e), QByteArray("\x5A\xA6"));
  }

  void pasteRefusesTextThatIsNotHebrew() {
    HebrewLineEdit e;
    e.setHebrew(false, 38);
    typeKeys(&e, "a");
    auto latin = std::make_unique<QMimeData>();
    latin->setText(QStringLiteral("shalom"));
    QGuiApplication::clipboard()->setMimeData(latin.release());
    typeKeys(&e, "^v");
    QCOMPARE(stored(e), QByteArray("\x40"));
    // Czech copied from a view of the program carries its 8-bit bytes in the glyph format.
    QGuiApplication::clipboard()->setMimeData(
        selin::gui::mixedMimeData(QString::fromUtf8("dům"), "d\xF9m").release());
    e.pasteClipboard();
    QCOMPARE(stored(e), QByteArray("\x40"));
  }

  void doubleClickSelectsTheWholeHebrewWord() {
    HebrewLineEdit e;
    e.setHebrew(false, 38);
    e.resize(500, 50);
    const std::string first = selin::unicodeToVisualGlyphs("בְּרֵאשִׁית").glyphs;
    const std::string second = selin::unicodeToVisualGlyphs("שָׁלוֹם").glyphs;
    e.setBytes(second + " " + first);  // visual order: the first word stands on the right
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // A point over the middle of the first word's letters (a vowel byte of it).
    const int target = int(second.size() + 1 + first.size() / 2);
    QPoint at;
    for (int x = 0; x < e.width() && at.isNull(); ++x)
      if (e.cursorPositionAt(QPoint(x, e.height() / 2)) == target)
        at = QPoint(x + 1, e.height() / 2);
    QVERIFY(!at.isNull());
    QTest::mouseDClick(&e, Qt::LeftButton, {}, at);
    QCOMPARE(selin::gui::toGlyphs(e.selectedText()), first);
    typeKeys(&e, "^c");
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QChar(0x05D1)) && copied.endsWith(QChar(0x05EA)));  // reading order
    QCOMPARE(selin::unicodeToVisualGlyphs(copied.toStdString()).glyphs, first);
  }

  void readOnlyHebrewFieldCopiesUnicodeAndTypesNothing() {
    HebrewLineEdit e;
    e.setHebrew(QFont(QStringLiteral("HebrewUniversal"), 20));
    e.setReadOnly(true);
    const std::string word = selin::unicodeToVisualGlyphs("מַחֲלָה").glyphs;
    e.setBytes(word);
    typeKeys(&e, "a <bs>");
    QCOMPARE(e.bytes(), word);
    e.selectAll();
    typeKeys(&e, "^c");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("מַחֲלָה"));
  }
};

QTEST_MAIN(HebrewLineEditTest)
#include "hebrew_line_edit_test.moc"
