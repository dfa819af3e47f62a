#include "gui/main_window.h"

#include "gui/qt_text.h"

namespace selin::gui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(uiText(2067));
  setMinimumSize(350, 250);
  resize(400, 200);
}

}  // namespace selin::gui
