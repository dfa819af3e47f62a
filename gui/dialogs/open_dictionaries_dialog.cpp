#include "gui/dialogs/open_dictionaries_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "resources/strings.h"

namespace selin::gui {

OpenDictionariesDialog::OpenDictionariesDialog(AppState& state, Ui& ui, QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui) {
  setWindowTitle(uiText(2600));
  fields_ = beginOpenDialog(state_.dict);
  for (int i = 0; i < dict::kSlotCount; ++i) codePages_[size_t(i)] = state_.dict.slot[i].codePage;

  auto* layout = new QVBoxLayout(this);
  for (int direction = 0; direction < 2; ++direction) {
    // Group captions: "Slovník do hebrejštiny", "Slovník z hebrejštiny".
    auto* group = new QGroupBox(uiText(2084 + direction), this);
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(2, 1);
    for (int pair = 0; pair < kPairs; ++pair) {
      const int i = direction * 3 + pair;
      const int base = direction == 0 ? pair : 3 + pair;
      Row& r = rows_[size_t(i)];
      r.box = new QCheckBox(uiText(2601 + base), group);
      r.box->setObjectName(QString::number(2601 + base));
      r.name = new QLineEdit(group);
      r.name->setObjectName(QString::number(2621 + base));
      r.browse = new QPushButton(uiText(2631 + base), group);
      r.browse->setObjectName(QString::number(2631 + base));
      r.browse->setFixedWidth(32);
      r.browse->setAutoDefault(false);
      r.title = new QLabel(group);
      r.title->setObjectName(QString::number(2611 + base));
      r.title->setMinimumWidth(260);
      auto* number = new QLabel(QStringLiteral("%1").arg(pair + 1), group);
      grid->addWidget(number, pair * 2, 0);
      grid->addWidget(r.box, pair * 2, 1);
      grid->addWidget(r.name, pair * 2, 2);
      grid->addWidget(r.browse, pair * 2, 3);
      grid->addWidget(r.title, pair * 2 + 1, 2, 1, 2);
      connect(r.browse, &QPushButton::clicked, this, [this, i] { browse(i); });
    }
    layout->addWidget(group);
  }
  ok_ = new QPushButton(uiText(2638), this);
  ok_->setObjectName(QStringLiteral("2638"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(uiText(2637), this);
  cancel_->setObjectName(QStringLiteral("2637"));
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &OpenDictionariesDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &OpenDictionariesDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  showFields();
}

OpenDictionariesDialog::~OpenDictionariesDialog() {
  if (!done_) cancelOpenDialog(state_.dict, state_.dataMode());
}

bool OpenDictionariesDialog::run(QWidget* parent, AppState& state, Ui& ui) {
  OpenDictionariesDialog dialog(state, ui, parent);
  return dialog.exec() == QDialog::Accepted;
}

void OpenDictionariesDialog::readFields() {
  for (int i = 0; i < dict::kSlotCount; ++i) {
    fields_[size_t(i)].checked = rows_[size_t(i)].box->isChecked();
    fields_[size_t(i)].name = toUtf8(rows_[size_t(i)].name->text());
  }
}

void OpenDictionariesDialog::showFields() {
  for (int i = 0; i < dict::kSlotCount; ++i) {
    const OpenDialogField& f = fields_[size_t(i)];
    Row& r = rows_[size_t(i)];
    r.box->setChecked(f.checked);
    r.name->setText(fromUtf8(f.name));
    r.title->setText(fromLatin(f.title, codePages_[size_t(i)]));
  }
}

void OpenDictionariesDialog::browse(int i) {
  readFields();
  FileChoice choice;
  choice.title = std::string(stringText(2600));
  choice.filters = {{std::string(stringText(2021)), std::string(i < 3 ? "*.2he" : "*.he2")}};
  std::optional<std::string> path = ui_.chooseFile(choice);
  if (!path) return;
  if (!browseDictionaryFile(fields_, i, *path, ui_)) return;
  // A title read from a file shown in the default Central European code page.
  codePages_[size_t(i)] = dict::kDefaultCodePage;
  showFields();
}

void OpenDictionariesDialog::accept() {
  readFields();
  const bool ok = confirmOpenDialog(state_.dict, fields_, state_.dataMode(), ui_,
                                    state_.settings.FontC_name);
  showFields();
  if (!ok) return;
  done_ = true;
  QDialog::accept();
}

void OpenDictionariesDialog::reject() {
  if (!done_) cancelOpenDialog(state_.dict, state_.dataMode());
  done_ = true;
  QDialog::reject();
}

}  // namespace selin::gui
