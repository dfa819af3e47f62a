// Shows the program's RTF documents (lexicon records, book pages, search results, the record
// editor's text) in Qt text widgets, and reads an edited document back.
//
// The core's RTF reader splits a document into runs. Runs whose font is one of the program's
// Hebrew faces (by the font table's face name) are glyph bytes and are drawn in the built-in
// Hebrew font as Latin-1 characters; every other run is 8-bit text in its font's character set
// and is decoded through iconv. Sizes (\fs, half-points), colours, bold and paragraph alignment
// carry over. Copying from the view puts Unicode (Hebrew in reading order) on the clipboard.
#pragma once

#include <QTextEdit>
#include <string>
#include <string_view>

class QTextDocument;

namespace selin {
struct ParsedRtf;
}

namespace selin::gui {

// Replaces the content of `doc` with the parsed document.
void fillDocument(QTextDocument& doc, const ParsedRtf& rtf);
// Parses `rtf` and fills `doc`.
void fillDocumentFromRtf(QTextDocument& doc, std::string_view rtf);

// The plain text of a document as the record editor stores it: text in a Hebrew face as glyph
// bytes, other text in `latinCharset`, paragraphs separated by CR LF, at most `limit` bytes.
std::string captureText(const QTextDocument& doc, int latinCharset, size_t limit = 32767);

// The text of a document outside the Hebrew faces, as UTF-8: what captureText stores in the
// Latin character set.
std::string latinTextOf(const QTextDocument& doc);

// The selection of `cursor` for the clipboard: Unicode text with Hebrew fragments converted
// from visual to reading order, and the same text as stored bytes.
struct SelectionCopy {
  QString unicode;
  std::string bytes;
};
SelectionCopy selectionForClipboard(const QTextCursor& cursor, int latinCharset);

// A text view fed with RTF. Read-only unless made editable; every copy (keys, menu, drag) goes
// through selectionForClipboard, and a double click selects a word by selectWordAt.
class RtfView : public QTextEdit {
  Q_OBJECT

 public:
  explicit RtfView(QWidget* parent = nullptr);

  void setRtf(std::string_view rtf);
  // The character set used for Latin text when copying or capturing.
  void setLatinCharset(int charset) { charset_ = charset; }
  std::string capture(size_t limit = 32767) const {
    return captureText(*document(), charset_, limit);
  }

  void copySelection();

  // Selects the word at document position `pos` by the program's rule (same face, no
  // separators, blanks skipped outward); false when only blanks surround it.
  bool selectWordAt(int pos);
  // True when there is a selection and every selected character is drawn in a Hebrew face.
  bool selectionIsHebrew() const;
  // The selection as stored bytes (glyph bytes in visual order for Hebrew).
  std::string selectedBytes() const { return selectionForClipboard(textCursor(), charset_).bytes; }

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int charset_ = 238;
};

}  // namespace selin::gui
