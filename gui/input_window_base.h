// What the word input window and the record input window share: a tool window that stays on
// top, works on the application state, has an OK and a Storno button and tells the main window
// when it is done. Storno and the closing box hide it; the window lives on.
#pragma once

#include <QPushButton>
#include <QWidget>

#include "app/app_state.h"

namespace selin::gui {

class InputWindowBase : public QWidget {
  Q_OBJECT

 public:
  // OK: checks and stores the input; the window stays open when the core refuses it.
  virtual void confirm() = 0;
  // Storno: leaves the input mode and hides the window.
  void cancel();

 signals:
  // OK changed the file (the list shows the new state) or Storno closed the window.
  void finished(bool changed);

 protected:
  InputWindowBase(AppState& state, Ui& ui, QWidget* parent, const QString& name, QSize minimum);

  // Makes the OK and Storno buttons (in this tab order) and wires them.
  void addOkCancel();
  // Places the controls for the window's size and the row height.
  virtual void layoutControls() = 0;
  // What Storno undoes besides hiding the window.
  virtual void cancelled() {}

  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  AppState& state_;
  Ui& ui_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  int rowHeight_ = 38;
  int charset_ = 238;
};

}  // namespace selin::gui
