/*
 * Drives the lexicon text view, a read-only rich-text view whose built-in vertical scroll bar is
 * hidden and mirrored onto a separate bar with the same parent. The two bars are kept in step both
 * ways under a reentrancy flag. showDocument loads a rendered record and returns to the top. On a
 * right click with no selection, the view first selects the word under the mouse, then reports the
 * chosen menu entry through wordChosen.
 */
#include "gui/lexicon/lexicon_view.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextDocument>

#include "app/app_state.h"
#include "gui/hebrew_fonts.h"
#include "gui/qt_text.h"

namespace selin::gui {
namespace {

constexpr size_t kMaxWordBytes = 49;

}  // namespace

LexiconView::LexiconView(QWidget* parent)
    : RtfView(parent), bar_(new QScrollBar(Qt::Vertical, parent)) {
  setObjectName(QStringLiteral("lexiconView"));
  bar_->setObjectName(QStringLiteral("lexiconScrollBar"));
  setReadOnly(true);
  // The view's own scroll bar is the separate one beside it; the built-in one only keeps the
  // range and position.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QScrollBar* inner = verticalScrollBar();
  connect(inner, &QScrollBar::rangeChanged, this, [this] { syncBarFromView(); });
  connect(inner, &QScrollBar::valueChanged, this, [this] { syncBarFromView(); });
  connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncing_) verticalScrollBar()->setValue(value);
  });
}

// setRange may clamp the outer bar's value and emit valueChanged before setValue runs; syncing_
// keeps that passing value from being written back into the view and scrolling it.
void LexiconView::syncBarFromView() {
  QScrollBar* inner = verticalScrollBar();
  syncing_ = true;
  bar_->setRange(inner->minimum(), inner->maximum());
  bar_->setPageStep(inner->pageStep());
  bar_->setSingleStep(inner->singleStep());
  bar_->setValue(inner->value());
  syncing_ = false;
}

void LexiconView::placeView(int x, int y, int width, int height) {
  setGeometry(x, y, std::max(0, width), std::max(0, height));
}

void LexiconView::placeScrollBar(int x, int y, int width, int height) {
  bar_->setGeometry(x, y, std::max(0, width), std::max(0, height));
}

void LexiconView::setShown(bool shown) {
  setVisible(shown);
  bar_->setVisible(shown);
}

void LexiconView::showDocument(std::string_view rtf) {
  if (rtf.empty())
    clear();
  else
    setRtf(rtf);
  // The explicit sync covers a view that was already at the top, where setValue(0) emits no
  // change.
  verticalScrollBar()->setValue(0);
  syncBarFromView();
}

std::string LexiconView::selectedBytes(bool* hebrew) const {
  if (hebrew) *hebrew = selectionIsHebrew();
  return RtfView::selectedBytes();
}

void LexiconView::contextMenuEvent(QContextMenuEvent* event) {
  // An unset callback always allows the menu; a callback returning false gives the view's own
  // context menu instead.
  if (menuAllowed_ && !menuAllowed_()) {
    RtfView::contextMenuEvent(event);
    return;
  }
  if (!textCursor().hasSelection()) {
    const int pos = cursorForPosition(event->pos()).position();
    // With no selection the word under the mouse is selected first; when none is found, no menu
    // appears at all.
    if (!selectWordAt(pos)) return;
  }
  bool hebrew = false;
  std::string bytes = selectedBytes(&hebrew);
  if (bytes.size() > kMaxWordBytes) bytes.resize(kMaxWordBytes);

  QMenu menu(this);
  QAction* goTo = menu.addAction(uiText(2107));
  QAction* search = menu.addAction(uiText(2108));
  QAction* fullText = menu.addAction(uiText(2109));
  // Look-up and search need a Hebrew selection; full-text search is offered for any selection.
  goTo->setEnabled(hebrew);
  search->setEnabled(hebrew);
  QAction* extra = nullptr;
  if (const QString text = extraText_ ? extraText_() : QString(); !text.isEmpty()) {
    menu.addSeparator();
    extra = menu.addAction(text);
  }
  QAction* chosen = menu.exec(event->globalPos());
  // A dismissed menu returns null, which matches none of the word entries; the last test also
  // needs chosen to be non-null, because extra stays null when no extra entry was added.
  if (chosen == goTo)
    emit wordChosen(WordAction::GoTo, bytes, hebrew);
  else if (chosen == search)
    emit wordChosen(WordAction::Search, bytes, hebrew);
  else if (chosen == fullText)
    emit wordChosen(WordAction::FullText, bytes, hebrew);
  else if (chosen && chosen == extra)
    extraRun_();
}

}  // namespace selin::gui
