#include "gui/dialogs/title_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dictionary/maintenance.h"
#include "gui/qt_text.h"
#include "lexicon/open_dialog.h"
#include "resources/strings.h"

namespace selin::gui {

TitleDialog::TitleDialog(AppState& state, Ui& ui, QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui) {
  setWindowTitle(uiText(2800));
  std::string title;
  if (state_.main.lexiconMode()) {
    title = activeLexicon(state_).title;
    codePage_ = activeLexicon(state_).codePage;
  } else {
    title = activeDictionary(state_).title;
    codePage_ = activeDictionary(state_).displayCodePage;
  }
  old_ = new QLabel(fromLatin(title, codePage_), this);
  old_->setObjectName(QStringLiteral("2840"));
  new_ = new QLineEdit(fromLatin(title, codePage_), this);
  new_->setObjectName(QStringLiteral("2850"));
  new_->setMinimumWidth(320);
  ok_ = new QPushButton(uiText(2810), this);
  ok_->setObjectName(QStringLiteral("2810"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(uiText(2820), this);
  cancel_->setObjectName(QStringLiteral("2820"));
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &TitleDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &TitleDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(fromUtf8(namedText("dlg2800.old_title")), old_);
  form->addRow(fromUtf8(namedText("dlg2800.new_title")), new_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

bool TitleDialog::run(QWidget* parent, AppState& state, Ui& ui) {
  TitleDialog dialog(state, ui, parent);
  return dialog.exec() == QDialog::Accepted;
}

void TitleDialog::accept() {
  const std::string title = toLatin(new_->text(), codePage_);
  const bool written = state_.main.lexiconMode()
                           ? changeLexiconTitle(activeLexicon(state_), title, ui_)
                           : changeDictionaryTitle(activeDictionary(state_), title, ui_);
  if (written)
    QDialog::accept();
  else
    QDialog::reject();
}

}  // namespace selin::gui
