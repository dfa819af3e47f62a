/*
 * Turns laid-out print pages into pixels for the printer and for an on-screen preview.
 * printerGeometry and makePrintFonts give the layout the page in device pixels and fonts sized for
 * the printer's vertical dpi, and printMeasure gives widths in those same fonts. paintPrintPage
 * draws a page's text runs and rules with those fonts. renderPreviewPage paints a page into a
 * scaled white image, and PrintPreviewWindow shows that image fitted and centred, hiding itself
 * when deactivated.
 */
#include "gui/print/print_preview.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "gui/hebrew_fonts.h"
#include "gui/qt_text.h"
#include "resources/strings.h"

namespace selin::gui {

PrinterGeometry printerGeometry(const QPrinter& printer) {
  PrinterGeometry g;
  // Both rects are in device pixels, and the page rect's top-left is its offset on the sheet; for
  // example, a 600 dpi printer with a quarter-inch unprintable strip gives an offset of 150.
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  // Each resolution is clamped to at least 1, so a printer reporting 0 still yields a positive
  // dpi.
  g.dpiX = std::max(1, printer.logicalDpiX());
  g.dpiY = std::max(1, printer.logicalDpiY());
  g.physicalWidth = int(paper.width());
  g.physicalHeight = int(paper.height());
  g.offsetX = int(page.left());
  g.offsetY = int(page.top());
  g.horzRes = int(page.width());
  g.vertRes = int(page.height());
  return g;
}

namespace {

QFont printFont(const QString& family, int points, int dpiY) {
  QFont font(family);
  // A pixel size rather than a point size makes the height exact in the printer's device pixels; a
  // computed height below 1 becomes 1.
  font.setPixelSize(std::max(1, printCharacterHeight(points, dpiY)));
  font.setWeight(QFont::Normal);
  // Widths are measured once and used on the printer and in the preview alike.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace

PrintFonts makePrintFonts(const AppSettings& settings, const PrintSettings& print, int dpiY) {
  loadHebrewFonts();
  PrintFonts f;
  f.latin = printFont(fromUtf8(settings.FontC_name), print.latinSize, dpiY);
  f.hebrew = printFont(hebrewFamily(settings.Opt_script != 0), print.hebrewSize, dpiY);
  // Font merging is off, so characters missing from the Hebrew face are not drawn from another
  // font.
  f.hebrew.setStyleStrategy(QFont::NoFontMerging);
  const QFontMetricsF latin(f.latin), hebrew(f.hebrew);
  // Metrics are rounded up to whole pixels for the integer layout.
  f.metrics.latinHeight = int(std::ceil(latin.height()));
  f.metrics.latinAscent = int(std::ceil(latin.ascent()));
  f.metrics.hebrewHeight = int(std::ceil(hebrew.height()));
  f.metrics.hebrewAscent = int(std::ceil(hebrew.ascent()));
  return f;
}

PrintMeasure printMeasure(const PrintFonts& fonts) {
  // Both metrics objects are captured by value, so the returned function stays usable after fonts
  // is gone.
  return [latin = QFontMetricsF(fonts.latin), hebrew = QFontMetricsF(fonts.hebrew)](
             std::string_view bytes, PrintFont font, int charset) {
    if (font == PrintFont::Hebrew)
      return int(std::ceil(hebrew.horizontalAdvance(fromGlyphs(bytes))));
    return int(std::ceil(latin.horizontalAdvance(fromLatin(bytes, charset))));
  };
}

void paintPrintPage(QPainter& painter, const PrintPage& page, const PrintFonts& fonts) {
  painter.save();
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
  for (const TextRun& run : page.runs) {
    const bool hebrew = run.font == PrintFont::Hebrew;
    painter.setFont(hebrew ? fonts.hebrew : fonts.latin);
    const int ascent = hebrew ? fonts.metrics.hebrewAscent : fonts.metrics.latinAscent;
    const QString text = hebrew ? fromGlyphs(run.bytes) : fromLatin(run.bytes, run.charset);
    // Runs are positioned by their top edge; adding the ascent gives the baseline that drawText
    // expects.
    painter.drawText(QPointF(run.x, run.y + ascent), text);
  }
  for (const RuleLine& rule : page.rules)
    painter.fillRect(QRectF(rule.x1, rule.y, rule.x2 - rule.x1, rule.thickness), Qt::black);
  painter.restore();
}

QImage renderPreviewPage(const PrintPage& page, const PrintFonts& fonts,
                         const PrinterGeometry& geometry, int longSide) {
  const int w = std::max(1, geometry.horzRes), h = std::max(1, geometry.vertRes);
  // scale never exceeds 1, so small pages are not enlarged. For example, a 4800 x 6600 printable
  // area with longSide 1600 gives scale 0.242 and an image of 1163 x 1600.
  const double scale = std::min(1.0, double(longSide) / std::max(w, h));
  QImage image(std::max(1, int(w * scale)), std::max(1, int(h * scale)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // With the painter scaled, paintPrintPage keeps drawing in printer device pixels.
  painter.scale(scale, scale);
  paintPrintPage(painter, page, fonts);
  return image;
}

PrintPreviewWindow::PrintPreviewWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("printPreview"));
  setGeometry(100, 100, 350, 450);
  // paintEvent fills the whole widget itself, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PrintPreviewWindow::showPage(const QImage& page) {
  page_ = page;
  setWindowTitle(named("print.preview_title"));
  show();
  raise();
  activateWindow();
  update();
}

QRect PrintPreviewWindow::pageRect() const {
  // With no page yet the rect is empty.
  if (page_.isNull()) return {};
  // The smaller factor makes both sides fit. For example, a 350 x 450 window and a 1163 x 1600
  // image give min(0.301, 0.281) = 0.281, a 327 x 450 rect placed 11 pixels from the left.
  const double factor =
      std::min(double(width()) / page_.width(), double(height()) / page_.height());
  const int w = int(page_.width() * factor), h = int(page_.height() * factor);
  return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void PrintPreviewWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  if (page_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(pageRect(), page_);
}

bool PrintPreviewWindow::event(QEvent* event) {
  // The preview is a glance at the first page: it goes away when another window is used.
  if (event->type() == QEvent::WindowDeactivate && isVisible()) hide();
  return QWidget::event(event);
}

}  // namespace selin::gui
