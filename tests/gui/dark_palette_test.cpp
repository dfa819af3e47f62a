// The program under a dark desktop palette: its own widgets follow the palette, and the RTF
// views (lexicon record, book windows) keep the light page the settings' text colours are made
// for. Renders <build>/screenshots/dark_palette_*.png for people to look at.
#include <QApplication>
#include <QStyleFactory>
#include <QtTest>

#include "gui/book/book_windows.h"
#include "gui/lexicon/lexicon_view.h"
#include "gui/main_window.h"
#include "gui/screenshot.h"
#include "main_window_fixture.h"

using namespace selin;
using namespace selin::gui;
using namespace selin::guitest;

namespace {

QPalette darkPalette() {
  QPalette p;
  const QColor window(45, 45, 48), base(30, 30, 30), text(230, 230, 230);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::black);
  return p;
}

// The mean lightness of a widget's drawn pixels, 0..255.
int lightness(QWidget& w) {
  const QImage image = renderWidget(w).convertToFormat(QImage::Format_RGB32);
  long long sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += QColor(image.pixel(x, y)).lightness();
  return int(sum / std::max<long long>(1, qint64(image.width()) * image.height()));
}

}  // namespace

class DarkPaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void rtfViewsStayLightOnADarkDesktop() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(darkPalette());
    test::TempDir dir;
    AppSettings s = sessionSettings(1, 1);
    writeSettings(s);
    writePair("pair");
    writeLexicon("lexicon.lex");

    test::RecordingUi ui;
    MainWindow window(ui);
    startShown(window);
    QVERIFY(window.state().main.lexiconMode());
    QVERIFY(saveScreenshot(window, SELIN_SCREENSHOT_DIR "/dark_palette_main.png"));

    // The window's own surfaces are dark, the record's page light with the settings' colours.
    QVERIFY(window.palette().color(QPalette::Window).lightness() < 100);
    QVERIFY(lightness(*window.lexiconView()->viewport()) > 200);
    window.close();
  }
};

QTEST_MAIN(DarkPaletteTest)
#include "dark_palette_test.moc"
