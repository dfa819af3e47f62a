// Painting laid-out print pages: the two print fonts at the printer's resolution, the printer's
// geometry as the core's layout needs it, painting a page on a printer or into an image, and
// the print preview window that shows the first page scaled into its client area.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include "app/settings.h"
#include "print/print_layout.h"

class QPainter;
class QPrinter;

namespace selin::gui {

// The printer's geometry in device pixels: the printable area (its offset from the sheet's
// corner and its size), the sheet and the resolution.
PrinterGeometry printerGeometry(const QPrinter& printer);

// The print fonts: the Latin face of the settings and the chosen Hebrew face, each with a
// character height of size points at the printer's vertical resolution.
struct PrintFonts {
  QFont latin;
  QFont hebrew;
  PrintFontMetrics metrics;
};
PrintFonts makePrintFonts(const AppSettings& settings, const PrintSettings& print, int dpiY);
// Widths in device pixels of stored bytes in those fonts.
PrintMeasure printMeasure(const PrintFonts& fonts);

// Paints the runs and rules of a page, black on a transparent background, in the painter's
// coordinates (device pixels of the printer's printable area).
void paintPrintPage(QPainter& painter, const PrintPage& page, const PrintFonts& fonts);

// The preview image of a page: the printable area in white scaled so that its longer side is
// at most `longSide` pixels, the page painted on it.
QImage renderPreviewPage(const PrintPage& page, const PrintFonts& fonts,
                         const PrinterGeometry& geometry, int longSide = 1600);

class PrintPreviewWindow : public QWidget {
  Q_OBJECT

 public:
  // An overlapped window at 100, 100 of 350 x 450, hidden.
  explicit PrintPreviewWindow(QWidget* parent = nullptr);

  // Sets the caption "Náhled před tiskem", shows the page and brings the window to the front.
  void showPage(const QImage& page);
  const QImage& page() const { return page_; }
  // Where the page is drawn in the client area: scaled by min(width / page width, height /
  // page height), centred.
  QRect pageRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QImage page_;
};

}  // namespace selin::gui
