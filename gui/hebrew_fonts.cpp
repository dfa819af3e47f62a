/*
 * Registers the two built-in Hebrew faces with Qt once and builds fonts from them. hebrewFont
 * loads the faces first, then measures the face at a probe size and scales it so that ascent plus
 * descent fills the requested cell height.
 */
#include "gui/hebrew_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace selin::gui {

bool loadHebrewFonts() {
  // The static lambda runs on the first call only; later calls reuse its result. Keeping `&& ok`
  // last means each file is still registered after an earlier one failed.
  static const bool loaded = [] {
    bool ok = true;
    for (const char* file : {":/fonts/HebrewUniversal.ttf", ":/fonts/HebrewUniversalS.ttf"})
      ok = QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0 && ok;
    return ok;
  }();
  return loaded && QFontDatabase::hasFamily(kHebrewFamily) &&
         QFontDatabase::hasFamily(kHebrewScriptFamily);
}

QString hebrewFamily(bool script) {
  return QString::fromLatin1(script ? kHebrewScriptFamily : kHebrewFamily);
}

bool isHebrewFamily(const QString& family) {
  return family.compare(QLatin1String(kHebrewFamily), Qt::CaseInsensitive) == 0 ||
         family.compare(QLatin1String(kHebrewScriptFamily), Qt::CaseInsensitive) == 0;
}

QFont hebrewFont(bool script, int cellHeight) {
  loadHebrewFonts();
  QFont font(hebrewFamily(script));
  font.setStyleStrategy(QFont::NoFontMerging);  // a byte without a glyph stays a gap
  // Pixel sizes are em sizes; scale so that the whole line is cellHeight pixels.
  constexpr int kProbe = 100;
  font.setPixelSize(kProbe);
  qreal line = QFontMetricsF(font).ascent() + QFontMetricsF(font).descent();
  // Example: if ascent plus descent measures 125 px at the 100 px probe, a 38 px cell gives
  // qRound(3800 / 125) = 30 px. A face that reports no height falls back to the cell height.
  int pixels = line > 0 ? qRound(cellHeight * kProbe / line) : cellHeight;
  font.setPixelSize(qMax(1, pixels));
  return font;
}

}  // namespace selin::gui
