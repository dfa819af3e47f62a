// The twenty rows of the word list on screen: three columns of one-line fields (key,
// translation, type) that show the core's list rows, in the Hebrew or the Latin font as the
// active direction wants. In lexicon mode only the key column is shown.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QObject>
#include <array>
#include <string_view>

#include "app/layout.h"
#include "dictionary/word_list.h"
#include "lexicon/lexicon_list.h"

namespace selin::gui {

class HebrewLineEdit;

// How one column shows its bytes.
struct ColumnStyle {
  bool hebrew = false;  // glyph bytes in a Hebrew font
  QFont font;
  int charset = 238;  // Latin text: the Windows character set of the file
};

class WordListView : public QObject {
  Q_OBJECT

 public:
  static constexpr int kColumns = 3;

  // The rows are created as children of `parent` (the main window's client area).
  explicit WordListView(QWidget* parent);

  void applyLayout(const MainLayout& layout);
  void setColumnStyles(const ColumnStyle& key, const ColumnStyle& value, const ColumnStyle& type);

  void showDictionary(const WordList& list);
  void showLexicon(const LexiconList& list);
  void clear();

  QLineEdit* cell(int row, int column) const;
  QString text(int row, int column) const { return cell(row, column)->text(); }
  // Passes the events of every row to `filter` (wheel handling of the main window).
  void installEventFilterOnRows(QObject* filter);

 private:
  void setCell(int row, int column, std::string_view bytes);

  std::array<std::array<HebrewLineEdit*, kColumns>, kListRows> cells_{};
  std::array<ColumnStyle, kColumns> styles_{};
};

}  // namespace selin::gui
