// The book search results window: a page of hits from the first one shown, its word menu and
// the move of the searched book's window to a hit.
#pragma once

#include <vector>

#include "gui/book/book_view_window.h"

namespace selin::gui {

// The search results window.
class BookResultsWindow : public BookViewWindow {
  Q_OBJECT

 public:
  BookResultsWindow(BookWindows& owner, QWidget* parent);

  // renderResults from `top`, shown, caption and scroll bar.
  void redraw();
  // Moves the searched book's window to hit `index` (the results menu's reference item).
  void goToHit(int index);
  // The hit index of the verse at document position `pos` of the view.
  int hitAt(int pos) const;
  bool contextMenu(const QPoint& viewPos, const MenuPick& pick = {}) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void wheelStep(int direction) override;
  void laidOut() override;

 private:
  void step(ResultsMove m);

  std::vector<int> paragraphHits_;  // the hit of each paragraph of the page shown
};

}  // namespace selin::gui
