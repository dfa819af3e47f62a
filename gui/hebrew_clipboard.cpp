/*
 * Puts Hebrew on the clipboard twice over: as Unicode plain text, and as the raw visual glyph
 * bytes under kGlyphMimeType. putOnClipboard fills the selection too where the platform has one.
 * glyphsFromMimeData reads glyphs back and prefers the raw bytes when present.
 */
#include "gui/hebrew_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "gui/qt_text.h"
#include "text/unicode.h"

namespace selin::gui {

std::unique_ptr<QMimeData> hebrewMimeData(std::string_view visualGlyphs) {
  return mixedMimeData(fromUtf8(visualGlyphsToUnicode(visualGlyphs)), visualGlyphs);
}

std::unique_ptr<QMimeData> mixedMimeData(const QString& unicodeText, std::string_view glyphText) {
  auto data = std::make_unique<QMimeData>();
  data->setText(unicodeText);
  data->setData(QString::fromLatin1(kGlyphMimeType),
                QByteArray(glyphText.data(), qsizetype(glyphText.size())));
  return data;
}

void putOnClipboard(std::unique_ptr<QMimeData> data) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection()) {
    auto copy = std::make_unique<QMimeData>();
    // QClipboard takes ownership of each QMimeData it is given, so the selection gets its own copy
    // of every format instead of sharing the object.
    for (const QString& format : data->formats()) copy->setData(format, data->data(format));
    clipboard->setMimeData(copy.release(), QClipboard::Selection);
  }
  clipboard->setMimeData(data.release(), QClipboard::Clipboard);
}

std::optional<std::string> glyphsFromMimeData(const QMimeData& data) {
  std::optional<std::string> glyphs = hebrewFieldPaste(toUtf8(data.text()));
  const QString glyphFormat = QString::fromLatin1(kGlyphMimeType);
  // The raw glyph bytes replace the converted text only when hebrewFieldPaste returned a value;
  // otherwise its empty result is returned even if glyph bytes are present.
  if (glyphs && data.hasFormat(glyphFormat)) return data.data(glyphFormat).toStdString();
  return glyphs;
}

void putOnSelectionClipboard(std::string_view visualGlyphs) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Only the selection is set; the regular clipboard is left alone, and nothing happens without
  // selection support.
  if (clipboard->supportsSelection())
    clipboard->setMimeData(hebrewMimeData(visualGlyphs).release(), QClipboard::Selection);
}

}  // namespace selin::gui
