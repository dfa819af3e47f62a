// The print dialog driven as a person drives it: a Czech book with a synchronised Hebrew book
// printed to a PDF file, the preview of the first page, a reversed range, margins typed outside
// their limits and the hits of a book search chosen by number.
#include <QPrinter>
#include <QtTest>

#include "app/app_state.h"
#include "book/book_file.h"
#include "book/book_writer.h"
#include "gui/main_window.h"
#include "gui/print/print_dialog.h"
#include "gui/print/print_preview.h"
#include "gui/qt_text.h"
#include "gui/screenshot.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"
#include "text/codepage.h"
#include "text/unicode.h"
#include "when_modal.h"

using namespace selin;
using namespace selin::gui;
using selin::test::RecordingUi;
using selin::test::TempDir;
using selin::test::whenModal;

namespace {

// Converts UTF-8 test text to the single-byte encoding numbered 238, the same charset the Czech
// book declares below, so its stored bytes match what the loader expects.
std::string czech(const char* utf8) { return utf8ToLatin(utf8, 238); }
// Keeps only the glyph string of the conversion, since the Hebrew book stores glyphs rather than
// Unicode text.
std::string hebrew(const char* utf8) { return unicodeToGlyphs(utf8).glyphs; }

// Builds one book, Genesis, with 3 chapters of 12 identical verses (36 in all), long enough for a
// PDF over 1000 bytes and for ranges that end at chapter 3 verse 12.
BookSource czechBook() {
  BookSource s;
  s.title = czech("Kralická bible");
  s.charset = 238;
  BookSourceBook gen{"Genesis", "Gen", {}};
  for (int c = 1; c <= 3; ++c)
    for (int v = 1; v <= 12; ++v)
      gen.verses.push_back(
          {c, v,
           czech("Na počátku stvořil Bůh nebe a zemi. Země pak byla nesličná a pustá, a tma "
                 "byla nad propastí, a Duch Boží vznášel se nad vodami.")});
  s.books.push_back(gen);
  return s;
}

// Uses the same 3 by 12 layout as czechBook so the two books line up verse by verse when printed
// synchronised; it sets the hebrew flag instead of a charset.
BookSource hebrewBook() {
  BookSource s;
  s.title = "Biblia Hebraica";
  s.hebrew = true;
  BookSourceBook gen{"Genesis", "Gen", {}};
  for (int c = 1; c <= 3; ++c)
    for (int v = 1; v <= 12; ++v)
      gen.verses.push_back({c, v, hebrew("בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ")});
  s.books.push_back(gen);
  return s;
}

// Serialises the source with buildBookFile and reads it back through loadBookFile, so the slot is
// filled as a real book file fills it; a failed load is recorded as a test failure and returns
// from this helper only.
void load(BookSlot& slot, const BookSource& source) {
  RecordingUi ui;
  QVERIFY(loadBookFile(slot, BookStream::fromBytes(buildBookFile(source)), ui));
  // Enabled and visible so the print dialog lists the book; the position is the book's current
  // place, which the tests check the dialog's initial range against.
  slot.enabled = slot.visible = true;
  slot.position = {slot.index, 1, 1, 3};
}

// Picks entry `index` of a list as a person does.
void choose(QComboBox* box, int index) {
  // setCurrentIndex alone does not emit activated, which Qt emits only for user choices, so the
  // signal is emitted by hand to run the dialog's handlers as a click would.
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// Redirects the dialog's printer to a PDF file and then calls printerChanged so the dialog updates
// what depends on the printer, such as the output label checked later.
void toPdf(PrintDialog& dialog, const QString& path) {
  dialog.printer().setOutputFormat(QPrinter::PdfFormat);
  dialog.printer().setOutputFileName(path);
  dialog.printerChanged();
}

// Counts pixels with a grey value below 128 as a rough measure of drawn text; a blank white page
// gives 0.
int darkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
  return n;
}

}  // namespace

class PrintDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  AppState state_;
  // Outlives each dialog, so item numbers a dialog stores reach the next one, as
  // searchHitsPrintByNumber checks.
  PrintSettings kept_;
  RecordingUi ui_;
  QWidget owner_;

 private slots:
  // Runs before every test: a new temp folder, new state and cleared messages, then book 0 Czech
  // and book 1 Hebrew, the latter marked synchronised so it can print beside book 0.
  void init() {
    dir_ = std::make_unique<TempDir>();
    state_ = AppState{};
    kept_ = PrintSettings{};
    ui_.clear();
    load(state_.books[0], czechBook());
    load(state_.books[1], hebrewBook());
    state_.books[1].synchronised = true;
    state_.settings.FontC_name = "DejaVu Sans";
  }

  void printsRangeWithSynchronisedBookToPdf() {
    PrintDialog dialog(state_, ui_, kept_, nullptr, &owner_);
    QVERIFY(dialog.printerReady());
    const QString pdf = QString::fromStdString(dir_->file("kniha.pdf"));
    toPdf(dialog, pdf);
    QVERIFY(dialog.windowTitle().startsWith(QStringLiteral("Tisk knihy : ")));
    // The dialog names the file the job goes to before anything is printed.
    QCOMPARE(dialog.outputLabel()->text(), QStringLiteral("Tisk do souboru: ") + pdf);
    // Both books are listed; the range starts at the active book's verse.
    QCOMPARE(dialog.bookList()->count(), 2);
    QCOMPARE(dialog.rangeList(2)->currentText(), QStringLiteral("3"));
    QCOMPARE(dialog.rangeList(4)->currentText(), QStringLiteral("1"));
    // Entry 2 of the end-chapter list is chapter 3, and the end verse moves to 12, the last verse
    // of the 3 by 12 book.
    choose(dialog.rangeList(4), 2);  // "Do:" chapter 3 moves to its last verse
    QCOMPARE(dialog.rangeList(5)->currentText(), QStringLiteral("12"));
    dialog.synchronisedBox()->setChecked(true);
    dialog.separateBox()->setChecked(true);
    QVERIFY(saveScreenshot(dialog, QStringLiteral(SELIN_SCREENSHOT_DIR "/print_dialog.png")));
    // Accepting prints at once, so printed() and the file can be checked on the next lines.
    dialog.accept();
    QVERIFY(dialog.printed());
    QVERIFY(ui_.messages.empty());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A real document is well over 1000 bytes and begins with the PDF signature "%PDF".
    QVERIFY(file.size() > 1000);
    QCOMPARE(file.read(4), QByteArray("%PDF"));
  }

  void previewPaintsTheFirstPage() {
    PrintDialog dialog(state_, ui_, kept_, nullptr, &owner_);
    toPdf(dialog, QString::fromStdString(dir_->file("nahled.pdf")));
    // Entry 1 is the Hebrew book; choosing it resets the range to its whole file, Genesis up to
    // verse 12.
    choose(dialog.bookList(), 1);  // the Hebrew book: its whole file
    QCOMPARE(dialog.rangeList(3)->currentText(), QStringLiteral("Genesis"));
    QCOMPARE(dialog.rangeList(5)->currentText(), QStringLiteral("12"));
    dialog.separateBox()->setChecked(true);
    dialog.preview();
    PrintPreviewWindow& preview = *dialog.previewWindow();
    // A window of the dialog, in front of it.
    QCOMPARE(preview.parentWidget(), &dialog);
    QVERIFY(preview.isWindow());
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    QCOMPARE(preview.windowTitle(), QStringLiteral("Náhled před tiskem"));
    QCOMPARE(preview.objectName(), QStringLiteral("printPreview"));
    QVERIFY(!preview.page().isNull());
    QVERIFY(darkPixels(preview.page()) > 500);
    // The page keeps its proportions inside the client area.
    const QRect r = preview.pageRect();
    // The ratios are compared within 0.02 because scaling the page to whole pixels shifts its
    // ratio slightly.
    QVERIFY(qAbs(double(r.width()) / r.height() -
                 double(preview.page().width()) / preview.page().height()) < 0.02);
    // The preview draws into an image, so the PDF file must not exist yet.
    QVERIFY(!QFile::exists(QString::fromStdString(dir_->file("nahled.pdf"))));
    preview.resize(600, 800);
    QVERIFY(saveScreenshot(preview, QStringLiteral(SELIN_SCREENSHOT_DIR "/print_preview.png")));
    // Printing closes the preview with the dialog.
    dialog.preview();
    QVERIFY(preview.isVisible());
    dialog.accept();
    QVERIFY(dialog.printed());
    QVERIFY(!preview.isVisible());
  }

  void reversedRangeShowsMessageAndPrintsNothing() {
    PrintDialog dialog(state_, ui_, kept_, nullptr, &owner_);
    const QString pdf = QString::fromStdString(dir_->file("zadny.pdf"));
    toPdf(dialog, pdf);
    // Entry 2 sets the start chapter to 3 while the end is still 1:3, so the start lies after the
    // end.
    choose(dialog.rangeList(1), 2);  // "Od:" Genesis 3:1 after "Do:" 1:3
    dialog.preview();
    // Preview reports the bad range once and leaves the page blank; accept reports it again
    // (second message), prints nothing and writes no file.
    QCOMPARE(ui_.messages.size(), size_t(1));
    QCOMPARE(fromUtf8(ui_.messages[0].text), QStringLiteral("Nesprávný rozsah tisku"));
    QCOMPARE(darkPixels(dialog.previewWindow()->page()), 0);
    dialog.accept();
    QVERIFY(!dialog.printed());
    QCOMPARE(ui_.messages.size(), size_t(2));
    QVERIFY(!QFile::exists(pdf));
  }

  void marginsStayInsideTheirLimits() {
    PrintDialog dialog(state_, ui_, kept_, nullptr, &owner_);
    toPdf(dialog, QString::fromStdString(dir_->file("okraje.pdf")));
    const PrinterGeometry g = printerGeometry(dialog.printer());
    QLineEdit* left = dialog.marginField(MarginSide::Left);
    QCOMPARE(left->text(), QStringLiteral("25.4"));
    // setText does not emit editingFinished, so it is emitted by hand; 500 is clamped to the
    // maximum margin for this printer's geometry.
    left->setText(QStringLiteral("500"));
    emit left->editingFinished();
    QCOMPARE(dialog.settings().marginLeft, maximumMargin(g, MarginSide::Left));
    QLineEdit* top = dialog.marginField(MarginSide::Top);
    // 0 is raised to the minimum margin, and the field is rewritten with that value in
    // formatMargin's text form.
    top->setText(QStringLiteral("0"));
    emit top->editingFinished();
    QCOMPARE(dialog.settings().marginTop, minimumMargin(g, MarginSide::Top));
    QCOMPARE(top->text(), QString::fromStdString(formatMargin(minimumMargin(g, MarginSide::Top))));
  }

  void searchHitsPrintByNumber() {
    // Without hits the results choice does not stick.
    {
      PrintDialog dialog(state_, ui_, kept_, nullptr, &owner_);
      // With no search state the results mode does not stay chosen and book mode stays checked.
      dialog.resultsMode()->click();
      QVERIFY(dialog.bookMode()->isChecked());
    }
    BookSearchState search;
    search.searchedBook = 0;
    // Three hits in chapter 1 of book 0, at verses 2, 5 and 7.
    for (int v : {2, 5, 7}) search.hits.push_back(LocateVerse(state_.books[0], {0, 1, 1, v}));
    PrintDialog dialog(state_, ui_, kept_, &search, &owner_);
    const QString pdf = QString::fromStdString(dir_->file("vysledky.pdf"));
    toPdf(dialog, pdf);
    dialog.resultsMode()->click();
    QVERIFY(dialog.resultsMode()->isChecked());
    // Of 0, 3, x and 99 the test expects only 3 to remain after printing, both in the field and in
    // kept_, with three hits to choose from.
    dialog.itemField()->setText(QStringLiteral("0,3,x,99"));
    dialog.accept();
    QVERIFY(dialog.printed());
    QCOMPARE(dialog.itemField()->text(), QStringLiteral("3"));
    QCOMPARE(kept_.itemNumbers, std::vector<int>{3});
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The kept numbers fill the field the next time.
    PrintDialog again(state_, ui_, kept_, &search, &owner_);
    QCOMPARE(again.itemField()->text(), QStringLiteral("3"));
  }

  void bookMenuCommandOpensTheDialog() {
    MainWindow window(ui_);
    StartOptions options;
    options.splash = false;
    window.startUp(options);
    ui_.clear();
    // No book is loaded yet, so the command shows a single information message instead of the
    // dialog.
    window.command(Command::Print);  // no book window shown: nothing to print
    QCOMPARE(ui_.messages.size(), size_t(1));
    QVERIFY(ui_.messages[0].textId == Msg::NothingToPrint);
    QCOMPARE(ui_.messages[0].icon, Icon::Information);

    // Loading slot 2 gives the dialog exactly one book; the modal handler records the caption and
    // count and rejects, so no further message is added.
    load(window.state().books[2], czechBook());
    QString caption;
    int books = 0;
    whenModal<PrintDialog>([&](PrintDialog* d) {
      caption = d->windowTitle();
      books = d->bookList()->count();
      d->reject();
    });
    window.command(Command::Print);
    QVERIFY(caption.startsWith(QStringLiteral("Tisk knihy : ")));
    QCOMPARE(books, 1);
    QCOMPARE(ui_.messages.size(), size_t(1));
    window.shutDown();
  }
};

// QTEST_MAIN creates the application and runs each private slot; the moc include supplies the
// meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(PrintDialogTest)
#include "print_dialog_test.moc"
