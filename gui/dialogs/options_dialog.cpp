/*
 * Edits a working copy of the settings, taken with openOptions, on four tabs, and hands it to
 * applyOptions only on OK; until then the controls change copy_ alone, and the previews and
 * swatches redraw from it. The Hebrew size, bold, script, Latin font and colours are written into
 * copy_ as they change. The check boxes are written in one pass at OK through switchOf.
 * applyOptionsToWindow then carries the effects that applyOptions returned into the main window,
 * the lexicon frame, and the book and tool windows.
 */
#include "gui/dialogs/options_dialog.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "gui/book/book_windows.h"
#include "gui/dialog_hooks.h"
#include "gui/hebrew_fonts.h"
#include "gui/main_window.h"
#include "gui/dialogs/ok_cancel_row.h"
#include "gui/qt_text.h"
#include "gui/widget_names.h"
#include "resources/strings.h"

namespace selin::gui {

namespace {

// A colour travels as the uint32_t packed by makeColour and unpacked by colourRed, colourGreen and
// colourBlue; only red, green and blue pass either way.
QColor toQColor(uint32_t c) { return QColor(colourRed(c), colourGreen(c), colourBlue(c)); }
uint32_t fromQColor(const QColor& c) { return makeColour(c.red(), c.green(), c.blue()); }

// The Latin font of the working copy, at its size as a line height in pixels.
QFont workingLatinFont(const OptionsWorkingCopy& c) {
  QFont f(QString::fromLatin1(c.FontC_name.c_str()));
  f.setWeight(QFont::Weight(std::clamp(c.FontC_weight, 1, 1000)));
  f.setItalic(c.FontC_italic != 0);
  f.setPixelSize(std::max(1, c.FontC_size));
  return f;
}

// The colour chooser's custom colours are kept for the whole run; they start black.
void initCustomColours() {
  static bool done = false;
  if (done) return;
  done = true;
  for (int i = 0; i < QColorDialog::customCount(); ++i)
    QColorDialog::setCustomColor(i, QColor(Qt::black));
}

// The order of the "Ostatní" page: 3110 comes last on the page although its id is second. 3360 is
// missing because its box goes on the book colour page.
constexpr std::array<int, 8> kOtherChecks = {3100, 3120, 3130, 3140, 3150, 3160, 3170, 3110};

// The role name of a check box and of a colour's swatch and button.
const char* checkName(int id) {
  switch (id) {
    case 3100: return "liveLookupCheck";
    case 3110: return "saveOnExitCheck";
    case 3120: return "tooltipsCheck";
    case 3130: return "autoFinalCheck";
    case 3140: return "charTableCheck";
    case 3150: return "topmostCheck";
    case 3160: return "wheelCheck";
    case 3170: return "splashCheck";
    default: return "minimiseBooksCheck";
  }
}

// A colour's label id and its button id give the same name, so the swatch and the button share a
// prefix; unlisted ids, which in practice are 3320 and 3350, give bookResults.
const char* colourName(int id) {
  switch (id) {
    case 3200:
    case 3230: return "lexiconHeader";
    case 3210:
    case 3240: return "lexiconComment";
    case 3220:
    case 3250: return "lexiconHebrew";
    case 3300:
    case 3330: return "bookText";
    case 3310:
    case 3340: return "bookIndex";
    default: return "bookResults";
  }
}

// Callers dereference the result with no check, so every id placed in checks_ must be listed here.
int32_t* switchOf(OptionsWorkingCopy& c, int id) {
  switch (id) {
    case 3100: return &c.Opt_refresh;
    case 3110: return &c.Opt_saveonexit;
    case 3120: return &c.Opt_tooltip;
    case 3130: return &c.Opt_autoend;
    case 3140: return &c.Opt_chartable;
    case 3150: return &c.Opt_topmost;
    case 3160: return &c.Opt_wheel;
    case 3170: return &c.Opt_splash;
    case 3360: return &c.Opt_minim_books;
    default: return nullptr;
  }
}

}  // namespace

// copy_ is taken from the settings in the initialiser list, before any control is built, because
// each control starts from it.
OptionsDialog::OptionsDialog(MainWindow& window)
    : QDialog(&window), window_(window), copy_(openOptions(window.state().settings)) {
  setObjectName(QStringLiteral("optionsDialog"));
  setWindowTitle(uiText(2900));
  initCustomColours();

  tabs_ = new QTabWidget(this);
  // Every check box of the "Kniha" and "Ostatní" pages, created before the pages.
  size_t k = 0;
  for (int id : kOtherChecks) checks_[k++] = {id, new QCheckBox(uiText(id))};
  auto* minimise = new QCheckBox(uiText(3360));
  checks_[k] = {3360, minimise};
  for (auto& [id, box] : checks_) {
    withName(box, checkName(id));
    // A switch counts as on only when it holds exactly 1; any other value shows unchecked and is
    // written back as 0 after OK.
    box->setChecked(*switchOf(copy_, id) == 1);
  }

  tabs_->addTab(buildFontsPage(), uiText(2069));
  tabs_->addTab(buildColourPage({3200, 3210, 3220}, {3230, 3240, 3250}, nullptr), uiText(2071));
  tabs_->addTab(buildColourPage({3300, 3310, 3320}, {3330, 3340, 3350}, minimise), uiText(2072));
  tabs_->addTab(buildOtherPage(), uiText(2070));
  // These run only after every page exists, because the colour pages fill swatches_ and
  // buildFontsPage creates the preview labels.
  updateSwatches();
  updatePreviews();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  addOkCancelRow(this, layout, 2910, 2920, ok_, cancel_);
}

QWidget* OptionsDialog::buildFontsPage() {
  auto* page = new QWidget;
  auto* hebrew = new QGroupBox(named("dlg2900.hebrew_font"), page);
  size_ = new QLineEdit(QString::number(copy_.FontH_size), hebrew);
  withName(size_, "hebrewSizeField");
  size_->setMaxLength(4);
  size_->setMaximumWidth(60);
  bold_ = new QCheckBox(uiText(3010), hebrew);
  withName(bold_, "hebrewBoldCheck");
  bold_->setChecked(hebrewBold(copy_));
  script_ = new QCheckBox(uiText(3020), hebrew);
  withName(script_, "scriptCheck");
  script_->setChecked(copy_.Opt_script == 1);
  hebrewPreview_ = new QLabel(hebrew);
  withName(hebrewPreview_, "hebrewPreview");
  hebrewPreview_->setMinimumHeight(kMaxHebrewSize + 8);
  hebrewPreview_->setFrameShape(QFrame::StyledPanel);
  hebrewPreview_->setAlignment(Qt::AlignCenter);

  auto* hebrewGrid = new QGridLayout(hebrew);
  hebrewGrid->addWidget(new QLabel(named("dlg2900.size"), hebrew), 0, 0);
  hebrewGrid->addWidget(size_, 0, 1);
  hebrewGrid->addWidget(bold_, 0, 2);
  hebrewGrid->addWidget(script_, 0, 3);
  hebrewGrid->addWidget(hebrewPreview_, 1, 0, 1, 4);

  auto* latin = new QGroupBox(named("dlg2900.latin_font"), page);
  latinPreview_ = new QLabel(QString::fromLatin1(kLatinPreviewText), latin);
  withName(latinPreview_, "latinPreview");
  latinPreview_->setMinimumHeight(kMaxLatinSize + 8);
  latinPreview_->setFrameShape(QFrame::StyledPanel);
  latinPreview_->setAlignment(Qt::AlignCenter);
  change_ = new QPushButton(uiText(3030), latin);
  withName(change_, "latinFontButton");
  change_->setAutoDefault(false);
  auto* latinRow = new QHBoxLayout(latin);
  latinRow->addWidget(latinPreview_, 1);
  latinRow->addWidget(change_);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(hebrew);
  layout->addWidget(latin);
  layout->addStretch();

  // Each edit is offered to setHebrewSizeField; while it refuses the text, the Hebrew preview is
  // blanked instead of redrawn.
  connect(size_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (setHebrewSizeField(copy_, toUtf8(text)))
      updatePreviews();
    else
      hebrewPreview_->clear();
  });
  connect(bold_, &QCheckBox::toggled, this, [this](bool on) {
    setHebrewBold(copy_, on);
    updatePreviews();
  });
  connect(script_, &QCheckBox::toggled, this, [this](bool on) {
    copy_.Opt_script = on ? 1 : 0;
    updatePreviews();
  });
  connect(change_, &QPushButton::clicked, this, &OptionsDialog::chooseLatinFont);
  return page;
}

QWidget* OptionsDialog::buildColourPage(const std::array<int, 3>& swatchIds,
                                        const std::array<int, 3>& buttons, QCheckBox* extra) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout;
  for (size_t i = 0; i < 3; ++i) {
    auto* swatch = new QLabel(page);
    // The swatch is named from the label id and the button from the button id; for example, 3200
    // and 3230 give lexiconHeaderSwatch and lexiconHeaderButton.
    swatch->setObjectName(QString::fromLatin1(colourName(swatchIds[i])) + QStringLiteral("Swatch"));
    swatch->setFixedSize(60, 22);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    auto* button = new QPushButton(QStringLiteral("..."), page);
    button->setObjectName(QString::fromLatin1(colourName(buttons[i])) + QStringLiteral("Button"));
    button->setAutoDefault(false);
    button->setFixedWidth(32);
    const int id = buttons[i];
    connect(button, &QPushButton::clicked, this, [this, id] { chooseColour(id); });
    // Each swatch goes into the first empty entry of swatches_, so the lexicon page takes the
    // first three and the book page the next three, each keyed by its button id for updateSwatches
    // and colourOf.
    for (auto& s : swatches_)
      if (!s.second) {
        s = {id, swatch};
        break;
      }
    grid->addWidget(new QLabel(uiText(swatchIds[i]), page), int(i), 0);
    grid->addWidget(swatch, int(i), 1);
    grid->addWidget(button, int(i), 2);
  }
  grid->setColumnStretch(3, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  // extra is the minimise box on the book page; adding it here gives it its parent.
  if (extra) layout->addWidget(extra);
  layout->addStretch();
  return page;
}

QWidget* OptionsDialog::buildOtherPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // checkBox finds the boxes the constructor made, and this layout gives them their parent.
  for (int id : kOtherChecks) layout->addWidget(checkBox(id));
  layout->addStretch();
  return page;
}

QCheckBox* OptionsDialog::checkBox(int id) const {
  for (const auto& [boxId, box] : checks_)
    if (boxId == id) return box;
  return nullptr;
}

// hebrewFont picks the face and size from the script switch; bold is then set on a copy of that
// font, which is set back before the text is drawn.
void OptionsDialog::updatePreviews() {
  hebrewPreview_->setFont(hebrewFont(copy_.Opt_script == 1, copy_.FontH_size));
  QFont hebrew = hebrewPreview_->font();
  hebrew.setBold(hebrewBold(copy_));
  hebrewPreview_->setFont(hebrew);
  hebrewPreview_->setText(fromGlyphs(kHebrewPreviewGlyphs));
  latinPreview_->setFont(workingLatinFont(copy_));
}

void OptionsDialog::updateSwatches() {
  for (auto& [id, swatch] : swatches_) {
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, toQColor(colourOf(id)));
    swatch->setPalette(p);
    swatch->update();
  }
}

// A cancelled font chooser beeps and leaves copy_ and the preview unchanged.
void OptionsDialog::chooseLatinFont() {
  bool ok = false;
  const QFont font =
      QFontDialog::getFont(&ok, workingLatinFont(copy_), &window_, uiText(3030),
                           QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts);
  if (!ok) {
    window_.ui().beep();
    return;
  }
  takeFont(font);
}

// The charset is carried over unchanged from copy_. When takeLatinFont refuses the font, the
// dialog beeps, and the preview is redrawn in either case.
void OptionsDialog::takeFont(const QFont& font) {
  ChosenLatinFont chosen;
  // The settings keep a font's size as its line height in pixels.
  chosen.height = QFontMetrics(font).height();
  chosen.weight = font.weight();
  chosen.italic = font.italic();
  chosen.charset = copy_.FontC_charset;  // Qt fonts cover every code page the face has
  chosen.face = font.family().toLatin1().toStdString();
  if (!takeLatinFont(copy_, chosen)) window_.ui().beep();
  updatePreviews();
}

// Any unlisted id, which in practice is 3350, maps to the search-results colour.
uint32_t& OptionsDialog::colourOf(int buttonId) {
  switch (buttonId) {
    case 3230: return copy_.lexColours[int(LexiconColour::Header)];
    case 3240: return copy_.lexColours[int(LexiconColour::Comment)];
    case 3250: return copy_.lexColours[int(LexiconColour::Hebrew)];
    case 3330: return copy_.bookColours[int(BookColour::Text)];
    case 3340: return copy_.bookColours[int(BookColour::Index)];
    default: return copy_.bookColours[int(BookColour::SearchResults)];
  }
}

// A cancelled chooser returns an invalid colour, so the starting colour goes back through
// takeColour and the swatches redraw either way.
void OptionsDialog::chooseColour(int buttonId) {
  const QColor start = toQColor(colourOf(buttonId));
  const QColor chosen = QColorDialog::getColor(start, &window_, QString());
  takeColour(buttonId, chosen.isValid() ? chosen : start);
}

// Goes through setLexiconColour and setBookColour rather than the colourOf reference; an unlisted
// id returns without redrawing.
void OptionsDialog::takeColour(int buttonId, const QColor& colour) {
  const uint32_t c = fromQColor(colour);
  switch (buttonId) {
    case 3230: setLexiconColour(copy_, LexiconColour::Header, c); break;
    case 3240: setLexiconColour(copy_, LexiconColour::Comment, c); break;
    case 3250: setLexiconColour(copy_, LexiconColour::Hebrew, c); break;
    case 3330: setBookColour(copy_, BookColour::Text, c); break;
    case 3340: setBookColour(copy_, BookColour::Index, c); break;
    case 3350: setBookColour(copy_, BookColour::SearchResults, c); break;
    default: return;
  }
  updateSwatches();
}

void OptionsDialog::readChecks() {
  for (auto& [id, box] : checks_) *switchOf(copy_, id) = box->isChecked() ? 1 : 0;
}

// The checks are read into copy_ before applyOptions. The dialog is closed before
// applyOptionsToWindow, so the main window is refreshed and re-flagged with the modal dialog
// already gone.
void OptionsDialog::accept() {
  readChecks();
  const OptionsEffects effects = applyOptions(window_.state().settings, copy_);
  QDialog::accept();
  applyOptionsToWindow(window_, effects);
}

bool OptionsDialog::run(MainWindow& window) {
  OptionsDialog dialog(window);
  return dialog.exec() == QDialog::Accepted;
}

// Each step reads the settings that applyOptions has just written, not the dialog's working copy.
void applyOptionsToWindow(MainWindow& window, const OptionsEffects& effects) {
  AppState& state = window.state();
  const AppSettings& s = state.settings;
  if (effects.latinFontChanged) {
    // The Latin text of each open dictionary is shown in its code page when the new face has
    // it, otherwise in 238.
    for (DictionarySlot& slot : state.dict.slot)
      if (slot.usable())
        slot.displayCodePage = changeLatinFontCharset(window.ui(), s.FontC_name, slot.codePage);
  }
  rebuildLexiconFrame(state);
  window.applyViewMode();
  // Book pages and search results take the new fonts and colours.
  if (BookWindows* books = window.bookWindows()) books->refreshAll();
  refreshToolWindows(&window);
  // The character table is shown only when its option is on and the main window is not minimised.
  showToolWindows(&window, s.Opt_chartable == 1 && !window.isMinimized());
  // setWindowFlag hides a visible window, so the window is shown again only if it was visible
  // before.
  if (effects.topmostChanged) {
    const bool shown = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, s.Opt_topmost == 1);
    if (shown) window.show();
  }
  window.updateMenuState();
  window.updateStatusBar();
}

// The dialog's result is dropped; OK has already applied everything inside accept.
void runOptionsDialog(MainWindow& window) { OptionsDialog::run(window); }

}  // namespace selin::gui
