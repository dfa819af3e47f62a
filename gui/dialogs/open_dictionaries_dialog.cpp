/*
 * Drives the core's dictionary-opening functions from the six-row form. The constructor begins the
 * open dialog and keeps each slot's code page. Browse and accept first copy the widgets into
 * fields_, call the core, and then redraw the widgets from fields_. done_ lets cancelOpenDialog
 * run at most once, from reject or else from the destructor, and never after a successful OK.
 */
#include "gui/dialogs/open_dictionaries_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "resources/strings.h"

namespace selin::gui {

OpenDictionariesDialog::OpenDictionariesDialog(AppState& state, Ui& ui, QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui) {
  setWindowTitle(uiText(2600));
  fields_ = beginOpenDialog(state_.dict);
  // codePages_ gives the code page each title is shown in; browse replaces an entry when a title
  // comes from a newly chosen file.
  for (int i = 0; i < kDictionarySlots; ++i) codePages_[size_t(i)] = state_.dict.slot[i].codePage;

  auto* layout = new QVBoxLayout(this);
  for (int direction = 0; direction < 2; ++direction) {
    // Group captions: "Slovník do hebrejštiny", "Slovník z hebrejštiny".
    auto* group = new QGroupBox(uiText(2084 + direction), this);
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(2, 1);
    for (int pair = 0; pair < kPairs; ++pair) {
      // i counts the into-Hebrew pairs first and the from-Hebrew pairs after them. base picks the
      // control ids: direction 1, pair 0 gives base 3 and the ids 2604, 2614, 2624 and 2634.
      const int i = direction * kDictionaryPairs + pair;
      const int base = direction == 0 ? pair : 3 + pair;
      Row& r = rows_[size_t(i)];
      r = makeFileSlotRow(group, {2601 + base, 2611 + base, 2621 + base, 2631 + base});
      auto* number = new QLabel(QStringLiteral("%1").arg(pair + 1), group);
      // Each pair takes two grid rows: the number, box, name and button on the first, and the
      // title under the name and button on the second.
      grid->addWidget(number, pair * 2, 0);
      grid->addWidget(r.box, pair * 2, 1);
      grid->addWidget(r.name, pair * 2, 2);
      grid->addWidget(r.browse, pair * 2, 3);
      grid->addWidget(r.title, pair * 2 + 1, 2, 1, 2);
      connect(r.browse, &QPushButton::clicked, this, [this, i] { browse(i); });
    }
    layout->addWidget(group);
  }
  addOkCancelRow(this, layout, 2638, 2637, ok_, cancel_);
  showFields();
}

OpenDictionariesDialog::~OpenDictionariesDialog() {
  if (!done_) cancelOpenDialog(state_.dict, state_.dataMode());
}

bool OpenDictionariesDialog::run(QWidget* parent, AppState& state, Ui& ui) {
  OpenDictionariesDialog dialog(state, ui, parent);
  return dialog.exec() == QDialog::Accepted;
}

void OpenDictionariesDialog::readFields() { readFileSlotRows(rows_, fields_); }

void OpenDictionariesDialog::showFields() { showFileSlotRows(rows_, fields_, codePages_); }

void OpenDictionariesDialog::browse(int i) {
  readFields();
  FileChoice choice = dictionaryFileChoice(i);
  choice.title = std::string(stringText(2600));
  std::optional<std::string> path = ui_.chooseFile(choice);
  if (!path) return;
  // A refused file leaves fields_ and codePages_ as they were, and the widgets keep what
  // readFields has just taken from them.
  if (!browseDictionaryFile(fields_, i, *path, ui_)) return;
  // A title read from a file shown in the default Central European code page.
  codePages_[size_t(i)] = kDefaultCodePage;
  showFields();
}

// showFields runs even when confirmation fails, so the core's changes to fields_ are visible while
// the dialog stays open; done_ is set only after success.
void OpenDictionariesDialog::accept() {
  readFields();
  const bool ok = confirmOpenDialog(state_.dict, fields_, state_.dataMode(), ui_,
                                    state_.settings.FontC_name);
  showFields();
  if (!ok) return;
  done_ = true;
  QDialog::accept();
}

// done_ keeps the destructor from reopening the files a second time after this call.
void OpenDictionariesDialog::reject() {
  if (!done_) cancelOpenDialog(state_.dict, state_.dataMode());
  done_ = true;
  QDialog::reject();
}

}  // namespace selin::gui
