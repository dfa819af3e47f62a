// Conversions between the core's byte strings and Qt's QString.
//
// Hebrew glyph bytes are shown as the Latin-1 characters of the same value in one of the
// program's Hebrew fonts, so glyph text converts to and from QString through Latin-1.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace selin::gui {

// String-table text `id` as a QString.
QString uiText(int id);
// A text of the string table without an id, by its stable name.
QString named(std::string_view name);
inline QString fromUtf8(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
inline std::string toUtf8(const QString& s) { return s.toUtf8().toStdString(); }

// Glyph bytes as the characters that draw them in a Hebrew font.
inline QString fromGlyphs(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}
// The glyph bytes of text shown in a Hebrew font; a character above U+00FF becomes "?".
std::string toGlyphs(const QString& text);

// 8-bit Latin text in a Windows character set, and back.
QString fromLatin(std::string_view bytes, int charset);
std::string toLatin(const QString& text, int charset);

}  // namespace selin::gui
