#include "gui/dialogs/open_lexicons_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "resources/strings.h"

namespace selin::gui {

namespace {
QString named(const char* name) { return fromUtf8(namedText(name)); }
}  // namespace

OpenLexiconsDialog::OpenLexiconsDialog(AppState& state, Ui& ui, QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui) {
  setWindowTitle(uiText(2650));
  fields_ = beginOpenLexiconsDialog(state_.lex);
  for (int k = 0; k < kLexiconSlotCount; ++k) codePages_[size_t(k)] = state_.lex[size_t(k)].codePage;

  auto* layout = new QVBoxLayout(this);
  const char* groups[] = {"dlg2650.group1", "dlg2650.group2", "dlg2650.group3"};
  for (int k = 0; k < kLexiconSlotCount; ++k) {
    auto* group = new QGroupBox(named(groups[k]), this);
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(2, 1);
    Row& r = rows_[size_t(k)];
    r.box = new QCheckBox(uiText(2651 + k), group);
    r.box->setObjectName(QString::number(2651 + k));
    r.name = new QLineEdit(group);
    r.name->setObjectName(QString::number(2671 + k));
    r.browse = new QPushButton(uiText(2681 + k), group);
    r.browse->setObjectName(QString::number(2681 + k));
    r.browse->setFixedWidth(32);
    r.browse->setAutoDefault(false);
    r.title = new QLabel(group);
    r.title->setObjectName(QString::number(2661 + k));
    r.title->setMinimumWidth(260);
    grid->addWidget(r.box, 0, 0);
    grid->addWidget(new QLabel(named("dlg2650.file_name"), group), 0, 1);
    grid->addWidget(r.name, 0, 2);
    grid->addWidget(r.browse, 0, 3);
    grid->addWidget(r.title, 1, 1, 1, 3);
    connect(r.browse, &QPushButton::clicked, this, [this, k] { browse(k); });
    layout->addWidget(group);
  }
  ok_ = new QPushButton(uiText(2691), this);
  ok_->setObjectName(QStringLiteral("2691"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(uiText(2690), this);
  cancel_->setObjectName(QStringLiteral("2690"));
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &OpenLexiconsDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &OpenLexiconsDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  showFields();
}

OpenLexiconsDialog::~OpenLexiconsDialog() {
  if (!done_) cancelOpenLexiconsDialog(state_.lex, state_.dataMode());
}

bool OpenLexiconsDialog::run(QWidget* parent, AppState& state, Ui& ui) {
  OpenLexiconsDialog dialog(state, ui, parent);
  return dialog.exec() == QDialog::Accepted;
}

void OpenLexiconsDialog::readFields() {
  for (int k = 0; k < kLexiconSlotCount; ++k) {
    fields_[size_t(k)].checked = rows_[size_t(k)].box->isChecked();
    fields_[size_t(k)].name = toUtf8(rows_[size_t(k)].name->text());
  }
}

void OpenLexiconsDialog::showFields() {
  for (int k = 0; k < kLexiconSlotCount; ++k) {
    const LexiconDialogField& f = fields_[size_t(k)];
    Row& r = rows_[size_t(k)];
    r.box->setChecked(f.checked);
    r.name->setText(fromUtf8(f.name));
    r.title->setText(fromLatin(f.title, codePages_[size_t(k)]));
  }
}

void OpenLexiconsDialog::browse(int k) {
  readFields();
  FileChoice choice;
  choice.title = std::string(stringText(2650));
  choice.filters = {{std::string(stringText(2090)), std::string(stringText(2091))}};
  std::optional<std::string> path = ui_.chooseFile(choice);
  if (!path || !browseLexiconFile(fields_, k, *path, ui_)) return;
  codePages_[size_t(k)] = lex::kDefaultCodePage;
  showFields();
}

void OpenLexiconsDialog::accept() {
  readFields();
  const bool ok = confirmOpenLexiconsDialog(state_.lex, fields_, state_.dataMode(), ui_,
                                            state_.settings.FontC_name);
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
