#include "gui/dialogs/append_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "resources/strings.h"

namespace selin::gui {

namespace {
template <typename W>
W* withId(W* w, int id) {
  w->setObjectName(QString::number(id));
  return w;
}
}  // namespace

AppendDialog::AppendDialog(AppState& state, Ui& ui, QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui) {
  setWindowTitle(uiText(2700));
  file_ = withId(new QLineEdit(this), 2712);
  file_->setReadOnly(true);
  browse_ = withId(new QPushButton(uiText(2711), this), 2711);
  browse_->setFixedWidth(32);
  browse_->setAutoDefault(false);

  auto* widthGroup = new QGroupBox(fromUtf8(namedText("dlg2700.width")), this);
  larger_ = withId(new QRadioButton(uiText(2721), widthGroup), 2721);
  current_ = withId(new QRadioButton(uiText(2722), widthGroup), 2722);
  current_->setChecked(true);
  auto* widthLayout = new QVBoxLayout(widthGroup);
  widthLayout->addWidget(larger_);
  widthLayout->addWidget(current_);

  auto* repeatGroup = new QGroupBox(fromUtf8(namedText("dlg2700.repeated")), this);
  remove_ = withId(new QRadioButton(uiText(2731), repeatGroup), 2731);
  keep_ = withId(new QRadioButton(uiText(2732), repeatGroup), 2732);
  remove_->setChecked(true);
  auto* repeatLayout = new QVBoxLayout(repeatGroup);
  repeatLayout->addWidget(remove_);
  repeatLayout->addWidget(keep_);

  ok_ = withId(new QPushButton(uiText(2750), this), 2750);
  ok_->setDefault(true);
  cancel_ = withId(new QPushButton(uiText(2740), this), 2740);
  cancel_->setAutoDefault(false);
  connect(browse_, &QPushButton::clicked, this, &AppendDialog::browse);
  connect(ok_, &QPushButton::clicked, this, &AppendDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &AppendDialog::reject);

  auto* fileGroup = new QGroupBox(fromUtf8(namedText("dlg2700.file")), this);
  auto* fileRow = new QHBoxLayout(fileGroup);
  fileRow->addWidget(file_, 1);
  fileRow->addWidget(browse_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fileGroup);
  layout->addWidget(widthGroup);
  layout->addWidget(repeatGroup);
  layout->addLayout(buttons);
  setMinimumWidth(380);
}

bool AppendDialog::run(QWidget* parent, AppState& state, Ui& ui) {
  AppendDialog dialog(state, ui, parent);
  return dialog.exec() == QDialog::Accepted;
}

void AppendDialog::browse() {
  FileChoice choice;
  choice.title = std::string(stringText(2700));
  choice.filters = {{std::string(stringText(2053)), std::string(stringText(2054))}};
  const std::optional<std::string> path = ui_.chooseFile(choice);
  if (!path) return;
  const MainWindowState& m = state_.main;
  if (chooseAppendFile(choice_, state_.dict, m.activeDirection, m.activeSlot, *path, ui_))
    file_->setText(fromUtf8(choice_.name));
}

void AppendDialog::accept() {
  if (choice_.name.empty()) {
    ui_.beep();
    return;
  }
  DictionarySlot& slot = activeDictionary(state_);
  const bool appended =
      appendDictionary(slot, choice_, larger_->isChecked(), remove_->isChecked(), ui_);
  // The operation ran and told its outcome; the dialog closes either way.
  if (appended)
    QDialog::accept();
  else
    QDialog::reject();
}

}  // namespace selin::gui
