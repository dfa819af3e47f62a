// selin: the desktop program.
//
// One running copy per session: the instance lock refuses a second start (2105) unless the
// argument text contains "-nomutex". The main window's start-up then reads the settings and
// reopens the files of the last session; closing it saves the settings and closes the files.
#include <QApplication>
#include <string>

#include "gui/hebrew_fonts.h"
#include "gui/main_window.h"
#include "gui/qt_ui.h"
#include "platform/instance_lock.h"

namespace {

// The argument text after the program name, cut as the program has always cut it.
std::string argumentText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  if (text.size() > 299) text.resize(299);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const bool noMutex = argumentText(argc, argv).find("-nomutex") != std::string::npos;
  QApplication app(argc, argv);
  selin::gui::QtUi ui;

  selin::InstanceLock lock;
  if (!noMutex) {
    switch (lock.acquire()) {
      case selin::InstanceLockResult::Acquired:
        break;
      case selin::InstanceLockResult::CannotCreate:
        selin::showMessage(ui, 2103, selin::Icon::Stop, selin::Buttons::Ok, {},
                           selin::Answer::Ok, 0, /*beepFirst=*/true);
        return 0;
      case selin::InstanceLockResult::AlreadyRunning:
        selin::showMessage(ui, 2105, selin::Icon::Stop, selin::Buttons::Ok, {},
                           selin::Answer::Ok, 0, /*beepFirst=*/true);
        return 0;
    }
  }

  selin::gui::loadHebrewFonts();
  selin::gui::MainWindow window(ui);
  ui.setParent(&window);
  window.startUp();
  window.show();
  return app.exec();
}
