// The book search dialog "Hledání v knize": the pattern (or, in a tagged book, the Strong's
// number and the morph pattern), the book, the range and the two options; it runs the core's
// book search.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <vector>

#include "app/app_state.h"
#include "book/book_open.h"
#include "book/book_search.h"
#include "gui/hebrew_line_edit.h"

namespace selin::gui {

class BookSearchDialog : public QDialog {
  Q_OBJECT

 public:
  // Resets the range to the whole file of state.bookSearch.bookToSearch and fills the fields;
  // the character table types into the pattern field while the dialog exists.
  BookSearchDialog(AppState& state, Ui& ui, QWidget* parent = nullptr);
  ~BookSearchDialog() override;

  // Runs the dialog modally; the outcome of the search that closed it (EmptyPattern when the
  // dialog was cancelled).
  static SearchOutcome run(QWidget* parent, AppState& state, Ui& ui);

  HebrewLineEdit* patternField() const { return pattern_; }
  QCheckBox* ignoreVowelsBox() const { return vowels_; }
  QCheckBox* wholeWordsBox() const { return whole_; }
  QComboBox* bookList() const { return book_; }
  // 0..2 "Od:" book, chapter, verse; 3..5 "Do:".
  QComboBox* rangeList(int i) const { return range_[size_t(i)]; }
  QPushButton* searchButton() const { return search_; }
  // The lemma and form mode of a book with word tags: the Strong's number and the morph
  // pattern replace the text pattern; the range stays.
  QCheckBox* lemmaModeBox() const { return lemmaMode_; }
  QLineEdit* strongField() const { return strong_; }
  QLineEdit* morphField() const { return morph_; }
  SearchOutcome outcome() const { return outcome_; }

  // "&Hledat": runs the search; closes the dialog unless the core keeps it open.
  void runSearch();
  void reject() override;

 private:
  void bookChosen(int index);
  void rangeChosen(int list, int index);
  void setUpField();
  void fillRange();
  void lemmaModeChanged();
  // The lemma search of the dialog; the dialog stays open unless it returns NoHits or Hits.
  SearchOutcome runLemmaSearch();

  AppState& state_;
  Ui& ui_;
  HebrewLineEdit* pattern_;
  QCheckBox* vowels_;
  QCheckBox* whole_;
  QComboBox* book_;
  std::array<QComboBox*, 6> range_{};
  QPushButton* search_;
  QCheckBox* lemmaMode_;
  QLineEdit* strong_;
  QLineEdit* morph_;
  std::vector<int> bookSlots_;  // the slot of each entry of "Hledat v:"
  SearchOutcome outcome_ = SearchOutcome::EmptyPattern;
  bool fieldHebrew_ = false;
  int fieldCharset_ = -1;
};

}  // namespace selin::gui
