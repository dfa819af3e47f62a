/*
 * Provides the base for book windows: a text view with a scroll bar strip at its right edge. An
 * event filter routes the view's keys, wheel, context menu and tool tips to virtual handlers that
 * subclasses implement. bookDisplay builds the rendering settings with measure functions that use
 * the same fonts as the view, so lines broken outside Qt fit its width. The shared word menu
 * either passes a word to the main window or starts a book search with it.
 */
#include "gui/book/book_view_window.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "app/window_rules.h"
#include "gui/book/book_windows.h"
#include "gui/hebrew_fonts.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/window_place.h"

namespace selin::gui {
namespace {

// The width in pixels of the scroll bar strip at the window's right edge.
constexpr int kScrollStrip = 16;

// The font the text view draws a run of `size` half-points in (\fs): widths are measured in
// the fonts the page is drawn with, so the lines the program breaks fit the view.
QFont viewFont(const QString& family, int size) {
  QFont font(family);
  // Font merging is turned off so that widths come from this family alone and not from fallback
  // fonts.
  font.setStyleStrategy(QFont::NoFontMerging);
  // Half-points become points: for example, \fs24 gives 12 pt. Sizes below 1 count as 1, giving
  // 0.5 pt.
  font.setPointSizeF(std::max(1, size) / 2.0);
  return font;
}

// The selection as shown (glyph bytes in visual order for Hebrew) and whether every selected
// character is drawn in a Hebrew face.
std::string selectedWord(const RtfView& view, int charset, bool& hebrew) {
  hebrew = view.selectionIsHebrew();
  return selectionForClipboard(view.textCursor(), charset).bytes;
}

}  // namespace

int namesCharset(const AppState& state, const BookSlot& slot) {
  // Hebrew books keep their names and references in the FontC charset.
  return slot.hebrew ? state.settings.FontC_charset : slot.charset;
}

BookDisplay bookDisplay(const AppSettings& settings, int charset) {
  const FontWorkingCopy fonts = makeFontWorkingCopy(settings);
  BookDisplay d;
  d.latinFace = settings.FontC_name;
  d.latinSize = fonts.latinHeight;
  d.hebrewSize = fonts.hebrewHeight;
  d.scriptFace = settings.Opt_script == 1;
  for (size_t i = 0; i < d.colors.size(); ++i) d.colors[i] = settings.Opt_bkcolors[i];
  loadHebrewFonts();
  // The metrics are shared, so every copy of the measure function uses the same objects, and they
  // live as long as any copy does.
  auto hebrew = std::make_shared<QFontMetrics>(viewFont(hebrewFamily(d.scriptFace), d.hebrewSize));
  auto latin = std::make_shared<QFontMetrics>(
      viewFont(QString::fromLatin1(settings.FontC_name.c_str()), d.latinSize));
  d.measure = [hebrew, latin, charset](std::string_view bytes, MeasureFont font) {
    // Hebrew runs are glyph bytes converted with fromGlyphs; other runs are decoded in the
    // captured charset.
    if (font == MeasureFont::Hebrew) return hebrew->horizontalAdvance(fromGlyphs(bytes));
    return latin->horizontalAdvance(fromLatin(bytes, charset));
  };
  return d;
}

// ---- the view and scroll bar --------------------------------------------------------------------

BookViewWindow::BookViewWindow(BookWindows& owner, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      owner_(owner),
      text_(new RtfView(this)),
      bar_(new QScrollBar(Qt::Vertical, this)) {
  text_->setObjectName(QStringLiteral("bookText"));
  bar_->setObjectName(QStringLiteral("bookScrollBar"));
  // The program renders exactly the verses that fit: the view never scrolls by itself.
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->installEventFilter(this);
  text_->viewport()->installEventFilter(this);
}

// The rectangle is the window's client area (see window_place.h).
void BookViewWindow::placeAt(const BookRect& r) {
  restoreWindowPlace(*this, {r.left, r.top, r.right, r.bottom}, QSize(120, 80));
}

BookRect BookViewWindow::rect() const {
  const SettingsRect r = windowPlace(*this);
  return {r.left, r.top, r.right, r.bottom};
}

// The width the view lays its lines out in: inside its frame (it has no scroll bars) and the
// document's margins. Valid before the view has seen its own resize.
int BookViewWindow::textWidth() const {
  // The margin is rounded and counted on both sides. For example, a width of 400, a frame of 1 and
  // a margin of 4 give 400-2-8=390.
  const int margins = 2 * int(text_->document()->documentMargin() + 0.5);
  return std::max(0, text_->width() - 2 * text_->frameWidth() - margins);
}

void BookViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The view takes everything except the right 16 pixels, which hold the scroll bar.
  text_->setGeometry(0, 0, std::max(0, width() - kScrollStrip), height());
  bar_->setGeometry(width() - kScrollStrip, 0, kScrollStrip, height());
  // No layout is done while the window is minimised, so its state is not recorded from the
  // minimised size.
  if (!isMinimized()) laidOut();
}

bool BookViewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      // Navigation keys go to the window's handler and are consumed, so the view's own cursor
      // never moves; other keys pass through.
      case Qt::Key_End: keyPressEvent(key); return true;
      default: break;
    }
  } else if (event->type() == QEvent::Wheel) {
    // The wheel is always consumed, so the view itself never scrolls.
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
  } else if (event->type() == QEvent::ContextMenu && watched == text_->viewport()) {
    contextMenu(static_cast<QContextMenuEvent*>(event)->pos());
    return true;
  } else if (event->type() == QEvent::ToolTip && watched == text_->viewport()) {
    auto* help = static_cast<QHelpEvent*>(event);
    // A tool tip is consumed only when wordTip showed one; otherwise Qt handles it as usual.
    if (wordTip(help->pos(), help->globalPos())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void BookViewWindow::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (owner_.state().settings.Opt_wheel != 1) return;
  const int delta = event->angleDelta().y();
  // Only whole notches of exactly ±120 step; other deltas are ignored. For example, a delta of 120
  // gives wheelStep(1).
  if (delta == 120 || delta == -120) wheelStep(delta > 0 ? 1 : -1);
}

bool BookViewWindow::wordAt(const QPoint& viewPos, std::string& word, bool& hebrew) {
  // An existing selection is used as it stands; otherwise the word under the point is selected,
  // and the call fails if neither works.
  if (!text_->textCursor().hasSelection() &&
      !text_->selectWordAt(text_->cursorForPosition(viewPos).position()))
    return false;
  word = selectedWord(*text_, viewCharset_, hebrew);
  return !word.empty();
}

BookViewWindow::WordItems BookViewWindow::addWordItems(QMenu& menu, bool hebrew) {
  const WordMenuItems enabled = wordMenuItems(owner_.state(), hebrew);
  WordItems items;
  items.goTo = menu.addAction(uiText(2107));
  items.search = menu.addAction(uiText(2108));
  items.fullText = menu.addAction(uiText(2109));
  items.bookSearch = menu.addAction(named("book.menu_search"));
  // Go to and search share the lookUp flag; the other two items each have their own flag.
  items.goTo->setEnabled(enabled.lookUp);
  items.search->setEnabled(enabled.lookUp);
  items.fullText->setEnabled(enabled.fullText);
  items.bookSearch->setEnabled(enabled.bookSearch);
  return items;
}

bool BookViewWindow::runWordItem(const WordItems& items, QAction* chosen, const std::string& word,
                                 bool hebrew, int bookToSearch, bool newSearch) {
  MainWindow& main = owner_.main();
  if (chosen == items.goTo || chosen == items.search || chosen == items.fullText) {
    const WordAction item = chosen == items.goTo     ? WordAction::GoTo
                            : chosen == items.search ? WordAction::Search
                                                     : WordAction::FullText;
    main.bookWordChosen(item, word, hebrew);
    return true;
  }
  if (chosen != items.bookSearch) return false;
  BookSearchState& search = owner_.state().bookSearch;
  // When the dialog is already open, the item still counts as handled and only beeps.
  if (search.dialogOpen) {
    main.ui().beep();
    return true;
  }
  // The word is cut to the pattern's maximum length before the BookSearch command opens the
  // dialog.
  search.initialText = word.substr(0, kMaxPatternLength);
  search.newSearch = newSearch;
  search.bookToSearch = bookToSearch;
  main.command(Command::BookSearch);
  return true;
}

QAction* BookViewWindow::pickFrom(QMenu& menu, const MenuPick& pick, const QPoint& viewPos) {
  // A non-empty pick chooses the action without showing the menu; otherwise the menu opens 20
  // pixels below the point.
  if (pick) return pick(menu);
  return menu.exec(text_->viewport()->mapToGlobal(viewPos) + QPoint(0, 20));
}

}  // namespace selin::gui
