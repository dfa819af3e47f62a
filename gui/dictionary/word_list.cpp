/*
 * Keeps a fixed grid of kListRows by three read-only HebrewLineEdit cells in the parent widget.
 * applyLayout places or hides each cell from MainLayout. setColumnStyles chooses, per column, a
 * font and whether bytes are Hebrew glyphs or Latin code-page text. The show methods copy core
 * list rows through setCell, which reads styles_, so styles must be set before rows are shown.
 */
#include "gui/dictionary/word_list.h"

#include "gui/hebrew_line_edit.h"
#include "gui/qt_text.h"

namespace selin::gui {

WordListView::WordListView(QWidget* parent) : QObject(parent) {
  // Cells start hidden; only applyLayout shows them.
  for (int r = 0; r < kListRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      auto* cell = new HebrewLineEdit(parent);
      cell->setReadOnly(true);
      cell->setFocusPolicy(Qt::ClickFocus);
      cell->setLayoutDirection(Qt::LeftToRight);
      // The type column is centred and the key and value columns right-aligned; setColumnStyles
      // preserves these alignments.
      cell->setAlignment(c == 2 ? Qt::AlignHCenter | Qt::AlignVCenter
                                : Qt::AlignRight | Qt::AlignVCenter);
      cell->setTextMargins(0, 0, 0, 0);
      cell->setObjectName(QStringLiteral("row%1col%2").arg(r).arg(c));
      cell->hide();
      cells_[size_t(r)][size_t(c)] = cell;
    }
}

QLineEdit* WordListView::cell(int row, int column) const {
  return cells_[size_t(row)][size_t(column)];
}

void WordListView::applyLayout(const MainLayout& layout) {
  for (int r = 0; r < kListRows; ++r) {
    const size_t i = size_t(r);
    const LayoutRect* rects[kColumns] = {&layout.keyColumn[i], &layout.valueColumn[i],
                                         &layout.typeColumn[i]};
    const bool shown[kColumns] = {layout.keyShown[i], layout.valueShown[i], layout.typeShown[i]};
    for (int c = 0; c < kColumns; ++c) {
      QLineEdit* cell = cells_[i][size_t(c)];
      if (shown[c]) {
        const LayoutRect& g = *rects[c];
        // Negative sizes from the layout are clamped to 0.
        cell->setGeometry(g.x, g.y, std::max(0, g.width), std::max(0, g.height));
        cell->show();
      } else {
        cell->hide();
      }
    }
  }
}

void WordListView::setColumnStyles(const ColumnStyle& key, const ColumnStyle& value,
                                   const ColumnStyle& type) {
  styles_ = {key, value, type};
  // Hebrew cells copy Unicode Hebrew and select whole Hebrew words.
  for (auto& row : cells_)
    for (int c = 0; c < kColumns; ++c) {
      const ColumnStyle& style = styles_[size_t(c)];
      HebrewLineEdit* cell = row[size_t(c)];
      // The alignment set in the constructor is saved here and reapplied after the font change.
      const Qt::Alignment alignment = cell->alignment();
      if (style.hebrew)
        cell->setHebrew(style.font);
      else
        cell->setLatin(style.font, style.charset);
      cell->setAlignment(alignment);
    }
}

void WordListView::setCell(int row, int column, std::string_view bytes) {
  const ColumnStyle& style = styles_[size_t(column)];
  HebrewLineEdit* cell = cells_[size_t(row)][size_t(column)];
  // Hebrew columns decode glyph bytes, and Latin columns use the column's charset. Cursor position
  // 0 shows the start of texts longer than the cell.
  cell->setText(style.hebrew ? fromGlyphs(bytes) : fromLatin(bytes, style.charset));
  cell->setCursorPosition(0);
}

void WordListView::showDictionary(const WordList& list) {
  for (int r = 0; r < kListRows; ++r) {
    const WordListRow& row = list.rows[size_t(r)];
    setCell(r, 0, row.key);
    setCell(r, 1, row.value);
    const char type = char(row.type);
    // A type byte of 0x20 or less shows an empty cell. The one-byte view points at the local
    // `type`, which lives through the setCell call.
    setCell(r, 2, row.type > 0x20 ? std::string_view(&type, 1) : std::string_view());
  }
}

void WordListView::showLexicon(const LexiconList& list) {
  for (int r = 0; r < kListRows; ++r) {
    setCell(r, 0, list.rows[size_t(r)].key);
    // The value and type columns are cleared so no dictionary text remains behind lexicon keys.
    setCell(r, 1, {});
    setCell(r, 2, {});
  }
}

void WordListView::clear() {
  for (auto& row : cells_)
    for (QLineEdit* cell : row) cell->clear();
}

void WordListView::installEventFilterOnRows(QObject* filter) {
  for (auto& row : cells_)
    for (QLineEdit* cell : row) cell->installEventFilter(filter);
}

}  // namespace selin::gui
