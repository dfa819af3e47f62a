/*
 * Turns a parsed RTF document into a QTextDocument and reads it back. fillDocument writes one
 * block per RTF paragraph and one formatted insert per run; a run whose font name is a Hebrew
 * family has its bytes shown as Latin-1 characters in the built-in face, other runs are decoded by
 * their charset. Every reader walks the document through forEachFragment, which clips fragments to
 * a range and reports paragraph breaks, and tells Hebrew from Latin again by each fragment's font
 * family. RtfView ties these to copying, selection and double-click word selection, using charset_
 * for all Latin conversion.
 */
#include "gui/rtf_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <map>
#include <vector>

#include "text/word_at.h"
#include "gui/hebrew_clipboard.h"
#include "gui/hebrew_fonts.h"
#include "gui/qt_text.h"
#include "rtf/rtf_reader.h"
#include "text/unicode.h"

namespace selin::gui {
namespace {

Qt::Alignment alignmentOf(RtfAlignment a) {
  switch (a) {
    // AlignAbsolute keeps Left and Right on that side whatever the layout direction.
    case RtfAlignment::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case RtfAlignment::Center: return Qt::AlignHCenter;
    case RtfAlignment::Justify: return Qt::AlignJustify;
    case RtfAlignment::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignAbsolute;
}

// Only the first family counts; a format with none gives an empty string.
QString familyOf(const QTextCharFormat& f) {
  QStringList families = f.fontFamilies().toStringList();
  return families.isEmpty() ? QString() : families.first();
}

// `hebrew` is an output, set from the run's font name so the caller knows to decode the bytes as
// glyphs.
QTextCharFormat formatOf(const ParsedRtf& rtf, const RtfRun& run, bool& hebrew) {
  QTextCharFormat f;
  // A font index missing from the table gives null, so no family is set and the document's default
  // applies.
  const RtfFontInfo* font = rtf.font(run.font);
  QString face = font ? fromUtf8(font->name) : QString();
  hebrew = isHebrewFamily(face);
  if (hebrew) face = hebrewFamily(face.endsWith(QLatin1Char('S'), Qt::CaseInsensitive));
  if (!face.isEmpty()) f.setFontFamilies({face});
  // Without this Qt could draw characters the Hebrew font lacks in another font, showing Latin
  // letters instead of glyphs.
  if (hebrew) f.setFontStyleStrategy(QFont::NoFontMerging);
  // RTF sizes are half-points: size 24 gives 12 pt.
  f.setFontPointSize(run.size / 2.0);
  f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(run.italic);
  // A colour index outside the table, or an automatic colour, leaves the foreground unset so the
  // palette's text colour applies.
  if (const RtfRgb* c = rtf.color(run.color); c && !c->automatic)
    f.setForeground(QColor(c->red, c->green, c->blue));
  return f;
}

QString runText(const RtfRun& run, bool hebrew) {
  QString text = hebrew ? fromGlyphs(run.bytes) : fromLatin(run.bytes, run.charset);
  // A newline within a run is a line break inside the paragraph, so it becomes U+2028 instead of
  // starting a new block.
  text.replace(QChar('\n'), QChar(QChar::LineSeparator));
  return text;
}

}  // namespace

void fillDocument(QTextDocument& doc, const ParsedRtf& rtf) {
  loadHebrewFonts();
  // clear() leaves one empty block; the first paragraph takes it over instead of inserting
  // another, so the document does not open with a blank line.
  doc.clear();
  QTextCursor cursor(&doc);
  bool first = true;
  for (const RtfParagraph& p : rtf.paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(alignmentOf(p.alignment));
    block.setLayoutDirection(Qt::LeftToRight);  // glyph text is already in visual order
    QTextCharFormat blockChars;
    // The first run's format also becomes the block's character format, so an empty line takes its
    // font and size; an empty paragraph gets a default format.
    if (!p.runs.empty()) {
      bool hebrew = false;
      blockChars = formatOf(rtf, p.runs.front(), hebrew);
    }
    if (first) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(blockChars);
    } else {
      cursor.insertBlock(block, blockChars);
    }
    first = false;
    for (const RtfRun& run : p.runs) {
      bool hebrew = false;
      QTextCharFormat f = formatOf(rtf, run, hebrew);
      cursor.insertText(runText(run, hebrew), f);
    }
  }
}

void fillDocumentFromRtf(QTextDocument& doc, std::string_view rtf) {
  fillDocument(doc, parseRtf(rtf));
}

namespace {

// Walks the fragments of [from, to) in document order.
template <typename Visit>
void forEachFragment(const QTextDocument& doc, int from, int to, Visit visit) {
  // A block starting exactly at `to` is still visited, but its fragments clip to nothing, so it
  // contributes only its break.
  for (QTextBlock block = doc.findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    // Each block after the first one in range is preceded by one break, standing for the paragraph
    // separator between them.
    if (block.position() > from) visit(QString(), QTextCharFormat(), true);  // paragraph break
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment frag = it.fragment();
      // Clipping example: a fragment at 10 of length 5 with range [12, 20) gives a = 12, b = 15
      // and text.mid(2, 3).
      int a = std::max(frag.position(), from);
      int b = std::min(frag.position() + frag.length(), to);
      if (a >= b) continue;
      visit(frag.text().mid(a - frag.position(), b - a), frag.charFormat(), false);
    }
  }
}

}  // namespace

std::string captureText(const QTextDocument& doc, int latinCharset, size_t limit) {
  std::string out;
  // characterCount() includes the final paragraph separator, so it is left out.
  int end = doc.characterCount() - 1;  // without the document's closing paragraph mark
  forEachFragment(doc, 0, end, [&](const QString& text, const QTextCharFormat& f, bool brk) {
    if (brk) {
      out += "\r\n";
      return;
    }
    QString t = text;
    // Line breaks within a paragraph become CR LF as well, so the stored text does not tell them
    // from paragraph breaks.
    t.replace(QChar(QChar::LineSeparator), QLatin1String("\r\n"));
    out += isHebrewFamily(familyOf(f)) ? toGlyphs(t) : toLatin(t, latinCharset);
  });
  // The limit counts bytes of the converted text, after all fragments are joined.
  if (out.size() > limit) out.resize(limit);
  return out;
}

std::string latinTextOf(const QTextDocument& doc) {
  QString latin;
  forEachFragment(doc, 0, doc.characterCount() - 1,
                  [&](const QString& text, const QTextCharFormat& f, bool brk) {
                    // Paragraph breaks add nothing here; only line breaks within a paragraph
                    // become '\n'.
                    if (brk || isHebrewFamily(familyOf(f))) return;
                    latin += text;
                    latin.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
                  });
  return toUtf8(latin);
}

SelectionCopy selectionForClipboard(const QTextCursor& cursor, int latinCharset) {
  SelectionCopy copy;
  const QTextDocument* doc = cursor.document();
  // No document or no selection gives an empty copy, which copySelection takes as nothing to copy.
  if (!doc || !cursor.hasSelection()) return copy;
  forEachFragment(*doc, cursor.selectionStart(), cursor.selectionEnd(),
                  [&](const QString& text, const QTextCharFormat& f, bool brk) {
                    if (brk) {
                      copy.unicode += QLatin1Char('\n');
                      copy.bytes += "\r\n";
                      return;
                    }
                    QString t = text;
                    t.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
                    if (isHebrewFamily(familyOf(f))) {
                      std::string glyphs = toGlyphs(t);
                      copy.unicode += fromUtf8(visualGlyphsToUnicode(glyphs));
                      copy.bytes += glyphs;
                    } else {
                      copy.unicode += t;
                      copy.bytes += toLatin(t, latinCharset);
                    }
                  });
  return copy;
}

// Layout direction stays left-to-right, like fillDocument's blocks, because glyph text is stored
// in visual order.
RtfView::RtfView(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setLayoutDirection(Qt::LeftToRight);
  // Rich text pasted or dropped into an editable view arrives as plain text.
  setAcceptRichText(false);
  // The page stays white under any desktop palette: the settings' text colours (black text,
  // blue Hebrew, red headers) are chosen for a white page and are the ones printing and RTF
  // export use, so they are kept and the page is not darkened.
  QPalette page = palette();
  page.setColor(QPalette::Base, Qt::white);
  page.setColor(QPalette::Text, Qt::black);
  setPalette(page);
}

void RtfView::setRtf(std::string_view rtf) {
  fillDocumentFromRtf(*document(), rtf);
  // Filling leaves the caret after the text; a view shown for the first time scrolls to its
  // caret, so it goes to the start.
  moveCursor(QTextCursor::Start);
}

void RtfView::copySelection() {
  SelectionCopy c = selectionForClipboard(textCursor(), charset_);
  // With nothing selected the clipboard is left as it was.
  if (!c.unicode.isEmpty()) putOnClipboard(mixedMimeData(c.unicode, c.bytes));
}

bool RtfView::selectWordAt(int pos) {
  const QTextDocument* doc = document();
  // One code unit and one face id per document position; positions no fragment covers, like block
  // separators, keep '\n' and face -1.
  std::vector<uint32_t> chars(size_t(std::max(doc->characterCount(), 0)), '\n');
  std::vector<int> faces(chars.size(), -1);
  std::map<QString, int> faceIds;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      // Face ids number families by first appearance (first 0, next new one 1); emplace leaves an
      // existing entry, so a family keeps its id.
      const int face =
          faceIds.emplace(familyOf(fragment.charFormat()), int(faceIds.size())).first->second;
      const QString text = fragment.text();
      for (int i = 0; i < text.size(); ++i) {
        const size_t at = size_t(fragment.position() + i);
        // Guards against a fragment reaching past characterCount().
        if (at >= chars.size()) break;
        const char16_t c = text[i].unicode();
        // Line and paragraph separators end a word like a newline.
        chars[at] = (c == 0x2028 || c == 0x2029) ? '\n' : c;
        faces[at] = face;
      }
    }
  }
  // A negative position is treated as 0.
  const TextSpan span = findWordAt(chars, faces, size_t(std::max(pos, 0)));
  if (!span.found) return false;
  QTextCursor cursor(document());
  cursor.setPosition(int(span.start));
  cursor.setPosition(int(span.start + span.length), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  return true;
}

bool RtfView::selectionIsHebrew() const {
  const QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return false;
  const int start = cursor.selectionStart(), end = cursor.selectionEnd();
  for (QTextBlock block = document()->findBlock(start); block.isValid(); block = block.next()) {
    if (block.position() >= end) break;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      // Fragments that only touch the selection's edges are skipped; one selected fragment outside
      // a Hebrew face makes the answer false.
      if (f.position() + f.length() <= start || f.position() >= end) continue;
      if (!isHebrewFamily(familyOf(f.charFormat()))) return false;
    }
  }
  return true;
}

void RtfView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QTextEdit::mouseDoubleClickEvent(event);
    return;
  }
  // The base handler is not called for left double clicks, so Qt's own word selection never runs;
  // finding only blanks selects nothing and leaves the clipboard alone.
  if (!selectWordAt(cursorForPosition(event->position().toPoint()).position())) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Where the system has a primary selection, the new word is offered there too, in the same mixed
  // format as a copy.
  if (clipboard->supportsSelection())
    clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

QMimeData* RtfView::createMimeDataFromSelection() const {
  SelectionCopy c = selectionForClipboard(textCursor(), charset_);
  // The caller takes ownership of the returned object; release() hands it over from
  // mixedMimeData's holder.
  return mixedMimeData(c.unicode, c.bytes).release();
}

}  // namespace selin::gui
