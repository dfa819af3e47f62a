// The file dialogs driven as a person drives them: browsing for files, typing names, ticking
// boxes and pressing OK or "Storno", then checking the slots, the files on disk and the
// messages. Fixtures are written with the core's own writers into a fresh working directory.
#include <QtTest>
#include <memory>

#include "dialog_helper.h"
#include "when_modal.h"
#include "support/file_builders.h"
#include "dictionary/maintenance.h"
#include "gui/dialogs/append_dialog.h"
#include "gui/dialogs/new_file_dialog.h"
#include "gui/dictionary/dictionary_file_slots.h"
#include "gui/lexicon/lexicon_file_slots.h"
#include "gui/dialogs/title_dialog.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/qt_ui.h"
#include "gui/screenshot.h"
#include "platform/clock.h"
#include "text/codepage.h"
#include "app/settings.h"

using namespace selin;
using namespace selin::gui;
using selin::test::DialogHelper;
using selin::test::RecordingUi;
using selin::test::TempDir;
using selin::test::whenModal;

namespace {

// Converts UTF-8 test text with utf8ToLatin and code page 238, which is the byte form the slots'
// titles and the files' headers are compared against below.
std::string czech(const char* utf8) { return utf8ToLatin(utf8, 238); }

// A real mouse click through QTest, so the button emits clicked() and the dialog's own slot runs
// just as it would for a person.
void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// setText alone does not emit editingFinished, so the signal is sent by hand. The new-file dialog
// keeps the item width and label only once this signal arrives; newLexiconWithItems relies on it
// when it switches items.
void typeInto(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->setText(text);
  emit field->editingFinished();  // leaving the field, as a person does
}

// A settings file that opens the fixture pair at start-up, from Hebrew active.
void writeSessionSettings() {
  AppSettings s;
  s.dict[0] = {1, "pair.2he"};  // Dict0C: pair 1 into Hebrew
  s.dict[1] = {1, "pair.he2"};  // Dict0H: pair 1 from Hebrew
  s.Opt_splash = 0;
  s.Opt_chartable = 0;
  // The first six lines of the default settings text are kept unchanged. pos ends just past the
  // sixth newline, and everything after it is replaced by one formatted line per setting,
  // kSettingLineCount lines in all, taken from s.
  const std::string def = defaultSettingsText(AppSettings{});
  size_t pos = 0;
  for (int i = 0; i < 6; ++i) pos = def.find('\n', pos) + 1;
  std::string text = def.substr(0, pos);
  for (int i = 0; i < kSettingLineCount; ++i) text += formatSettingLine(s, i) + "\n";
  test::writeFile("selin.ini", text);
}

}  // namespace

// Each test gets a fresh temporary working directory, a RecordingUi that records messages and
// answers file choices, and an empty AppState. The fixture files from init are opened straight
// into slots or through the dialogs under test.
class DialogsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> dir_;
  RecordingUi ui_;
  std::unique_ptr<AppState> state_;

  // A dictionary slot by direction and pair. In FileSlotsDialog the field index is direction * 3 +
  // pair, so field 3 is slot(1, 0).
  DictionarySlot& slot(int direction, int pair) { return state_->dict.at(direction, pair); }
  // Opens a fixture directly into a slot with the test helper, without going through any dialog.
  void openDictionary(int direction, int pair, const std::string& name) {
    test::openInto(slot(direction, pair), name, direction);
  }

 private slots:
  // Both pair files hold the same single entry, one per direction. The lexicon has one item 10
  // wide and one record; its title is checked as "Test lexicon" below.
  void init() {
    dir_ = std::make_unique<TempDir>();
    ui_ = RecordingUi();
    state_ = std::make_unique<AppState>();
    test::writeDictionary("pair.2he", kIntoHebrew, {{"den", "\x4d\xa1\x45\x49", 's'}});
    test::writeDictionary("pair.he2", kFromHebrew, {{"\x4d\xa1\x45\x49", "den", 's'}});
    test::makeLexicon("lexicon.lex", {test::item(10, 1, "Strong")}, {{"ab", {"H1"}, "otec"}});
  }
  // state_ is reset first, so that any files its slots still hold open are closed before the
  // temporary directory is removed.
  void cleanup() {
    state_.reset();
    dir_.reset();
  }

  // The real message box of the program: a lexicon chosen for a dictionary slot is damaged.
  void openDictionariesRefusesALexicon() {
    // QtUi shows real message boxes and file dialogs, so DialogHelper answers them. Its actions
    // are queued in the order the dialogs will appear: first the file dialog, then the error box.
    QtUi qtUi;
    DialogHelper helper;
    DictionaryFileSlots dictionaries(*state_);
    FileSlotsDialog dialog(dictionaries, qtUi);
    dialog.show();
    helper.chooseFile("lexicon.lex");
    helper.answerMessage(QMessageBox::Ok);
    // The click blocks in the modal file dialog and then in the message box until the helper has
    // acted on each one.
    click(dialog.browseButton(0));
    // QTRY_VERIFY keeps the event loop running until both queued actions have been used up.
    QTRY_VERIFY(helper.idle());
    QCOMPARE(int(helper.messages.size()), 1);
    QCOMPARE(helper.messages[0].text, QString::fromUtf8("Soubor lexicon.lex je porušen!"));
    QCOMPARE(helper.messages[0].caption, QString::fromUtf8("Chyba"));
    QCOMPARE(helper.messages[0].icon, QMessageBox::Critical);
    QVERIFY(dialog.nameField(0)->text().isEmpty());

    // Typed by hand and confirmed: refused the same way, and the dialog stays.
    dialog.nameField(0)->setText("lexicon.lex");
    // The name is typed straight into the field, so the file is only checked when OK is pressed.
    dialog.openBox(0)->setChecked(true);
    helper.answerMessage(QMessageBox::Ok);
    click(dialog.okButton());
    QTRY_VERIFY(helper.idle());
    QCOMPARE(helper.messages.at(1).text, QString::fromUtf8("Soubor lexicon.lex je porušen!"));
    QVERIFY(dialog.isVisible());
    // The dialog was never accepted, so result() still holds QDialog::Rejected, its value before
    // any accept.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(slot(0, 0).fileName.empty());
    dialog.reject();
  }

  void openDictionariesBrowse_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("file");
    // Each field takes only its own extension. Fields below 3 are into Hebrew, and 3 and above are
    // from Hebrew; the message ids are the ones RecordingUi records.
    QTest::addColumn<int>("message");  // 0: the field takes the file
    QTest::newRow("into Hebrew") << 0 << "pair.2he" << 0;
    QTest::newRow("from Hebrew") << 4 << "pair.he2" << 0;
    QTest::newRow("other direction") << 1 << "pair.he2" << 2027;
    QTest::newRow("other direction back") << 3 << "pair.2he" << 2027;
    QTest::newRow("lexicon in a from-Hebrew slot") << 5 << "lexicon.lex" << 2025;
  }

  void openDictionariesBrowse() {
    QFETCH(int, field);
    QFETCH(QString, file);
    QFETCH(int, message);
    DictionaryFileSlots dictionaries(*state_);
    FileSlotsDialog dialog(dictionaries, ui_);
    // The script gives an absolute path, and the field must end up holding only the bare name.
    ui_.scriptFile(toUtf8(QDir::currentPath() + "/" + file));
    click(dialog.browseButton(field));
    // The filter follows the field's direction. For example, field 4 is not below 3, so the file
    // dialog is offered *.he2.
    QCOMPARE(ui_.fileChoices.at(0).filters.at(0).pattern,
             std::string(field < 3 ? "*.2he" : "*.he2"));
    if (message == 0) {
      QVERIFY(ui_.messages.empty());
      QCOMPARE(dialog.nameField(field)->text(), file);  // the bare name only
      QCOMPARE(dialog.titleLabel(field)->text(), QString("Test"));
    } else {
      QCOMPARE(ui_.ids(), std::vector<int>{message});
      QVERIFY(dialog.nameField(field)->text().isEmpty());
    }
  }

  void openDictionariesOkAndCancel() {
    openDictionary(0, 0, "pair.2he");
    state_->dict.at(0, 0).open = 1;
    {
      DictionaryFileSlots dictionaries(*state_);
      FileSlotsDialog dialog(dictionaries, ui_);
      // Building the dialog closes every slot's file, and the files are reopened only on OK or
      // cancel.
      QVERIFY(!slot(0, 0).file.isOpen());  // no dictionary is open while the dialog is
      QVERIFY(dialog.openBox(0)->isChecked());
      QCOMPARE(dialog.nameField(0)->text(), QString("pair.2he"));
      // A name that differs only in case counts as the same file. The first OK is refused with the
      // single message checked next.
      dialog.nameField(3)->setText("PAIR.2HE");  // the same file twice
      dialog.openBox(3)->setChecked(true);
      click(dialog.okButton());
      QCOMPARE(ui_.ids(), std::vector<int>{2031});
      dialog.nameField(3)->setText("pair.he2");
      dialog.nameField(1)->setText(" pair.he2");  // a leading blank empties the field
      dialog.openBox(1)->setChecked(true);
      click(dialog.okButton());
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      // After the leading blank emptied field 1, its open box is unticked on accept.
      QVERIFY(!dialog.openBox(1)->isChecked());
    }
    // Field 0 opened slot(0, 0) and field 3 opened slot(1, 0) with pair.he2's one entry. Field 1,
    // which is slot(0, 1), stayed closed.
    QVERIFY(slot(0, 0).usable());
    QVERIFY(slot(1, 0).usable());
    QCOMPARE(slot(1, 0).count, 1);
    QCOMPARE(slot(0, 1).open, 0);

    // Run modally and cancelled: the same files are open again.
    DialogHelper helper;
    // The helper rejects the next modal dialog, so run() returns false and the slots get back the
    // files they had.
    helper.cancel();
    DictionaryFileSlots again(*state_);
    QVERIFY(!FileSlotsDialog::run(nullptr, again, ui_));
    QVERIFY(slot(0, 0).usable());
    QVERIFY(slot(1, 0).usable());
  }

  void openLexicons() {
    LexiconFileSlots lexicons(*state_);
    FileSlotsDialog dialog(lexicons, ui_);
    // A dictionary file under a lexicon name is refused with the same id as a lexicon offered to a
    // dictionary slot.
    test::writeFile("dictionary.lex", test::readFile("pair.2he"));
    ui_.scriptFile("dictionary.lex");
    click(dialog.browseButton(0));
    QCOMPARE(ui_.ids(), std::vector<int>{2025});
    QCOMPARE(ui_.fileChoices.at(0).filters.at(0).pattern, std::string("*.lex"));
    ui_.scriptFile("lexicon.lex");
    click(dialog.browseButton(1));
    QCOMPARE(dialog.nameField(1)->text(), QString("lexicon.lex"));
    QCOMPARE(dialog.titleLabel(1)->text(), QString("Test lexicon"));
    dialog.openBox(1)->setChecked(true);
    click(dialog.okButton());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Only slot 1 was ticked, so slot 0 stays unusable.
    QVERIFY(state_->lex[1].usable());
    QCOMPARE(state_->lex[1].itemCount, 1);
    QVERIFY(!state_->lex[0].usable());
  }

  void newDictionary() {
    NewFileDialog dialog(*state_, ui_);
    // The extension label follows the type list: index 0 gives .2he and index 1 gives .he2. The
    // width field and the lexicon group stay disabled for dictionaries until they are chosen.
    QCOMPARE(dialog.extensionLabel()->text(), QString(".2he"));
    QVERIFY(!dialog.widthField()->isEnabled());
    QVERIFY(!dialog.lexiconGroup()->isEnabled());
    dialog.typeList()->setCurrentIndex(1);
    QCOMPARE(dialog.extensionLabel()->text(), QString(".he2"));
    dialog.typeList()->setCurrentIndex(0);
    typeInto(dialog.nameField(), "slovnik.txt");
    typeInto(dialog.titleField(), QString::fromUtf8("Můj slovník"));
    click(dialog.customWidth());
    QVERIFY(dialog.widthField()->isEnabled());
    typeInto(dialog.widthField(), "40");
    click(dialog.okButton());
    // "slovnik.txt" loses its extension with a message. The dialog still accepts and appends the
    // type's own extension, giving slovnik.2he.
    QCOMPARE(ui_.ids(), std::vector<int>{2011});  // the extension was cut off
    QCOMPARE(dialog.nameField()->text(), QString("slovnik"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.createdName(), std::string("slovnik.2he"));

    NewFilePlan plan;
    plan.type = kNewIntoHebrew;
    plan.fileName = "slovnik.2he";
    plan.title = czech("Můj slovník");
    plan.width = 40;
    // The expected header is built by the same core writer with today's date, and the written file
    // must match it byte for byte.
    const HeaderBytes expected = newDictionaryHeader(plan, StandardLatinOrder, todayDate());
    QCOMPARE(test::readFile("slovnik.2he"),
             std::string(reinterpret_cast<const char*>(expected.data()), expected.size()));
  }

  void newFileRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("width");  // empty: the standard width
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<int>("message");
    // Widths 4 and 101 are both refused with the same id, so an accepted width lies between them.
    // The empty width column leaves the standard width in place.
    QTest::newRow("width 4") << "a"
                             << "4"
                             << "238" << 2009;
    QTest::newRow("width 101") << "a"
                               << "101"
                               << "238" << 2009;
    QTest::newRow("code page 256") << "a"
                                   << ""
                                   << "256" << 2117;
    QTest::newRow("only an extension") << ".2he"
                                       << ""
                                       << "238" << 2013;
    QTest::newRow("a slot's file") << "PAIR"
                                   << ""
                                   << "238" << 2019;
  }

  void newFileRefusals() {
    QFETCH(QString, name);
    QFETCH(QString, width);
    QFETCH(QString, codePage);
    QFETCH(int, message);
    // Slot (0, 2) names pair.2he, so the "PAIR" row, which becomes PAIR.2he, collides with it
    // regardless of case.
    state_->dict.at(0, 2).fileName = "pair.2he";
    NewFileDialog dialog(*state_, ui_);
    dialog.nameField()->setText(name);
    if (!width.isEmpty()) {
      click(dialog.customWidth());
      dialog.widthField()->setText(width);
    }
    dialog.codePageField()->setText(codePage);
    click(dialog.okButton());
    QCOMPARE(ui_.ids().back(), message);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A refused plan writes nothing to disk.
    QVERIFY(!test::exists("a.2he"));
  }

  void newLexiconWithItems() {
    NewFileDialog dialog(*state_, ui_);
    // Type index 2 is a lexicon. Its item group is enabled and its sort-order group is disabled.
    dialog.typeList()->setCurrentIndex(2);
    QVERIFY(dialog.lexiconGroup()->isEnabled());
    QVERIFY(!dialog.sortGroup()->isEnabled());
    typeInto(dialog.nameField(), "lex2");
    // List index 2 gives two items, each starting 10 wide and labelled "Item n".
    dialog.itemCountList()->setCurrentIndex(2);
    QCOMPARE(dialog.itemList()->count(), 2);
    QCOMPARE(dialog.itemWidthField()->text(), QString("10"));
    QCOMPARE(dialog.labelField()->text(), QString("Item 1"));
    typeInto(dialog.itemWidthField(), "12");
    typeInto(dialog.labelField(), "Tvar");
    dialog.itemList()->setCurrentIndex(1);
    QCOMPARE(dialog.labelField()->text(), QString("Item 2"));
    // The attribute is set on item 1 only. Switching back to item 0 shows its own edited width 12
    // and attribute 0, which proves each item keeps its own values.
    dialog.attributeList()->setCurrentIndex(2);  // "Systémová data"
    dialog.itemList()->setCurrentIndex(0);
    QCOMPARE(dialog.itemWidthField()->text(), QString("12"));
    QCOMPARE(dialog.attributeList()->currentIndex(), 0);
    click(dialog.okButton());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(ui_.messages.empty());

    const std::string h = test::readFile("lex2.lex");
    // The new lexicon is a bare 1024-byte header. Each item descriptor holds the width in byte 0
    // and the attribute in byte 1, where list index 2 is stored as 16. The label is
    // zero-terminated from byte 4.
    QCOMPARE(h.size(), size_t(1024));
    QCOMPARE(h.substr(0, 6), std::string("hblx\x02\x01", 6));
    QCOMPARE(int(uint8_t(h[lex::kItemCountOffset])), 2);
    const char* item0 = h.data() + lex::kItemsOffset;
    const char* item1 = item0 + lex::kItemDescriptorSize;
    QCOMPARE(int(item0[0]), 12);
    QCOMPARE(int(item0[1]), 0);
    QCOMPARE(std::string(item0 + 4), std::string("Tvar"));
    QCOMPARE(int(item1[0]), 10);
    QCOMPARE(int(item1[1]), 16);
    QCOMPARE(std::string(item1 + 4), std::string("Item 2"));
  }

  void newDictionaryWithCustomOrder() {
    test::writeFile("order.tab", "98,0,0\n97,0,0\n0,0,0\n");  // "b" sorts before "a"
    NewFileDialog dialog(*state_, ui_);
    // With no file chosen, the custom-order button falls back to the standard order.
    ui_.scriptFile(std::nullopt);  // cancelled: the standard order again
    click(dialog.customOrder());
    QVERIFY(dialog.standardOrder()->isChecked());
    ui_.scriptFile("missing.tab");
    click(dialog.customOrder());
    // A table file that cannot be read is reported and also falls back to the standard order.
    QCOMPARE(ui_.ids(), std::vector<int>{2080});
    QVERIFY(dialog.standardOrder()->isChecked());
    ui_.scriptFile("order.tab");
    click(dialog.customOrder());
    QVERIFY(dialog.customOrder()->isChecked());
    QCOMPARE(ui_.fileChoices.back().filters.at(0).pattern, std::string("*.tab"));
    QVERIFY(!(dialog.workingOrder() == StandardLatinOrder));
    // The order table's first line maps to entry 0, so 'b' comes first.
    QCOMPARE(int(dialog.workingOrder().entries[0]), int('b'));
    // Another type selects the standard order again.
    dialog.typeList()->setCurrentIndex(1);
    QVERIFY(dialog.standardOrder()->isChecked());
    QVERIFY(dialog.workingOrder() == StandardLatinOrder);
  }

  void appendThroughTheDialog() {
    test::writeDictionary("a.2he", kIntoHebrew,
                          {{"den", "\x4d\xa1\x45\x49", 's'}, {"otec", "\x41\x40", 's'}});
    // b.2he uses widths of 40, unlike a.2he, so appending it raises the width message.
    test::writeDictionary("b.2he", kIntoHebrew,
                          {{"den", "\x4d\xa1\x45\x49", 's'}, {"voda", "\x4d\x49\x4e", 's'}},
                          test::sameWidths(40));
    openDictionary(0, 0, "a.2he");
    state_->main.activeDirection = 0;
    state_->main.activeSlot = 0;
    AppendDialog dialog(*state_, ui_);
    QVERIFY(dialog.currentWidth()->isChecked());
    QVERIFY(dialog.removeRepeated()->isChecked());
    QVERIFY(dialog.fileField()->isReadOnly());
    // With no file chosen, OK only beeps and the dialog stays open.
    click(dialog.okButton());  // nothing chosen yet: only the beep
    QCOMPARE(ui_.beeps, 1);
    QVERIFY(dialog.result() != QDialog::Accepted);

    ui_.scriptFile("b.2he");
    click(dialog.browseButton());
    QCOMPARE(ui_.ids(), std::vector<int>{2057});  // the widths differ: told, and taken
    QCOMPARE(dialog.fileField()->text(), QString("b.2he"));
    QCOMPARE(ui_.fileChoices.at(0).filters.at(0).pattern, std::string("*.2he;*.he2"));
    // The larger of the two widths, 40, is chosen, and the final message names it.
    click(dialog.largerWidth());
    click(dialog.okButton());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(ui_.ids().back(), 2059);
    QVERIFY(QString::fromStdString(ui_.messages.back().text).contains("40"));
    const DictionarySlot& s = slot(0, 0);
    QVERIFY(s.usable());
    QCOMPARE(s.latinWidth, 40);
    // a.2he has den and otec, b.2he has den and voda. Four records minus the repeated den leaves
    // 3, in the order den, otec, voda, which puts voda at index 2.
    QCOMPARE(s.count, 3);  // "den" twice: the repeated one removed
    QCOMPARE(test::dumpRecords(s).at(2).substr(0, 5), std::string("voda|"));
  }

  void appendRefusesAnOpenFile() {
    openDictionary(0, 0, "pair.2he");
    state_->main.activeDirection = 0;
    AppendDialog dialog(*state_, ui_);
    ui_.scriptFile("pair.2he");
    click(dialog.browseButton());
    // The file is already open in slot (0, 0), so it is refused and the field stays empty.
    QCOMPARE(ui_.ids(), std::vector<int>{2055});
    QVERIFY(dialog.fileField()->text().isEmpty());
  }

  void titleOfADictionary() {
    openDictionary(1, 0, "pair.he2");
    state_->main.activeDirection = 1;
    TitleDialog dialog(*state_, ui_);
    QCOMPARE(dialog.oldTitle()->text(), QString("Test"));
    QCOMPARE(dialog.newTitle()->text(), QString("Test"));
    const QString title = QString::fromUtf8("Hebrejsko-český slovník pro začátečníky a pokročilé");
    typeInto(dialog.newTitle(), title);
    click(dialog.okButton());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The new title is longer than 39 characters and is cut to 39. The header stores those 39
    // bytes followed by a zero in a 40-byte field.
    const std::string expected = czech(toUtf8(title.left(39)).c_str());
    QCOMPARE(slot(1, 0).title, expected);
    QCOMPARE(test::readFile("pair.he2").substr(dict::kTitleOffset, 40), expected + '\0');
    QVERIFY(slot(1, 0).usable());
  }

  void titleOfALexicon() {
    test::openLexiconFixture(state_->lex[2], "lexicon.lex", ui_);
    // activeKind 1 with activeSlot 2 points the title dialog at lex[2] rather than at a
    // dictionary.
    state_->main.activeKind = 1;
    state_->main.activeSlot = 2;
    TitleDialog dialog(*state_, ui_);
    QCOMPARE(dialog.oldTitle()->text(), QString("Test lexicon"));
    typeInto(dialog.newTitle(), QString::fromUtf8("Lexikon"));
    // "Storno" changes nothing.
    click(dialog.cancelButton());
    // The cancelled dialog leaves both the slot's title and the file unchanged.
    QCOMPARE(state_->lex[2].title, std::string("Test lexicon"));
    TitleDialog again(*state_, ui_);
    typeInto(again.newTitle(), QString::fromUtf8("Lexikon"));
    click(again.okButton());
    QCOMPARE(state_->lex[2].title, std::string("Lexikon"));
    // The new title is written into the lexicon header at kTitleOffset, zero-terminated.
    QCOMPARE(test::readFile("lexicon.lex").substr(lex::kTitleOffset, 8),
             std::string("Lexikon\0", 8));
    QVERIFY(state_->lex[2].usable());
  }

  // The menu commands of the main window open the dialogs modally and refresh afterwards.
  void mainWindowRunsTheDialogs() {
    // The pair from the settings is opened at start-up, so the from-Hebrew slot starts with one
    // entry.
    writeSessionSettings();
    MainWindow window(ui_);
    StartOptions options;
    options.splash = false;
    window.startUp(options);
    window.show();
    QVERIFY(ui_.messages.empty());
    QCOMPARE(window.state().dict.at(kFromHebrew, 0).count, 1);

    // whenModal is set up before each command, because command() does not return until the modal
    // dialog has closed.
    whenModal<TitleDialog>([](TitleDialog* d) {
      d->newTitle()->setText(QString::fromUtf8("Párový slovník"));
      click(d->okButton());
    });
    window.command(Command::Title);
    QCOMPARE(window.state().dict.at(kFromHebrew, 0).title, czech("Párový slovník"));
    QVERIFY(window.statusText(1).contains(QString::fromUtf8("Párový slovník")));

    whenModal<NewFileDialog>([](NewFileDialog* d) {
      d->nameField()->setText("novy");
      d->typeList()->setCurrentIndex(1);
      click(d->okButton());
    });
    window.command(Command::NewFile);
    // Type index 1 gives the .he2 extension, and the new file is its 1024-byte header alone.
    QCOMPARE(test::readFile("novy.he2").size(), size_t(1024));

    whenModal<FileSlotsDialog>([](FileSlotsDialog* d) {
      // Field 3 is the from-Hebrew slot of pair 1. Unticking it closes that dictionary, and the
      // status line shows that it is not open.
      d->openBox(3)->setChecked(false);
      click(d->okButton());
    });
    window.command(Command::OpenDictionaries);
    QCOMPARE(window.state().dict.at(kFromHebrew, 0).open, 0);
    QCOMPARE(window.statusText(1),
             QString::fromUtf8("[1] --- slovník Z hebrejštiny neotevřen ---"));
    QVERIFY(window.state().dict.at(kIntoHebrew, 0).usable());
    window.close();
  }

  void screenshotOfTheNewFileDialog() {
    NewFileDialog dialog(*state_, ui_);
    dialog.typeList()->setCurrentIndex(2);
    // Lexicon type with item-count index 3, so the screenshot shows the item controls filled in.
    dialog.itemCountList()->setCurrentIndex(3);
    dialog.nameField()->setText("strong");
    dialog.titleField()->setText(QString::fromUtf8("Hebrejský lexikon – Strongova čísla"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(saveScreenshot(dialog, QString(SELIN_SCREENSHOT_DIR) + "/new_file_dialog.png"));
    // Both directions of the pair are opened first, so the open-dictionaries screenshot shows
    // filled fields.
    openDictionary(0, 0, "pair.2he");
    openDictionary(1, 0, "pair.he2");
    DictionaryFileSlots dictionaries(*state_);
    FileSlotsDialog open(dictionaries, ui_);
    open.show();
    QVERIFY(QTest::qWaitForWindowExposed(&open));
    QVERIFY(saveScreenshot(open, QString(SELIN_SCREENSHOT_DIR) + "/open_dictionaries_dialog.png"));
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
