/*
 * Converts between QString and the core's byte strings: table texts through UTF-8, glyph bytes
 * one-to-one through Latin-1, Latin charsets through UTF-8 and the core's codepage functions.
 */
#include "gui/qt_text.h"

#include "resources/strings.h"
#include "text/codepage.h"

namespace selin::gui {

QString uiText(int id) { return fromUtf8(stringText(id)); }

QString named(std::string_view name) { return fromUtf8(namedText(name)); }

std::string toGlyphs(const QString& text) {
  std::string out;
  out.reserve(size_t(text.size()));
  // Each UTF-16 unit gives one byte, so a surrogate pair becomes two '?'.
  for (QChar c : text) out += c.unicode() <= 0xFF ? char(c.unicode()) : '?';
  return out;
}

QString fromLatin(std::string_view bytes, int charset) {
  return fromUtf8(latinToUtf8(bytes, charset));
}

std::string toLatin(const QString& text, int charset) { return utf8ToLatin(toUtf8(text), charset); }

}  // namespace selin::gui
