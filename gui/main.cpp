// selin: the desktop program.
//
// One running copy per session: the instance lock refuses a second start (2105) unless the
// argument text contains "-nomutex". The main window's start-up then reads the settings and
// reopens the files of the last session; closing it saves the settings and closes the files.
#include <QApplication>

#include "gui/hebrew_fonts.h"
#include "gui/main_window.h"
#include "gui/qt_ui.h"
#include "gui/single_instance.h"

int main(int argc, char** argv) {
  const std::string arguments = selin::gui::argumentText(argc, argv);
  QApplication app(argc, argv);
  selin::gui::loadQtTranslations();
  selin::gui::QtUi ui;
  selin::InstanceLock lock;
  if (!selin::gui::admitInstance(arguments, lock, ui)) return 0;

  selin::gui::loadHebrewFonts();
  selin::gui::MainWindow window(ui);
  ui.setParent(&window);
  window.startUp();
  window.show();
  return app.exec();
}
