/*
 * Builds the append dialog and runs the append on OK. The constructor lays out a read-only file
 * field with its browse button and two radio groups, one for the result width and one for repeated
 * records. `browse` asks the Ui for a path and lets `chooseAppendFile` check it against the active
 * dictionary, filling `choice_`; only an accepted file shows in the field. `accept` hands
 * `choice_` and the two radio states to `appendDictionary` and closes with its result.
 */
#include "gui/dialogs/append_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "gui/dialogs/ok_cancel_row.h"
#include "gui/qt_text.h"
#include "gui/widget_names.h"
#include "resources/strings.h"

namespace selin::gui {

AppendDialog::AppendDialog(AppState& state, Ui& ui, QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui) {
  setWindowTitle(uiText(2700));
  file_ = withName(new QLineEdit(this), "fileField");
  file_->setReadOnly(true);
  browse_ = withName(new QPushButton(uiText(2711), this), "browseButton");
  browse_->setFixedWidth(32);
  // Without auto-default, a focused browse button does not take the Enter key from OK.
  browse_->setAutoDefault(false);

  auto* widthGroup = new QGroupBox(named("dlg2700.width"), this);
  larger_ = withName(new QRadioButton(uiText(2721), widthGroup), "largerWidthRadio");
  current_ = withName(new QRadioButton(uiText(2722), widthGroup), "currentWidthRadio");
  current_->setChecked(true);
  auto* widthLayout = new QVBoxLayout(widthGroup);
  widthLayout->addWidget(larger_);
  widthLayout->addWidget(current_);

  auto* repeatGroup = new QGroupBox(named("dlg2700.repeated"), this);
  remove_ = withName(new QRadioButton(uiText(2731), repeatGroup), "removeRepeatedRadio");
  keep_ = withName(new QRadioButton(uiText(2732), repeatGroup), "keepRepeatedRadio");
  remove_->setChecked(true);
  auto* repeatLayout = new QVBoxLayout(repeatGroup);
  repeatLayout->addWidget(remove_);
  repeatLayout->addWidget(keep_);

  connect(browse_, &QPushButton::clicked, this, &AppendDialog::browse);

  auto* fileGroup = new QGroupBox(named("dlg2700.file"), this);
  auto* fileRow = new QHBoxLayout(fileGroup);
  fileRow->addWidget(file_, 1);
  fileRow->addWidget(browse_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fileGroup);
  layout->addWidget(widthGroup);
  layout->addWidget(repeatGroup);
  // OK is wired to `accept`, which this class overrides, so OK runs the append rather than closing
  // at once.
  addOkCancelRow(this, layout, 2750, 2740, ok_, cancel_);
  setMinimumWidth(380);
}

bool AppendDialog::run(QWidget* parent, AppState& state, Ui& ui) {
  // The dialog lives on the stack for one modal run; the result is true only when `accept` reached
  // `QDialog::accept`, that is when `appendDictionary` returned true.
  AppendDialog dialog(state, ui, parent);
  return dialog.exec() == QDialog::Accepted;
}

void AppendDialog::browse() {
  FileChoice choice;
  choice.title = std::string(stringText(2700));
  choice.filters = {{std::string(stringText(Msg::AppendFilterName)),
                     std::string(stringText(Msg::AppendFilterPattern))}};
  const std::optional<std::string> path = ui_.chooseFile(choice);
  // A cancelled file choice leaves the field and `choice_` as they were.
  if (!path) return;
  const MainWindowState& m = state_.main;
  // The active direction and pair pick the dictionary the file is checked against; the field is
  // updated only when the check returns true.
  if (chooseAppendFile(choice_, state_.dict, m.activeDirection, m.activeSlot, *path, ui_))
    file_->setText(fromUtf8(choice_.name));
}

void AppendDialog::accept() {
  // An empty name means no file has been accepted yet; the beep is all that happens and the dialog
  // stays open.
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
