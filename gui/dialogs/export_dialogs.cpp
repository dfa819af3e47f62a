/*
 * Runs the RTF and handheld export dialogs. Each constructor lays out its fields around a shared
 * name group (a length-limited field with its extension shown beside it) and a textless 0–100
 * progress bar. On OK, `accept` fills a request from the fields and the settings and calls the
 * core's export synchronously, passing a callback that moves the bar and repaints. Only
 * `ExportOutcome::Done` sets the bar to 100 and closes the dialog. The RTF dialog exports the
 * lexicon or the dictionary depending on lexicon mode. The handheld dialog always exports the
 * from-Hebrew dictionary of the active pair.
 */
#include "gui/dialogs/export_dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "gui/dialog_hooks.h"
#include "gui/main_window.h"
#include "gui/dialogs/ok_cancel_row.h"
#include "gui/qt_text.h"
#include "gui/widget_names.h"
#include "resources/strings.h"

namespace selin::gui {

namespace {

QProgressBar* makeProgressBar(QWidget* parent) {
  auto* bar = withName(new QProgressBar(parent), "progressBar");
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

// The name field with the extension shown beside it, in its group.
QGroupBox* nameGroup(QWidget* parent, QLineEdit*& field, std::string_view group,
                     std::string_view extension) {
  auto* box = new QGroupBox(named(group), parent);
  field = withName(new QLineEdit(box), "nameField");
  // The name's length is capped at `kExportNameField` characters.
  field->setMaxLength(int(kExportNameField));
  field->setMinimumWidth(220);
  auto* row = new QHBoxLayout(box);
  row->addWidget(field, 1);
  row->addWidget(new QLabel(named(extension), box));
  return box;
}

// Shows a progress value at once; the export runs inside this handler.
std::function<void(int)> progressTo(QProgressBar* bar) {
  return [bar](int percent) {
    // Out-of-range values are pinned: -5 shows as 0 and 130 as 100.
    bar->setValue(std::clamp(percent, 0, 100));
    // The export blocks the event loop, so pending events are processed here to repaint the bar.
    // Keyboard and mouse input is held back, so nothing in the window can be clicked while the
    // export runs.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
}

}  // namespace

// ---- RTF export -----------------------------------------------------------------------------

RtfExportDialog::RtfExportDialog(MainWindow& window) : QDialog(&window), window_(window) {
  setObjectName(QStringLiteral("rtfExportDialog"));
  setWindowTitle(uiText(4200));
  const AppState& state = window.state();
  // The initial check states, whether the two option boxes are enabled, and the starting point
  // sizes all come from the lexicon mode and the two font sizes in the settings.
  init_ = initRtfExportDialog(state.main.lexiconMode(), state.settings.FontH_size,
                              state.settings.FontC_size);

  QGroupBox* file = nameGroup(this, name_, "dlg4200.file_group", "dlg4200.extension");
  selected_ = new QRadioButton(uiText(4280), this);
  withName(selected_, "selectedEntryRadio");
  whole_ = new QRadioButton(uiText(4290), this);
  withName(whole_, "wholeFileRadio");
  whole_->setChecked(true);
  items_ = new QCheckBox(uiText(4300), this);
  withName(items_, "itemsCheck");
  items_->setChecked(init_.withItems);
  items_->setEnabled(init_.optionsEnabled);
  colour_ = new QCheckBox(uiText(4310), this);
  withName(colour_, "colourCheck");
  colour_->setChecked(init_.inColor);
  colour_->setEnabled(init_.optionsEnabled);

  auto* sizes = new QGroupBox(named("dlg4200.size_group"), this);
  hebrewSize_ = new QLineEdit(QString::number(init_.hebrewPoints), sizes);
  withName(hebrewSize_, "hebrewSizeField");
  latinSize_ = new QLineEdit(QString::number(init_.latinPoints), sizes);
  withName(latinSize_, "latinSizeField");
  for (QLineEdit* e : {hebrewSize_, latinSize_}) {
    // Four characters are enough for any point size the fields take.
    e->setMaxLength(4);
    e->setMaximumWidth(60);
  }
  auto* sizeGrid = new QGridLayout(sizes);
  sizeGrid->addWidget(new QLabel(named("dlg4200.hebrew_size"), sizes), 0, 0);
  sizeGrid->addWidget(hebrewSize_, 0, 1);
  sizeGrid->addWidget(new QLabel(named("dlg4200.latin_size"), sizes), 1, 0);
  sizeGrid->addWidget(latinSize_, 1, 1);

  progress_ = makeProgressBar(this);

  auto* options = new QVBoxLayout;
  options->addWidget(selected_);
  options->addWidget(whole_);
  options->addWidget(items_);
  options->addWidget(colour_);
  auto* middle = new QHBoxLayout;
  middle->addLayout(options);
  middle->addWidget(sizes);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file);
  layout->addLayout(middle);
  layout->addWidget(progress_);
  addOkCancelRow(this, layout, 4210, 4220, ok_, cancel_);
}

bool RtfExportDialog::run(MainWindow& window) {
  RtfExportDialog dialog(window);
  return dialog.exec() == QDialog::Accepted;
}

void RtfExportDialog::accept() {
  AppState& state = window_.state();
  Ui& ui = window_.ui();
  RtfExportRequest request;
  // `exportFileName` adds ".rtf"; an empty result means there is no usable name, so the dialog
  // beeps and stays open.
  request.fileName = exportFileName(toUtf8(name_->text()), ".rtf");
  if (request.fileName.empty()) {
    ui.beep();
    return;
  }
  request.wholeFile = whole_->isChecked();
  request.withItems = items_->isChecked();
  request.inColor = colour_->isChecked();
  // A size field without a number keeps the size the dialog opened with.
  request.hebrewPoints = exportSizeField(toUtf8(hebrewSize_->text()), init_.hebrewPoints);
  request.latinPoints = exportSizeField(toUtf8(latinSize_->text()), init_.latinPoints);
  request.latinFace = state.settings.FontC_name;
  // Only the value 1 of `Opt_script` turns the script flag on.
  request.script = state.settings.Opt_script == 1;
  // The first three lexicon colours are copied into the request.
  for (size_t i = 0; i < 3; ++i) request.colors[i] = state.settings.Opt_lxcolors[i];
  request.openFiles = openFileNames(state);

  // The bar is reset on every OK, because an earlier attempt that failed can leave it part way.
  progress_->setValue(0);
  ExportOutcome outcome;
  if (state.main.lexiconMode()) {
    LexiconSlot& slot = activeLexicon(state);
    request.charset = slot.codePage;
    std::optional<int64_t> selected;
    // The selected entry is the first row of the lexicon list. It is given only when the list has
    // rows and that row's number is not 0; otherwise the export gets none. Whether it is used
    // depends on `wholeFile`.
    if (state.lexList.filled > 0 && state.lexList.rows[0].number != 0)
      selected = state.lexList.rows[0].offset;
    outcome = exportLexiconRtf(ui, request, slot, selected, progressTo(progress_));
  } else {
    const DictionarySlot& slot = activeDictionary(state);
    request.charset = slot.codePage;
    std::optional<int> selected;
    // In a dictionary, the selected entry is the index of the first list row, whenever the list is
    // not empty.
    if (state.list.filled > 0) selected = state.list.rows[0].index;
    outcome = exportDictionaryRtf(ui, request, slot, selected, progressTo(progress_));
  }
  // On any other outcome the dialog stays open with the bar where the export left it.
  if (outcome != ExportOutcome::Done) return;
  progress_->setValue(100);
  QDialog::accept();
}

// ---- handheld export ------------------------------------------------------------------------

HandheldExportDialog::HandheldExportDialog(MainWindow& window) : QDialog(&window), window_(window) {
  setObjectName(QStringLiteral("handheldExportDialog"));
  setWindowTitle(uiText(4700));

  QGroupBox* file = nameGroup(this, name_, "dlg4700.file_group", "dlg4700.extension");
  vowels_ = new QCheckBox(uiText(4770), this);
  withName(vowels_, "vowelsCheck");
  vowels_->setChecked(true);

  auto* order = new QGroupBox(named("dlg4700.sort_group"), this);
  tableName_ = new QLineEdit(order);
  withName(tableName_, "sortTableField");
  tableName_->setReadOnly(true);
  // A table loaded in an earlier opening still counts, but its name is not kept.
  browse_ = new QPushButton(uiText(4800), order);
  withName(browse_, "browseButton");
  browse_->setAutoDefault(false);
  browse_->setFixedWidth(32);
  auto* prompt = new QLabel(uiText(4730), order);
  withName(prompt, "sortTablePrompt");
  auto* orderGrid = new QGridLayout(order);
  orderGrid->addWidget(tableName_, 0, 0);
  orderGrid->addWidget(browse_, 0, 1);
  orderGrid->addWidget(prompt, 1, 0, 1, 2);

  progress_ = makeProgressBar(this);
  connect(browse_, &QPushButton::clicked, this, [this] {
    // The field shows whatever name `chooseHandheldTable` returns for the state's handheld table.
    tableName_->setText(fromUtf8(chooseHandheldTable(window_.ui(), window_.state().handheldTable)));
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file);
  layout->addWidget(vowels_);
  layout->addWidget(order);
  layout->addWidget(progress_);
  addOkCancelRow(this, layout, 4710, 4720, ok_, cancel_);
}

bool HandheldExportDialog::run(MainWindow& window) {
  HandheldExportDialog dialog(window);
  return dialog.exec() == QDialog::Accepted;
}

void HandheldExportDialog::accept() {
  AppState& state = window_.state();
  Ui& ui = window_.ui();
  MddExportRequest request;
  request.fileName = exportFileName(toUtf8(name_->text()), ".mdd");
  request.keepVowels = vowels_->isChecked();
  request.openFiles = openFileNames(state);
  // The pair is the active one, but the direction is always from-Hebrew, whatever direction is
  // active.
  DictionarySlot& fromHebrew = state.dict.at(kFromHebrew, state.main.activeSlot);
  // The export sorts the active dictionary first and shows the sorted list; a file opened
  // read-only is exported as it stands.
  auto sortActive = [this, &state] {
    const DictionarySlot& active = activeDictionary(state);
    // The sort runs as a main-window command only for a usable dictionary opened read-write. The
    // core decides when to call this lambda.
    if (active.usable() && active.mode == OpenMode::ReadWrite) window_.command(Command::Sort);
  };
  progress_->setValue(0);
  const ExportOutcome outcome = exportHandheld(ui, request, state.handheldTable, fromHebrew,
                                               sortActive, progressTo(progress_));
  if (outcome != ExportOutcome::Done) return;
  progress_->setValue(100);
  QDialog::accept();
}

// ---- the main window's link -----------------------------------------------------------------

void runRtfExportDialog(MainWindow& window) { RtfExportDialog::run(window); }

// Both links drop the dialog's result.
void runHandheldExportDialog(MainWindow& window) { HandheldExportDialog::run(window); }

}  // namespace selin::gui
