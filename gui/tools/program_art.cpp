/*
 * Draws the program icon and the splash picture in code, using three shared colours and the
 * program's Hebrew font. programIcon collects iconPixmap at four sizes; splashPicture paints a
 * fixed 322 x 215 scene with a sky gradient, an open book, the title, a subtitle, a line of Hebrew
 * and the version. Both load the Hebrew fonts before drawing with them.
 */
#include "gui/tools/program_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "gui/hebrew_fonts.h"
#include "gui/qt_text.h"
#include "tools/about.h"

namespace selin::gui {

namespace {

const QColor kInk(0x1d, 0x3a, 0x6b);
const QColor kParchment(0xf6, 0xef, 0xdc);
const QColor kGold(0xc8, 0x9b, 0x3c);

// "Selin" drawn as the letter shin of the Hebrew font on a book-coloured square.
QPixmap iconPixmap(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The margin is a sixteenth of the size; at 32 pixels, m is 2 and the page is the square from 2
  // to 30 with corners of radius 4.
  const qreal m = size / 16.0;
  QRectF page(m, m, size - 2 * m, size - 2 * m);
  // The outline is at least one pixel wide; at 32 pixels it is 32 / 24, about 1.33.
  p.setPen(QPen(kInk, std::max(1.0, size / 24.0)));
  p.setBrush(kParchment);
  p.drawRoundedRect(page, size / 8.0, size / 8.0);
  p.setPen(kInk);
  // The font is slightly larger than the pixmap; the text box is raised by a tenth of the size to
  // move the glyph upward.
  p.setFont(hebrewFont(false, int(size * 1.05)));
  p.drawText(page.adjusted(0, -size / 10.0, 0, 0), Qt::AlignCenter, fromGlyphs("\x5b"));
  return pm;
}

}  // namespace

QIcon programIcon() {
  loadHebrewFonts();
  QIcon icon;
  // Several sizes let QIcon choose the nearest one instead of scaling a single picture.
  for (int size : {16, 32, 48, 64}) icon.addPixmap(iconPixmap(size));
  return icon;
}

QPixmap splashPicture() {
  loadHebrewFonts();
  QPixmap pm(322, 215);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 215);
  sky.setColorAt(0, kInk);
  sky.setColorAt(1, QColor(0x3f, 0x6c, 0xa8));
  // The gradient runs top to bottom, from the ink colour to a lighter blue.
  p.fillRect(pm.rect(), sky);
  // An open book at the bottom.
  QPainterPath book;
  book.moveTo(40, 180);
  // Each page is a pair of curves meeting at x 161, half of the 322-pixel width, where the spine
  // line is drawn.
  book.quadTo(100, 160, 161, 182);
  book.quadTo(222, 160, 282, 180);
  book.lineTo(282, 205);
  book.quadTo(222, 186, 161, 207);
  book.quadTo(100, 186, 40, 205);
  book.closeSubpath();
  p.setPen(QPen(kGold, 2));
  p.setBrush(kParchment);
  p.drawPath(book);
  p.drawLine(161, 182, 161, 207);

  p.setPen(kParchment);
  QFont title(QStringLiteral("DejaVu Serif"));
  title.setPixelSize(54);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(0, 14, 322, 64), Qt::AlignCenter, QStringLiteral("SELIN"));
  QFont sub(QStringLiteral("DejaVu Sans"));
  sub.setPixelSize(15);
  p.setFont(sub);
  // Only the part after the first colon of the string is shown, trimmed; for "A: B" it is "B".
  p.drawText(QRect(0, 76, 322, 22), Qt::AlignCenter, uiText(2067).section(':', 1).trimmed());
  // "In the beginning" (the first word of Genesis) in the program's Hebrew font.
  p.setPen(kGold);
  p.setFont(hebrewFont(false, 44));
  p.drawText(QRect(0, 100, 322, 56), Qt::AlignCenter,
             fromGlyphs("\x5a\x49\xa6\x5b\x40\xa4\x58\xa5\x64"));
  p.setPen(kParchment);
  sub.setPixelSize(11);
  p.setFont(sub);
  const auto& v = kProgramVersion;
  // The box is 316 wide, so the right-aligned version ends 6 pixels before the right edge.
  p.drawText(QRect(0, 154, 316, 16), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("verze %1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]));
  return pm;
}

}  // namespace selin::gui
