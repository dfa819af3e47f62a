/*
 * Draws the toolbar pictures in code, each on a transparent 32 x 32 pixmap with antialiasing, and
 * wraps it in a QIcon. The three public functions share helpers: blank gives the empty pixmap,
 * setPen sets a pen with round caps and joins, and drawBook, drawCard and drawSmallDigitsBadge
 * draw shapes reused by several selector images. All coordinates are in the 32-pixel grid, so
 * every shape is laid out for kSize and the toolbar scales the icon down to its own size.
 */
#include "gui/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace selin::gui {
namespace {

constexpr int kSize = 32;  // drawn large, scaled down by the toolbar

QPixmap blank() {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  return pm;
}

// Round caps and joins keep the ends of thick strokes soft once the icon is scaled down.
void setPen(QPainter& p, const QColor& c, qreal width) {
  QPen pen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
}

// An open book: two pages, filled when `filled`.
void drawBook(QPainter& p, const QColor& c, bool filled) {
  setPen(p, c, 2.2);
  QPainterPath left, right;
  // Both pages start at the spine point (16, 9) and return to (16, 27), so the two closed paths
  // meet along the middle column x = 16 and mirror each other.
  left.moveTo(16, 9);
  left.cubicTo(12, 6, 7, 6, 3, 8);
  left.lineTo(3, 26);
  left.cubicTo(7, 24, 12, 24, 16, 27);
  left.closeSubpath();
  right.moveTo(16, 9);
  right.cubicTo(20, 6, 25, 6, 29, 8);
  right.lineTo(29, 26);
  right.cubicTo(25, 24, 20, 24, 16, 27);
  right.closeSubpath();
  // lighter(150) gives a colour 50% brighter than the outline, so the filled pages stay lighter
  // than their edges.
  p.setBrush(filled ? QBrush(c.lighter(150)) : Qt::NoBrush);
  p.drawPath(left);
  p.drawPath(right);
}

// A card with lines: a lexicon record.
void drawCard(QPainter& p, const QColor& c, bool filled) {
  setPen(p, c, 2.2);
  p.setBrush(filled ? QBrush(c.lighter(160)) : Qt::NoBrush);
  // The card spans x 5 to 27 and y 4 to 29, and the three text lines at y 11, 16 and 21 lie inside
  // it; the last one is shorter (ending at x 18) than the other two.
  p.drawRoundedRect(QRectF(5, 4, 22, 25), 2, 2);
  setPen(p, c, 2.0);
  p.drawLine(QPointF(9, 11), QPointF(23, 11));
  p.drawLine(QPointF(9, 16), QPointF(23, 16));
  p.drawLine(QPointF(9, 21), QPointF(18, 21));
}

// A filled dot of radius 5 centred at (26, 26), so it sits in the lower right corner over whatever
// was drawn before it.
void drawSmallDigitsBadge(QPainter& p, const QColor& c) {
  // No pen, so the dot has no outline and is exactly the brush colour.
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(26, 26), 5, 5);
}

}  // namespace

QIcon editToolbarIcon(int image) {
  QPixmap pm = blank();
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Any value other than 0 or 1, negative ones included, gives the add picture.
  switch (image) {
    case 0: {  // edit: a pencil over a line
      setPen(p, QColor(40, 40, 40), 2.0);
      p.setBrush(QColor(250, 200, 60));
      QPolygonF pencil;
      pencil << QPointF(8, 24) << QPointF(22, 6) << QPointF(27, 10) << QPointF(13, 28)
             << QPointF(7, 29);
      p.drawPolygon(pencil);
      // The pen is set again so the base line is drawn without the pencil's brush affecting it.
      setPen(p, QColor(40, 40, 40), 2.0);
      p.drawLine(QPointF(4, 30), QPointF(28, 30));
      break;
    }
    case 1: {  // delete: a red cross
      // The 4.5-pixel width makes the cross readable after scaling; each stroke runs corner to
      // corner across the square 8 to 24.
      setPen(p, QColor(200, 30, 30), 4.5);
      p.drawLine(QPointF(8, 8), QPointF(24, 24));
      p.drawLine(QPointF(24, 8), QPointF(8, 24));
      break;
    }
    default: {  // add: a green plus
      setPen(p, QColor(20, 140, 40), 4.5);
      // The plus is centred on (16, 16), the middle of the 32-pixel grid.
      p.drawLine(QPointF(16, 6), QPointF(16, 26));
      p.drawLine(QPointF(6, 16), QPointF(26, 16));
      break;
    }
  }
  return QIcon(pm);
}

QIcon selectorIcon(int image) {
  QPixmap pm = blank();
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor grey(150, 150, 150), blue(30, 70, 180), green(20, 130, 60), brown(140, 80, 20);
  // Images 2, 4 and 7 are images 1, 3 and 6 with the red dot added, which marks the active one;
  // any value outside 0 to 7 draws the arrows.
  switch (image) {
    case 0:  // closed slot: a grey dashed square
      // QPen is used directly here, not setPen, so this square keeps the default square caps and
      // joins.
      p.setPen(QPen(grey, 2, Qt::DashLine));
      p.drawRect(QRectF(6, 6, 20, 20));
      break;
    case 1: drawBook(p, blue, false); break;
    case 2:
      drawBook(p, blue, true);
      drawSmallDigitsBadge(p, QColor(220, 40, 40));
      break;
    case 3: drawCard(p, green, false); break;
    case 4:
      drawCard(p, green, true);
      drawSmallDigitsBadge(p, QColor(220, 40, 40));
      break;
    case 5:  // book open, window hidden
      drawBook(p, grey, false);
      break;
    case 6: drawBook(p, brown, true); break;
    case 7:
      drawBook(p, brown, true);
      drawSmallDigitsBadge(p, QColor(220, 40, 40));
      break;
    default: {  // opposite direction: two arrows
      setPen(p, QColor(40, 40, 40), 2.6);
      // The upper arrow points right at (26, 11) and the lower one points left at (6, 22); each
      // head is two strokes drawn back from its tip.
      p.drawLine(QPointF(5, 11), QPointF(26, 11));
      p.drawLine(QPointF(26, 11), QPointF(20, 6));
      p.drawLine(QPointF(26, 11), QPointF(20, 16));
      p.drawLine(QPointF(27, 22), QPointF(6, 22));
      p.drawLine(QPointF(6, 22), QPointF(12, 17));
      p.drawLine(QPointF(6, 22), QPointF(12, 27));
      break;
    }
  }
  return QIcon(pm);
}

QIcon bookSearchIcon() {
  QPixmap pm = blank();
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  setPen(p, QColor(40, 40, 40), 3.0);
  p.setBrush(QColor(200, 230, 255));
  // The lens is a circle of radius 8 around (13, 13); the handle starts at (19, 19), just outside
  // its rim, and runs to the corner.
  p.drawEllipse(QPointF(13, 13), 8, 8);
  setPen(p, QColor(40, 40, 40), 4.0);
  p.drawLine(QPointF(19, 19), QPointF(28, 28));
  return QIcon(pm);
}

}  // namespace selin::gui
