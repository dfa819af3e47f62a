/*
 * Drives the core's lexicon-opening functions from one group per lexicon slot. The constructor
 * begins the dialog and keeps each slot's code page. Browse and accept read the widgets into
 * fields_ before calling the core and redraw the widgets from fields_ afterwards. done_ lets
 * cancelOpenLexiconsDialog run at most once, from reject or else from the destructor, and never
 * after a successful OK.
 */
#include "gui/dialogs/open_lexicons_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "resources/strings.h"

namespace selin::gui {

namespace {
QString named(const char* name) { return fromUtf8(namedText(name)); }
}  // namespace

OpenLexiconsDialog::OpenLexiconsDialog(AppState& state, Ui& ui, QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui) {
  setWindowTitle(uiText(2650));
  fields_ = beginOpenLexiconsDialog(state_.lex);
  for (int k = 0; k < kLexiconSlots; ++k) codePages_[size_t(k)] = state_.lex[size_t(k)].codePage;

  auto* layout = new QVBoxLayout(this);
  // The loop below indexes these caption keys by slot, so the array must hold at least
  // kLexiconSlots entries.
  const char* groups[] = {"dlg2650.group1", "dlg2650.group2", "dlg2650.group3"};
  for (int k = 0; k < kLexiconSlots; ++k) {
    auto* group = new QGroupBox(named(groups[k]), this);
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(2, 1);
    Row& r = rows_[size_t(k)];
    // Slot k takes the ids 2651 + k, 2661 + k, 2671 + k and 2681 + k; for example, slot 2 gives
    // 2653, 2663, 2673 and 2683.
    r = makeFileSlotRow(group, {2651 + k, 2661 + k, 2671 + k, 2681 + k});
    grid->addWidget(r.box, 0, 0);
    grid->addWidget(new QLabel(named("dlg2650.file_name"), group), 0, 1);
    grid->addWidget(r.name, 0, 2);
    grid->addWidget(r.browse, 0, 3);
    // The title takes the second row and spans the label, name and button columns.
    grid->addWidget(r.title, 1, 1, 1, 3);
    connect(r.browse, &QPushButton::clicked, this, [this, k] { browse(k); });
    layout->addWidget(group);
  }
  addOkCancelRow(this, layout, 2691, 2690, ok_, cancel_);
  showFields();
}

OpenLexiconsDialog::~OpenLexiconsDialog() {
  if (!done_) cancelOpenLexiconsDialog(state_.lex, state_.dataMode());
}

bool OpenLexiconsDialog::run(QWidget* parent, AppState& state, Ui& ui) {
  OpenLexiconsDialog dialog(state, ui, parent);
  return dialog.exec() == QDialog::Accepted;
}

void OpenLexiconsDialog::readFields() { readFileSlotRows(rows_, fields_); }

void OpenLexiconsDialog::showFields() { showFileSlotRows(rows_, fields_, codePages_); }

void OpenLexiconsDialog::browse(int k) {
  readFields();
  FileChoice choice;
  choice.title = std::string(stringText(2650));
  choice.filters = {{std::string(stringText(2090)), std::string(stringText(2091))}};
  std::optional<std::string> path = ui_.chooseFile(choice);
  // A cancelled chooser or a file the core refuses leaves fields_, codePages_ and the widgets as
  // they are.
  if (!path || !browseLexiconFile(fields_, k, *path, ui_)) return;
  // A title read from the new file is shown in kDefaultCodePage rather than the slot's former code
  // page.
  codePages_[size_t(k)] = kDefaultCodePage;
  showFields();
}

void OpenLexiconsDialog::accept() {
  readFields();
  const bool ok = confirmOpenLexiconsDialog(state_.lex, fields_, state_.dataMode(), ui_,
                                            state_.settings.FontC_name);
  // Redrawn even when confirmation fails, so the fields the core changed are visible while the
  // dialog stays open.
  showFields();
  if (!ok) return;
  done_ = true;
  QDialog::accept();
}

void OpenLexiconsDialog::reject() {
  if (!done_) cancelOpenLexiconsDialog(state_.lex, state_.dataMode());
  done_ = true;
  QDialog::reject();
}

}  // namespace selin::gui
