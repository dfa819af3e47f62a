/*
 * Builds the print dialog, ties its fields to the PrintSettings kept in the app state, and prints
 * through a QPrinter it owns. The constructor lays out the widgets, picks the default printer and
 * fills the book, range and margin fields from the settings. Range and margin edits write straight
 * back into those settings. Preview and OK both first copy the other fields into the settings with
 * readFields, then lay the job out with the core's layout functions. Preview shows the first page
 * in the preview window; OK closes the dialog and paints every page on the printer in printJob,
 * while choosePrinter swaps the printer and refreshes everything through printerChanged.
 */
#include "gui/print/print_dialog.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "app/window_rules.h"
#include "book/book_window.h"
#include "gui/dialog_hooks.h"
#include "gui/dialogs/ok_cancel_row.h"
#include "gui/main_window.h"
#include "gui/print/print_preview.h"
#include "gui/qt_text.h"
#include "gui/widget_names.h"
#include "resources/strings.h"

namespace selin::gui {

namespace {

// Without any printer installed the job goes to a PDF file in the working directory; the
// printer dialog can choose another file or a printer.
constexpr const char* kDefaultPdfName = "selin.pdf";

// Object names for range_, in the order rangeList uses: 0..2 are the "from" book, chapter and
// verse lists, 3..5 the "to" lists.
constexpr const char* kRangeNames[6] = {"fromBookList", "fromChapterList", "fromVerseList",
                                        "toBookList",   "toChapterList",   "toVerseList"};
// Object names for margins_, indexed left, top, right, bottom, which matches MarginSide(i) as cast
// in the connects below.
constexpr const char* kMarginNames[4] = {"leftMarginField", "topMarginField", "rightMarginField",
                                         "bottomMarginField"};

}  // namespace

PrintDialog::PrintDialog(AppState& state, Ui& ui, PrintSettings& settings,
                         const BookSearchState* search, QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui), settings_(settings), search_(search) {
  setObjectName(QStringLiteral("printDialog"));
  // The settings are reset before any field reads them, so every field filled below shows the
  // values left by this call.
  resetPrintDialogValues(settings_);

  bookMode_ = new QRadioButton(uiText(4630), this);
  resultsMode_ = new QRadioButton(uiText(4631), this);
  synchronised_ = new QCheckBox(uiText(4635), this);
  separate_ = new QCheckBox(uiText(4639), this);
  book_ = new QComboBox(this);
  for (int i = 0; i < 6; ++i) {
    range_[size_t(i)] = new QComboBox(this);
    range_[size_t(i)]->setObjectName(QString::fromLatin1(kRangeNames[i]));
  }
  items_ = new QLineEdit(this);
  hebrewSize_ = new QLineEdit(this);
  latinSize_ = new QLineEdit(this);
  spacing_ = new QComboBox(this);
  for (int i = 0; i < 4; ++i) {
    margins_[size_t(i)] = new QLineEdit(this);
    margins_[size_t(i)]->setMaximumWidth(60);
    margins_[size_t(i)]->setObjectName(QString::fromLatin1(kMarginNames[i]));
  }
  output_ = new QLabel(this);
  output_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  printerButton_ = new QPushButton(uiText(4625), this);
  previewButton_ = new QPushButton(uiText(4626), this);
  withName(bookMode_, "bookModeRadio");
  withName(resultsMode_, "resultsModeRadio");
  withName(synchronised_, "synchronisedCheck");
  withName(separate_, "separatePagesCheck");
  withName(book_, "bookList");
  withName(items_, "itemNumbersField");
  withName(hebrewSize_, "hebrewSizeField");
  withName(latinSize_, "latinSizeField");
  withName(spacing_, "lineSpacingList");
  withName(printerButton_, "printerButton");
  withName(previewButton_, "previewButton");
  // Auto-default is off so that neither extra button becomes the one Enter presses when it takes
  // focus.
  for (QPushButton* b : {printerButton_, previewButton_}) b->setAutoDefault(false);

  // Layout: what to print, the range, the item numbers, fonts and spacing, margins, buttons.
  auto* modes = new QButtonGroup(this);
  modes->addButton(bookMode_);
  modes->addButton(resultsMode_);
  auto* what = new QGridLayout;
  what->addWidget(bookMode_, 0, 0);
  what->addWidget(book_, 0, 1);
  what->addWidget(synchronised_, 1, 1);
  auto* rangeBox = new QGroupBox(named("book.range"), this);
  auto* rangeGrid = new QGridLayout(rangeBox);
  rangeGrid->addWidget(new QLabel(named("book.range_from"), rangeBox), 0, 0);
  rangeGrid->addWidget(new QLabel(named("book.range_to"), rangeBox), 1, 0);
  for (int i = 0; i < 6; ++i) {
    // Book lists (i % 3 == 0) get a 140 pixel minimum width, chapter and verse lists 50. i / 3
    // picks the row (0 from, 1 to) and 1 + i % 3 the column after the label, so i = 4 lands at row
    // 1, column 2.
    range_[size_t(i)]->setMinimumWidth(i % 3 == 0 ? 140 : 50);
    rangeGrid->addWidget(range_[size_t(i)], i / 3, 1 + i % 3);
  }
  what->addWidget(rangeBox, 2, 1);
  what->addWidget(resultsMode_, 3, 0);
  what->addWidget(items_, 3, 1);
  auto* note = new QLabel(named("print.items_note"), this);
  note->setWordWrap(true);
  what->addWidget(note, 4, 1);

  auto* fonts = new QFormLayout;
  fonts->addRow(named("print.hebrew_font"), hebrewSize_);
  fonts->addRow(named("print.latin_font"), latinSize_);
  fonts->addRow(named("print.line_spacing"), spacing_);
  fonts->addRow(separate_);
  auto* marginBox = new QGroupBox(named("print.margins"), this);
  auto* marginGrid = new QGridLayout(marginBox);
  const char* marginNames[] = {"print.margin_left", "print.margin_top", "print.margin_right",
                               "print.margin_bottom"};
  for (int i = 0; i < 4; ++i) {
    // Two margins per row: i = 0..3 maps to rows 0, 0, 1, 1 and label columns 0, 2, 0, 2, each
    // field one column right of its label. For example, bottom (i = 3) is row 1, label column 2,
    // field column 3.
    marginGrid->addWidget(new QLabel(named(marginNames[i]), marginBox), i / 2, (i % 2) * 2);
    marginGrid->addWidget(margins_[size_t(i)], i / 2, (i % 2) * 2 + 1);
  }
  auto* settingsRow = new QHBoxLayout;
  settingsRow->addLayout(fonts);
  settingsRow->addWidget(marginBox);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(what);
  layout->addLayout(settingsRow);
  layout->addWidget(output_);
  // The printer and preview buttons are inserted at the front of the row that holds OK and Cancel.
  QHBoxLayout* buttons = addOkCancelRow(this, layout, 4601, 4602, ok_, cancel_);
  buttons->insertWidget(0, printerButton_);
  buttons->insertWidget(1, previewButton_);

  // The kept item numbers.
  items_->setText(fromUtf8(formatItemNumbers(settings_.itemNumbers)));

  // The default printer; a PDF file when the system has none.
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // With no default printer the QPrinter keeps its initial output; if that is PDF without a file
  // name, kDefaultPdfName is set.
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!info.isNull()) printer_->setPrinterName(info.printerName());
  if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty())
    printer_->setOutputFileName(QString::fromLatin1(kDefaultPdfName));
  // ready_ records whether the QPrinter is valid; run refuses to open the dialog when it is false.
  // printerChanged runs only for a valid printer, so geometry and margins are read only from one.
  ready_ = printer_->isValid();
  if (ready_) printerChanged();

  // Font sizes come from the kept settings, but spacing restarts at its first choice and the mode
  // at book printing.
  hebrewSize_->setText(QString::number(settings_.hebrewSize));
  latinSize_->setText(QString::number(settings_.latinSize));
  spacing_->addItems({"1", "1.5", "2"});
  spacing_->setCurrentIndex(0);
  bookMode_->setChecked(true);
  // Without search results only the book can be printed.
  const bool haveHits = search_ && search_->hitCount() > 0;
  // haveHits is captured once at construction. Clicking the results radio without hits re-checks
  // the book radio at once, so readFields sees printResults true only when the search had hits
  // when the dialog opened.
  connect(resultsMode_, &QRadioButton::clicked, this, [this, haveHits] {
    if (!haveHits) bookMode_->setChecked(true);
  });

  // The printable books; the active one is chosen, at its current verse.
  for (int slot : printableBooks(state_.books)) {
    // bookSlots_ maps each list entry to its slot in state_.books, because list positions need not
    // equal slot numbers; bookChosen indexes through it.
    const BookSlot& b = state_.books[size_t(slot)];
    bookSlots_.push_back(slot);
    book_->addItem(fromLatin(b.title, b.charset));
  }
  // chosen stays 0, the first printable book, unless the active book is in the list. For example,
  // slots {1, 3, 4} with active book 3 give chosen = 1.
  int chosen = 0;
  for (size_t i = 0; i < bookSlots_.size(); ++i)
    if (bookSlots_[i] == state_.main.activeBook) chosen = int(i);
  if (!bookSlots_.empty()) {
    settings_.printBook = bookSlots_[size_t(chosen)];
    const BookSlot& b = state_.books[size_t(settings_.printBook)];
    // Both range ends start at the book's current position with slot set to the book's index, so
    // the first range is that one position.
    settings_.rangeFrom = settings_.rangeTo = b.position;
    settings_.rangeFrom.slot = settings_.rangeTo.slot = b.index;
    book_->setCurrentIndex(chosen);
  }
  // fillRange runs even with no printable book; with printBook outside 0..kBookSlots-1 the lists
  // are filled from default BookSelectors.
  fillRange();

  connect(book_, &QComboBox::activated, this, &PrintDialog::bookChosen);
  for (int i = 0; i < 6; ++i)
    connect(range_[size_t(i)], &QComboBox::activated, this,
            [this, i](int index) { rangeChosen(i, index); });
  for (int i = 0; i < 4; ++i)
    connect(margins_[size_t(i)], &QLineEdit::editingFinished, this,
            [this, i] { marginLeft(MarginSide(i)); });
  connect(printerButton_, &QPushButton::clicked, this, &PrintDialog::choosePrinter);
  connect(previewButton_, &QPushButton::clicked, this, &PrintDialog::preview);
}

PrintDialog::~PrintDialog() = default;

bool PrintDialog::printerReady() const { return ready_; }

void PrintDialog::run(QWidget* parent, AppState& state, Ui& ui, const BookSearchState* search) {
  // Margins and item numbers are kept from one printing to the next.
  PrintDialog dialog(state, ui, state.print, search, parent);
  // With an invalid printer only the error is shown, and the dialog is destroyed on return without
  // being shown.
  if (!dialog.printerReady()) {
    showPrintError(ui, "print.printer_failed");
    return;
  }
  dialog.exec();
}

void PrintDialog::updateCaption() {
  QString name = printer_->printerName();
  // The job counts as going to a file when the output is PDF or the printer has no name. The
  // caption then names the file, and the label shows its absolute path, resolved against the
  // working directory for a bare name such as kDefaultPdfName.
  const bool toFile = printer_->outputFormat() == QPrinter::PdfFormat || name.isEmpty();
  if (toFile) name = printer_->outputFileName();
  setWindowTitle(uiText(2142) + QStringLiteral(" : ") + name);
  const QString shown = toFile ? QFileInfo(name).absoluteFilePath() : name;
  output_->setText(fromUtf8(fillMessage(
      stringText(toFile ? Msg::PrintingToFile : Msg::PrintingToPrinter), {toUtf8(shown)})));
}

void PrintDialog::printerChanged() {
  // Geometry is refreshed first because raiseMargins takes it. showMargins must follow so the
  // fields show the adjusted settings.
  geometry_ = printerGeometry(*printer_);
  updateCaption();
  raiseMargins(settings_, geometry_);
  showMargins();
}

void PrintDialog::showMargins() {
  // Each field is rewritten from the settings through formatMargin, replacing whatever was typed.
  for (int i = 0; i < 4; ++i)
    margins_[size_t(i)]->setText(
        QString::fromLatin1(formatMargin(marginOf(settings_, MarginSide(i)))));
}

void PrintDialog::marginLeft(MarginSide side) {
  const std::string text = toUtf8(margins_[size_t(side)]->text());
  // The text is parsed against the current geometry and stored, then the field is rewritten from
  // the stored value, so it shows the margin that will actually be used.
  marginOf(settings_, side) = marginFromField(text, geometry_, side);
  margins_[size_t(side)]->setText(QString::fromLatin1(formatMargin(marginOf(settings_, side))));
}

void PrintDialog::fillRange() {
  // A printBook outside 0..kBookSlots-1 leaves slot null, and every list is then filled from
  // default BookSelectors.
  const BookSlot* slot = settings_.printBook >= 0 && settings_.printBook < kBookSlots
                             ? &state_.books[size_t(settings_.printBook)]
                             : nullptr;
  // half 0 fills lists 0..2 from rangeFrom, and half 1 fills lists 3..5 from rangeTo.
  for (int half = 0; half < 2; ++half) {
    const VersePosition& at = half == 0 ? settings_.rangeFrom : settings_.rangeTo;
    BookSelectors s;
    if (slot) s = fillBookSelectors(*slot, at, SelectorMode::Full);
    const std::vector<std::string>* lists[] = {&s.books, &s.chapters, &s.verses};
    const int selected[] = {s.book, s.chapter, s.verse};
    for (int k = 0; k < 3; ++k) {
      QComboBox* box = range_[size_t(half * 3 + k)];
      // Each list is cleared first so that repeated calls replace its entries instead of appending
      // to them.
      box->clear();
      for (const std::string& text : *lists[k])
        box->addItem(k == 0 && slot ? fromLatin(text, slot->charset) : fromUtf8(text));
      box->setCurrentIndex(selected[k]);
    }
  }
}

void PrintDialog::bookChosen(int index) {
  // Indexes outside the list, such as -1 from an empty combo box, are ignored.
  if (index < 0 || index >= int(bookSlots_.size())) return;
  settings_.printBook = bookSlots_[size_t(index)];
  // printRangeForBook rewrites both range ends for the newly chosen book before the lists are
  // rebuilt.
  printRangeForBook(state_.books[size_t(settings_.printBook)], settings_.rangeFrom,
                    settings_.rangeTo);
  fillRange();
}

void PrintDialog::rangeChosen(int list, int index) {
  if (settings_.printBook < 0 || settings_.printBook >= kBookSlots) return;
  const BookSlot& slot = state_.books[size_t(settings_.printBook)];
  // "Do:" moves to the end: a new book to its last chapter, a new chapter to its last verse.
  const bool to = list >= 3;
  VersePosition& end = to ? settings_.rangeTo : settings_.rangeFrom;
  end = chooseRangeEnd(slot, end, SelectorList(list % 3), index, to);
  // All six lists are rebuilt because a new end can change which chapters and verses the other
  // lists offer.
  fillRange();
}

void PrintDialog::readFields() {
  settings_.printResults = resultsMode_->isChecked();
  // Synchronised books apply only to book printing, so the flag is false whenever results mode is
  // checked.
  settings_.allSynchronised = !settings_.printResults && synchronised_->isChecked();
  settings_.separateVerses = separate_->isChecked();
  // The index 0..2 is the position among the items "1", "1.5" and "2" added in the constructor.
  settings_.spacing = spacingForChoice(spacing_->currentIndex());
  settings_.latinSize = printFontSize(toUtf8(latinSize_->text()));
  settings_.hebrewSize = printFontSize(toUtf8(hebrewSize_->text()));
  // A margin field still being edited counts as it would after leaving it.
  for (int i = 0; i < 4; ++i) marginLeft(MarginSide(i));
}

void PrintDialog::readItems(bool rewrite) {
  // Without a search the hit count passed to parseItemNumbers is 0.
  const int hits = search_ ? search_->hitCount() : 0;
  settings_.itemNumbers = parseItemNumbers(toUtf8(items_->text()), hits, settings_.itemsGiven);
  // rewrite is true only from accept, so the field is normalised on printing but left as typed
  // during preview.
  if (rewrite && settings_.itemsGiven)
    items_->setText(fromUtf8(formatItemNumbers(settings_.itemNumbers)));
}

void PrintDialog::preview() {
  readFields();
  // Item numbers are parsed only in results mode; book printing ignores them.
  if (settings_.printResults) readItems(false);
  // Fonts are sized from the printer geometry's vertical dpi, so the preview measures text as the
  // printer would.
  const PrintFonts fonts = makePrintFonts(state_.settings, settings_, geometry_.dpiY);
  PrintLayout layout = makePrintLayout(geometry_, settings_, PrintTarget::Preview, fonts.metrics,
                                       printMeasure(fonts));
  const bool laidOut = layOutPrintJob(layout, settings_, state_.books, search_, ui_);
  // A failed layout still opens the preview, showing an empty page.
  const PrintPage page = laidOut ? layout.pages.front() : PrintPage{};
  // The preview window is created on first use as a child window of this dialog and reused after
  // that.
  if (!preview_) preview_ = new PrintPreviewWindow(this);
  preview_->showPage(renderPreviewPage(page, fonts, geometry_));
}

void PrintDialog::choosePrinter() {
  QPrintDialog dialog(printer_.get(), this);
  // The system dialog offers no page range, selection or collation, but keeps print to file.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  if (dialog.exec() != QDialog::Accepted) return;
  // The copy count is forced back to 1 after the system dialog, whatever was chosen there.
  printer_->setCopyCount(1);
  // A PDF output without a file name falls back to kDefaultPdfName, as in the constructor.
  if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty())
    printer_->setOutputFileName(QString::fromLatin1(kDefaultPdfName));
  printerChanged();
  // Focus returns to this dialog after the system dialog closes.
  activateWindow();
}

void PrintDialog::accept() {
  readFields();
  if (settings_.printResults) readItems(true);
  // QDialog::accept runs first, so the dialog is closed and the preview hidden by done before
  // printing starts; printed_ records the outcome.
  QDialog::accept();
  printed_ = printJob();
}

void PrintDialog::done(int result) {
  // Accept and reject both end in done, so the preview is hidden however the dialog closes.
  if (preview_) preview_->hide();
  QDialog::done(result);
}

bool PrintDialog::printJob() {
  PrintLayout layout;
  PrintFonts fonts;
  {
    // This wait cursor covers geometry, fonts and layout; painting gets its own further down.
    WaitCursor wait(ui_);
    // Geometry is read again from the printer here instead of reusing geometry_.
    geometry_ = printerGeometry(*printer_);
    fonts = makePrintFonts(state_.settings, settings_, geometry_.dpiY);
    layout = makePrintLayout(geometry_, settings_, PrintTarget::Printer, fonts.metrics,
                             printMeasure(fonts));
    // The range is checked before the job starts, so a bad range leaves no empty job behind.
    if (!layOutPrintJob(layout, settings_, state_.books, search_, ui_)) return false;
  }
  printer_->setDocName(named("print.document_name"));
  QPainter painter;
  // begin starts the job on the printer; if it fails nothing is printed and false is returned.
  if (!painter.begin(printer_.get())) {
    showPrintError(ui_, "print.job_failed");
    return false;
  }
  WaitCursor wait(ui_);
  for (size_t i = 0; i < layout.pages.size(); ++i) {
    // newPage comes before every page but the first. On failure the painter is ended before the
    // error is shown.
    if (i > 0 && !printer_->newPage()) {
      painter.end();
      showPrintError(ui_, "print.job_failed");
      return false;
    }
    paintPrintPage(painter, layout.pages[i], fonts);
  }
  // end finishes the job, and its failure is reported like the others.
  if (!painter.end()) {
    showPrintError(ui_, "print.job_failed");
    return false;
  }
  return true;
}

void runPrintDialog(MainWindow& window) {
  // The main window's own search state is passed, so search is never null on this path.
  PrintDialog::run(&window, window.state(), window.ui(), &window.state().bookSearch);
}

}  // namespace selin::gui
