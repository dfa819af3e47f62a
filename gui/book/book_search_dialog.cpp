/*
 * Builds the book search dialog and keeps it in step with BookSearchState. The constructor lists
 * the enabled slots that have a file, resets the range to the whole chosen book and sets up the
 * pattern field for that book's script. Choosing another book or range end writes into the state
 * and refills the six range lists. runSearch stores the options and runs either the text search or
 * the lemma search. It closes the dialog only on NoHits or Hits. dialogOpen is set while the
 * dialog exists and is cleared on cancel and on destruction.
 */
#include "gui/book/book_search_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/window_rules.h"
#include "gui/hebrew_fonts.h"
#include "gui/qt_text.h"
#include "gui/tools/char_table.h"
#include "gui/widget_names.h"
#include "resources/strings.h"

namespace selin::gui {
namespace {

// The charset of a slot's titles and book names.
int titleCharset(const AppState& state, const BookSlot& slot) {
  // Hebrew books and empty slots name their books in the settings' FontC charset; a Latin book
  // uses its own charset.
  return slot.hebrew || !slot.hasFile() ? state.settings.FontC_charset : slot.charset;
}

QFont latinFieldFont(const AppSettings& s) {
  QFont f(QString::fromLatin1(s.FontC_name.c_str()));
  // The stored weight is clamped into Qt's 1..1000 range, and the pixel size is never below 6.
  f.setWeight(QFont::Weight(std::clamp(s.FontC_weight, 1, 1000)));
  f.setItalic(s.FontC_italic != 0);
  f.setPixelSize(std::max(6, s.FontC_size));
  return f;
}

}  // namespace

// ---- book search ----------------------------------------------------------------------------

BookSearchDialog::BookSearchDialog(AppState& state, Ui& ui, QWidget* parent)
    : QDialog(parent),
      state_(state),
      ui_(ui),
      pattern_(new HebrewLineEdit(this)),
      vowels_(new QCheckBox(uiText(4506), this)),
      whole_(new QCheckBox(uiText(4507), this)),
      book_(new QComboBox(this)),
      search_(new QPushButton(uiText(4501), this)),
      lemmaMode_(new QCheckBox(uiText(5216), this)),
      strong_(new QLineEdit(this)),
      morph_(new QLineEdit(this)) {
  setWindowTitle(uiText(4500));
  // Modal to the main window (and the book windows it owns) only: the character table stays
  // usable and types into the pattern field.
  setWindowModality(Qt::WindowModal);
  BookSearchState& s = state_.bookSearch;
  // While dialogOpen is set, the book windows' word menu beeps instead of starting another search.
  s.dialogOpen = true;
  withName(pattern_, "patternEdit");
  pattern_->setMaxLength(int(kMaxPatternLength));
  withName(vowels_, "ignoreVowelsCheck");
  withName(whole_, "wholeWordsCheck");
  withName(book_, "bookList");
  withName(search_, "searchButton");
  search_->setDefault(true);
  auto* cancel = new QPushButton(uiText(4502), this);
  auto* star = new QPushButton(uiText(4504), this);
  auto* question = new QPushButton(uiText(4505), this);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(pattern_, 1);
  top->addWidget(search_);
  top->addWidget(cancel);
  layout->addLayout(top);
  auto* wild = new QHBoxLayout;
  wild->addWidget(star);
  wild->addWidget(question);
  wild->addStretch(1);
  layout->addLayout(wild);
  layout->addWidget(vowels_);
  layout->addWidget(whole_);
  withName(lemmaMode_, "lemmaModeCheck");
  withName(strong_, "strongField");
  withName(morph_, "morphField");
  strong_->setPlaceholderText(QStringLiteral("H430"));
  morph_->setPlaceholderText(QStringLiteral("HVq*"));
  layout->addWidget(lemmaMode_);
  auto* lemma = new QHBoxLayout;
  lemma->addWidget(new QLabel(uiText(5217), this));
  lemma->addWidget(strong_, 1);
  lemma->addWidget(new QLabel(uiText(5218), this));
  lemma->addWidget(morph_, 1);
  layout->addLayout(lemma);
  connect(lemmaMode_, &QCheckBox::toggled, this, &BookSearchDialog::lemmaModeChanged);
  connect(strong_, &QLineEdit::returnPressed, this, &BookSearchDialog::runSearch);
  connect(morph_, &QLineEdit::returnPressed, this, &BookSearchDialog::runSearch);
  auto* in = new QHBoxLayout;
  in->addWidget(new QLabel(named("book.search_in"), this));
  in->addWidget(book_, 1);
  layout->addLayout(in);
  auto* group = new QGroupBox(named("book.range"), this);
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(named("book.range_from"), group), 0, 0);
  grid->addWidget(new QLabel(named("book.range_to"), group), 1, 0);
  const char* names[6] = {"fromBookList", "fromChapterList", "fromVerseList",
                          "toBookList",   "toChapterList",   "toVerseList"};
  for (int i = 0; i < 6; ++i) {
    auto* list = withName(new QComboBox(group), names[i]);
    range_[size_t(i)] = list;
    grid->addWidget(list, i / 3, 1 + i % 3);
    // i picks the list: 0..2 are the "from" book, chapter and verse, and 3..5 the "to" ones. They
    // sit in row i/3, column 1+i%3; for example, i=4 goes to row 1, column 2.
    connect(list, &QComboBox::activated, this, [this, i](int index) { rangeChosen(i, index); });
  }
  grid->setColumnStretch(1, 1);
  layout->addWidget(group);

  connect(search_, &QPushButton::clicked, this, &BookSearchDialog::runSearch);
  connect(cancel, &QPushButton::clicked, this, &BookSearchDialog::reject);
  connect(pattern_, &HebrewLineEdit::confirmed, this, &BookSearchDialog::runSearch);
  // Each button returns focus to the pattern and inserts its wildcard at the cursor.
  for (auto [button, c] : {std::pair{star, '*'}, std::pair{question, '?'}})
    connect(button, &QPushButton::clicked, this, [this, c = c] {
      pattern_->setFocus();
      pattern_->insert(QString(QChar::fromLatin1(c)));
    });

  // bookSlots_ maps list entries to slots because disabled or fileless slots are skipped. For
  // example, if only slots 0 and 2 qualify, entries 0 and 1 stand for slots 0 and 2.
  for (int i = 0; i < kBookSlots; ++i) {
    const BookSlot& slot = state_.books[size_t(i)];
    if (!(slot.enabled && slot.hasFile())) continue;
    bookSlots_.push_back(i);
    book_->addItem(fromLatin(slot.title, titleCharset(state_, slot)));
    if (i == s.bookToSearch) book_->setCurrentIndex(book_->count() - 1);
  }
  connect(book_, &QComboBox::activated, this, &BookSearchDialog::bookChosen);

  wholeFileRange(state_.books[size_t(s.bookToSearch)], s.rangeFrom, s.rangeTo);
  // Both range ends carry the searched slot.
  s.rangeFrom.slot = s.rangeTo.slot = s.bookToSearch;
  setUpField();
  // The initial text is cut to the field's own maximum length.
  pattern_->setBytes(s.initialText.substr(0, kMaxPatternLength));
  whole_->setChecked(s.wholeWords);
  fillRange();
  setPriorityCharReceiver(pattern_);
  pattern_->setFocus();
}

BookSearchDialog::~BookSearchDialog() {
  // Releases the character table's target before the field is destroyed.
  setPriorityCharReceiver(nullptr);
  state_.bookSearch.dialogOpen = false;
}

SearchOutcome BookSearchDialog::run(QWidget* parent, AppState& state, Ui& ui) {
  BookSearchDialog dialog(state, ui, parent);
  dialog.exec();
  return dialog.outcome();
}

void BookSearchDialog::setUpField() {
  const BookSearchState& s = state_.bookSearch;
  const BookSlot& slot = state_.books[size_t(s.bookToSearch)];
  // The Hebrew field looks the same for any charset, so 0 stands for every Hebrew book. The field
  // is rebuilt only when the script or the Latin charset changes.
  const int charset = slot.hebrew ? 0 : slot.charset;
  if (slot.hebrew != fieldHebrew_ || charset != fieldCharset_) {
    const std::string kept = pattern_->bytes();
    if (slot.hebrew)
      pattern_->setHebrew(state_.settings.Opt_script == 1, std::max(6, state_.settings.FontH_size));
    else
      pattern_->setLatin(latinFieldFont(state_.settings), slot.charset);
    pattern_->setAutoFinal(state_.settings.Opt_autoend == 1);
    // The bytes of one script mean nothing in the other.
    pattern_->setBytes(slot.hebrew == fieldHebrew_ || fieldCharset_ < 0 ? kept : std::string());
    fieldHebrew_ = slot.hebrew;
    fieldCharset_ = charset;
  }
  vowels_->setEnabled(slot.hebrew);
  vowels_->setChecked(s.ignoreVowels);
  // Only a book with word tags has the lemma mode.
  const bool tagged = slot.hebrew && state_.words.tags(slot, ui_) != nullptr;
  lemmaMode_->setEnabled(tagged);
  // Lemma mode is forced off in an untagged book. lemmaModeChanged below then re-enables the text
  // fields and overrides the vowel box set just above.
  if (!tagged) lemmaMode_->setChecked(false);
  lemmaModeChanged();
}

void BookSearchDialog::lemmaModeChanged() {
  const bool lemma = lemmaMode_->isChecked();
  strong_->setEnabled(lemma);
  morph_->setEnabled(lemma);
  pattern_->setEnabled(!lemma);
  whole_->setEnabled(!lemma);
  // Ignoring vowels applies only to a text search in a Hebrew book.
  vowels_->setEnabled(!lemma && state_.books[size_t(state_.bookSearch.bookToSearch)].hebrew);
}

SearchOutcome BookSearchDialog::runLemmaSearch() {
  BookSearchState& s = state_.bookSearch;
  const BookSlot& slot = state_.books[size_t(s.bookToSearch)];
  const WordTags* tags = state_.words.tags(slot, ui_);
  LemmaQuery q;
  q.morphPattern = toUtf8(morph_->text().trimmed());
  const std::string number = toUtf8(strong_->text().trimmed());
  // The hint is shown when the book has no tags, when both fields are empty, or when the number
  // does not parse. EmptyPattern then keeps the dialog open.
  if (!tags || (number.empty() && q.morphPattern.empty()) ||
      (!number.empty() && !parseStrongNumber(number, q.number, q.sense))) {
    showMessage(ui_, Msg::LemmaSearchHint, Icon::Information, Buttons::Ok, {}, Answer::Ok,
                Msg::InformationCaption, true);
    return SearchOutcome::EmptyPattern;
  }
  // The lemma search uses the same range ends as the text search.
  return selin::runLemmaSearch(s, state_.books, s.bookToSearch, *tags, q, s.rangeFrom, s.rangeTo,
                               ui_);
}

void BookSearchDialog::fillRange() {
  const BookSearchState& s = state_.bookSearch;
  const BookSlot& slot = state_.books[size_t(s.bookToSearch)];
  const int charset = titleCharset(state_, slot);
  const VersePosition* ends[2] = {&s.rangeFrom, &s.rangeTo};
  for (int side = 0; side < 2; ++side) {
    const BookSelectors sel = fillBookSelectors(slot, *ends[side], SelectorMode::Full);
    const std::vector<std::string>* lists[3] = {&sel.books, &sel.chapters, &sel.verses};
    const int selected[3] = {sel.book, sel.chapter, sel.verse};
    for (int i = 0; i < 3; ++i) {
      QComboBox* c = range_[size_t(side * 3 + i)];
      c->clear();
      // The lists are rebuilt from scratch each time, because the chapter and verse lists depend
      // on the chosen book and chapter.
      for (const std::string& item : *lists[i]) c->addItem(fromLatin(item, charset));
      c->setCurrentIndex(selected[i]);
    }
  }
}

void BookSearchDialog::bookChosen(int index) {
  if (index < 0 || index >= int(bookSlots_.size())) return;
  BookSearchState& s = state_.bookSearch;
  s.bookToSearch = bookSlots_[size_t(index)];
  // A new book always resets the range to its whole file.
  wholeFileRange(state_.books[size_t(s.bookToSearch)], s.rangeFrom, s.rangeTo);
  s.rangeFrom.slot = s.rangeTo.slot = s.bookToSearch;
  setUpField();
  fillRange();
}

void BookSearchDialog::rangeChosen(int list, int index) {
  BookSearchState& s = state_.bookSearch;
  VersePosition& end = list < 3 ? s.rangeFrom : s.rangeTo;
  // list%3 picks book, chapter or verse, and list<3 picks the "from" end. All six lists are
  // refilled, because chooseRangeEnd may change the chapter and verse lists.
  end = chooseRangeEnd(state_.books[size_t(s.bookToSearch)], end, SelectorList(list % 3), index,
                       false);
  fillRange();
}

void BookSearchDialog::runSearch() {
  BookSearchState& s = state_.bookSearch;
  // The vowel option counts only while its box is enabled, so a checked box in a Latin book or in
  // lemma mode is ignored.
  s.ignoreVowels = vowels_->isEnabled() && vowels_->isChecked();
  s.wholeWords = whole_->isChecked();
  const SearchOutcome outcome = lemmaMode_->isChecked()
                                    ? runLemmaSearch()
                                    : runBookSearch(s, state_.books, ui_, pattern_->bytes());
  // Any other outcome leaves the dialog open for the input to be corrected, and outcome_ keeps its
  // previous value.
  if (outcome != SearchOutcome::NoHits && outcome != SearchOutcome::Hits) {
    s.dialogOpen = true;  // the dialog stays open
    return;
  }
  outcome_ = outcome;
  // Hits accepts and NoHits rejects; in both cases run returns outcome_.
  done(outcome == SearchOutcome::Hits ? QDialog::Accepted : QDialog::Rejected);
}

void BookSearchDialog::reject() {
  // Cancelling clears dialogOpen before the dialog closes; the destructor clears it again.
  state_.bookSearch.dialogOpen = false;
  QDialog::reject();
}

}  // namespace selin::gui
