// Copy and paste of Hebrew: what leaves the program is real Unicode Hebrew in reading order,
// so other programs can use it, with the glyph bytes as a second format that the program's own
// fields paste back unchanged.
#pragma once

#include <QMimeData>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace selin::gui {

// The clipboard format that carries glyph bytes as they are stored.
inline constexpr const char* kGlyphMimeType = "application/x-selin-glyphs";

// Clipboard data for Hebrew glyphs in visual order: text/plain is the Unicode text in reading
// order, kGlyphMimeType the bytes.
std::unique_ptr<QMimeData> hebrewMimeData(std::string_view visualGlyphs);
// The same for a selection mixing Latin text and Hebrew: the plain text is given, the glyph
// format holds `glyphText` (Hebrew as glyph bytes, Latin as 8-bit text).
std::unique_ptr<QMimeData> mixedMimeData(const QString& unicodeText, std::string_view glyphText);

// Puts the data on the system clipboard (and the selection clipboard where there is one).
void putOnClipboard(std::unique_ptr<QMimeData> data);

// Glyph bytes in visual order for pasting into a Hebrew field, when the text is Hebrew (with
// blanks, digits and punctuation): the glyph format when present, else the Unicode text
// converted. Nothing for any other text.
std::optional<std::string> glyphsFromMimeData(const QMimeData& data);

// Puts the selection of a Hebrew field (glyph bytes in visual order) on the selection clipboard
// where the platform has one, as the field's own copy does.
void putOnSelectionClipboard(std::string_view visualGlyphs);

}  // namespace selin::gui
