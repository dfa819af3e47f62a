/*
 * Drives the lexicon text view, a read-only rich-text view whose built-in vertical scroll bar is
 * hidden and mirrored onto a separate bar, kept in step both ways under a reentrancy flag. On a
 * right click without a selection, selectWordAt rebuilds the text as per-position characters and
 * font-face ids so that findWordAt can pick the word under the mouse. selectedBytes then judges
 * the selection Hebrew by its font families and converts it with the view's character set, and
 * wordChosen reports the chosen entry.
 */
#include "gui/lexicon_view.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>
#include <map>
#include <vector>

#include "app/app_state.h"
#include "gui/hebrew_fonts.h"
#include "gui/qt_text.h"

namespace selin::gui {
namespace {

constexpr size_t kMaxWordBytes = 49;

// The first explicitly set family wins; a format with no family list falls back to its font's
// family.
QString familyOf(const QTextCharFormat& f) {
  const QStringList families = f.fontFamilies().toStringList();
  return families.isEmpty() ? f.font().family() : families.first();
}

}  // namespace

LexiconView::LexiconView(QWidget* parent) : RtfView(parent), bar_(new QScrollBar(Qt::Vertical, parent)) {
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
// keeps that passing value from scrolling the view.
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
  // The explicit sync covers a view already at the top, where setValue(0) emits no change.
  verticalScrollBar()->setValue(0);
  syncBarFromView();
}

bool LexiconView::selectWordAt(int pos) {
  const QTextDocument* doc = document();
  const int total = doc->characterCount();
  // Every position starts as '\n' with face -1, so positions that no fragment covers, such as
  // block separators, read as line breaks in no face.
  std::vector<uint32_t> chars(size_t(std::max(total, 0)), '\n');
  std::vector<int> faces(chars.size(), -1);
  std::map<QString, int> faceIds;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QString family = familyOf(fragment.charFormat());
      // emplace keeps an existing id, so each new family gets the count of families seen before
      // it: fragments in A, B, A get faces 0, 1, 0.
      const int face = faceIds.emplace(family, int(faceIds.size())).first->second;
      const QString text = fragment.text();
      for (int i = 0; i < text.size(); ++i) {
        const size_t at = size_t(fragment.position() + i);
        // Stops a fragment that would reach past characterCount.
        if (at >= chars.size()) break;
        const char16_t c = text[i].unicode();
        // Qt's line and paragraph separators count as line breaks.
        chars[at] = (c == 0x2028 || c == 0x2029) ? '\n' : c;
        faces[at] = face;
      }
    }
  }
  // A negative position is clamped to 0; a found span becomes a selection anchored at its start
  // and ending at start plus length.
  const TextSpan span = findWordAt(chars, faces, size_t(std::max(pos, 0)));
  if (!span.found) return false;
  QTextCursor cursor(document());
  cursor.setPosition(int(span.start));
  cursor.setPosition(int(span.start + span.length), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  return true;
}

std::string LexiconView::selectedBytes(bool* hebrew) const {
  const QTextCursor cursor = textCursor();
  if (hebrew) {
    // Hebrew when every selected character is drawn in a Hebrew face.
    bool all = cursor.hasSelection();
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    // The scan starts at the block holding start and stops at the first block that begins at or
    // after end; an empty selection starts with all false and skips it.
    for (QTextBlock block = document()->findBlock(start); all && block.isValid();
         block = block.next()) {
      if (block.position() >= end) break;
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        // Only fragments overlapping [start, end) count: for a selection from 5 to 9, a fragment
        // at 0 of length 5 ends at 5 and is skipped.
        if (f.position() + f.length() <= start || f.position() >= end) continue;
        if (!isHebrewFamily(familyOf(f.charFormat()))) {
          all = false;
          break;
        }
      }
    }
    *hebrew = all;
  }
  // The bytes come from the clipboard conversion with charset_, which setCharset sets.
  return selectionForClipboard(cursor, charset_).bytes;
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
    // appears.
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
  QAction* chosen = menu.exec(event->globalPos());
  // A dismissed menu returns null and matches no entry.
  if (chosen == goTo)
    emit wordChosen(ViewWordAction::GoTo, bytes, hebrew);
  else if (chosen == search)
    emit wordChosen(ViewWordAction::Search, bytes, hebrew);
  else if (chosen == fullText)
    emit wordChosen(ViewWordAction::FullText, bytes, hebrew);
}

}  // namespace selin::gui
