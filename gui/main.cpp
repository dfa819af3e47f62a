// selin: the desktop program.
#include <QApplication>

#include "gui/hebrew_fonts.h"
#include "gui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  selin::gui::loadHebrewFonts();
  selin::gui::MainWindow window;
  window.show();
  return app.exec();
}
