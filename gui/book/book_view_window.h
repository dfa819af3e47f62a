// The text view and the scroll bar to its right that the book windows and the search results
// window share: placing at a settings rectangle, keys and the wheel, and the first entries of
// the right-click menu on a word.
#pragma once

#include <QMenu>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "book/book_window.h"
#include "gui/rtf_view.h"

namespace selin::gui {

class BookWindows;

// What a rendering of a file in `charset` needs from the settings, with widths measured in the
// program's fonts.
BookDisplay bookDisplay(const AppSettings& settings, int charset);
// The charset in which a slot's Latin text (book names, titles) is shown.
int namesCharset(const AppState& state, const BookSlot& slot);

// The text view and the 16-pixel scroll bar to its right, shared by both kinds of window.
class BookViewWindow : public QWidget {
  Q_OBJECT

 public:
  BookViewWindow(BookWindows& owner, QWidget* parent);

  RtfView* text() const { return text_; }
  QScrollBar* scrollBar() const { return bar_; }
  // Places the window at a settings rectangle (left, top, right, bottom).
  void placeAt(const BookRect& rect);
  BookRect rect() const;
  int textWidth() const;

  // The right-click menu for the word at `viewPos` of the text view (or the selection); `pick`
  // chooses an entry (empty: the person does, at the mouse). False when no menu was shown:
  // only blanks around the place.
  using MenuPick = std::function<QAction*(QMenu&)>;
  virtual bool contextMenu(const QPoint& viewPos, const MenuPick& pick = {}) = 0;

 protected:
  // The menu's first four entries: "Jdi na slovo", "Hledej slovo", the lexicon's full-text
  // search and the book search, enabled as the main window's state allows.
  struct WordItems {
    QAction* goTo = nullptr;
    QAction* search = nullptr;
    QAction* fullText = nullptr;
    QAction* bookSearch = nullptr;
  };
  // Selects the word under `viewPos` unless text is selected; false when there is none.
  bool wordAt(const QPoint& viewPos, std::string& word, bool& hebrew);
  WordItems addWordItems(QMenu& menu, bool hebrew);
  // Carries out a word entry; false when `chosen` is none of them.
  bool runWordItem(const WordItems& items, QAction* chosen, const std::string& word, bool hebrew,
                   int bookToSearch, bool newSearch);
  QAction* pickFrom(QMenu& menu, const MenuPick& pick, const QPoint& viewPos);

  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // A wheel step of +1 (toward the start) or -1.
  virtual void wheelStep(int direction) = 0;
  // Shows the tooltip of the word at `viewPos`; false when it has none.
  virtual bool wordTip(const QPoint&, const QPoint&) { return false; }
  virtual void laidOut() = 0;

  BookWindows& owner_;
  RtfView* text_;
  QScrollBar* bar_;
  int viewCharset_ = 238;  // of the Latin text on the page
};

}  // namespace selin::gui
