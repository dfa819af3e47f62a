// The window of one book slot: the page of verses the core renders from the slot's position,
// with a scroll bar mapping the whole file, and its word menu.
#pragma once

#include <QString>

#include "gui/book/book_view_window.h"

namespace selin::gui {

// The book window of slot `slot`.
class BookWindow : public BookViewWindow {
  Q_OBJECT

 public:
  BookWindow(BookWindows& owner, int slot, QWidget* parent);
  int slot() const { return slot_; }

  // Renders the page and shows it; false (the view unchanged) when nothing was rendered.
  bool renderPage();
  void updateTitle();
  void updateScrollBar();
  // The page, the title and the scroll bar after the slot's position changed.
  void redraw();
  // Rendering, title, selectors, scroll bar and, with `sync`, the synchronised windows.
  void fullRefresh(bool sync);
  // Up, Down, Page Up, Page Down, Home and End.
  void navigate(int key);
  bool contextMenu(const QPoint& viewPos, const MenuPick& pick = {}) override;
  // The tooltip of the tagged word at `viewPos` (gui/word_study.cpp); empty when there is none.
  QString wordTipAt(const QPoint& viewPos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  bool wordTip(const QPoint& viewPos, const QPoint& globalPos) override;
  void wheelStep(int direction) override;
  void laidOut() override;

 private:
  BookSlot& bookSlot() const;
  void scrollAction(int action);
  void thumb(int position, bool sync);
  void openDiscovered(size_t k);

  int slot_;
};

}  // namespace selin::gui
