/*
 * Builds the title dialog and writes its result. The constructor picks the active lexicon or the
 * active dictionary by lexicon mode and shows its title twice: unchanged in a label, and as the
 * starting text of the edit field. On OK, accept converts the field back and hands it to the
 * matching core title writer.
 */
#include "gui/dialogs/title_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dictionary/maintenance.h"
#include "gui/dialogs/ok_cancel_row.h"
#include "gui/qt_text.h"
#include "gui/widget_names.h"
#include "lexicon/open_dialog.h"
#include "resources/strings.h"

namespace selin::gui {

TitleDialog::TitleDialog(AppState& state, Ui& ui, QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui) {
  setWindowTitle(uiText(2800));
  std::string title;
  // The mode is read once here, and codePage_ keeps the page used for display so that accept
  // converts the edited text back with that same page.
  if (state_.main.lexiconMode()) {
    title = activeLexicon(state_).title;
    codePage_ = activeLexicon(state_).codePage;
  } else {
    title = activeDictionary(state_).title;
    codePage_ = activeDictionary(state_).displayCodePage;
  }
  old_ = new QLabel(fromLatin(title, codePage_), this);
  withName(old_, "oldTitleLabel");
  new_ = new QLineEdit(fromLatin(title, codePage_), this);
  withName(new_, "newTitleField");
  new_->setMinimumWidth(320);

  auto* form = new QFormLayout;
  form->addRow(named("dlg2800.old_title"), old_);
  form->addRow(named("dlg2800.new_title"), new_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  addOkCancelRow(this, layout, 2810, 2820, ok_, cancel_);
}

bool TitleDialog::run(QWidget* parent, AppState& state, Ui& ui) {
  TitleDialog dialog(state, ui, parent);
  return dialog.exec() == QDialog::Accepted;
}

void TitleDialog::accept() {
  const std::string title = toLatin(new_->text(), codePage_);
  // The same lexicon-mode test picks the writer, so the title goes back to the object it was read
  // from.
  const bool written = state_.main.lexiconMode()
                           ? changeLexiconTitle(activeLexicon(state_), title, ui_)
                           : changeDictionaryTitle(activeDictionary(state_), title, ui_);
  // A failed write rejects, so the dialog still closes and run returns false.
  if (written)
    QDialog::accept();
  else
    QDialog::reject();
}

}  // namespace selin::gui
