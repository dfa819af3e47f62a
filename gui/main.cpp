// selin: the desktop program.
//
// One running copy per session: a second start hands the files named on its command line to
// the running copy (which opens them and comes to the front) and ends; only a copy that cannot
// be reached refuses with 2105. "-nomutex" in the argument text lets a second copy run. The
// program works in the folder of the first named file, else in the current folder, else (an
// installed program started where there are no data) in the user's data folder. The main
// window's start-up then reads the settings and reopens the files of the last session; closing
// it saves the settings and closes the files.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <functional>

#include "app/start_files.h"
#include "gui/hebrew_fonts.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/qt_ui.h"
#include "gui/single_instance.h"
#include "gui/start_files.h"

int main(int argc, char** argv) {
  const std::string arguments = selin::gui::argumentText(argc, argv);
  QApplication app(argc, argv);
  selin::gui::loadQtTranslations();
  app.setDesktopFileName("cz.selin.Selin");
  const std::vector<std::string> files = selin::gui::fileArguments(app.arguments());
  selin::gui::QtUi ui;
  selin::InstanceLock lock;
  if (!selin::gui::admitInstance(arguments, lock, ui, {},
                                 [&] { return selin::gui::handOverFiles(files); }))
    return 0;
  selin::gui::InstanceServer server;
  if (lock.held()) server.listen();

  selin::WorkFolderInputs where;
  where.files = files;
  where.installed = selin::programInstalled();
  where.demoFolder = selin::gui::toUtf8(app.applicationDirPath() + "/../share/selin/demo");
  where.configSettings = selin::readOnlySettingsFolder() + "/selin.ini";
  const selin::WorkFolder folder = selin::chooseWorkFolder(where);
  if (!folder.folder.empty()) QDir::setCurrent(selin::gui::fromUtf8(folder.folder));

  selin::gui::loadHebrewFonts();
  selin::gui::MainWindow window(ui);
  ui.setParent(&window);
  selin::gui::StartOptions options;
  options.runMode.userDataFolder = folder.userData;
  window.startUp(options);
  window.show();
  selin::gui::openFilesInWindow(window, files);
  selin::gui::closeOnTerminate(window);

  std::function<void(const std::vector<std::string>&)> takeOver;
  takeOver = [&](const std::vector<std::string>& paths) {
    // A dialog may hold the slots half-changed: the files wait until it is closed.
    if (QApplication::activeModalWidget()) {
      QTimer::singleShot(300, &window, [&takeOver, paths] { takeOver(paths); });
      return;
    }
    const std::string there = paths.empty() ? std::string() : selin::fileFolder(paths.front());
    if (there.empty() || there == selin::workingFolder()) {
      selin::gui::openFilesInWindow(window, paths);
      selin::gui::bringToFront(window);
      return;
    }
    // The files live in another folder: this folder's settings are saved and the program
    // starts again there with them.
    window.close();
    server.close();
    lock.release();
    QStringList restart;
    for (const std::string& p : paths) restart << selin::gui::fromUtf8(p);
    QProcess::startDetached(app.applicationFilePath(), restart, selin::gui::fromUtf8(there));
    app.quit();
  };
  QObject::connect(&server, &selin::gui::InstanceServer::filesReceived, &window, takeOver);
  return app.exec();
}
