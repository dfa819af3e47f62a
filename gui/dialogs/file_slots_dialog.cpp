/*
 * Shows any set of file slots described by a `FileSlots` object as captioned groups of rows. Each
 * row holds an open box, a name field, a browse button and a title. Groups fill a grid
 * `groupColumns()` wide, and each row takes two grid lines: the controls on the first, the title
 * under them. `readFields` and `showFields` move values between the rows and the slots; `browse`
 * and `accept` read first, let the slots act, then show the result. `done_` records that confirm
 * succeeded or cancel already ran, so the slots are cancelled exactly once.
 */
#include "gui/dialogs/file_slots_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "gui/dialogs/ok_cancel_row.h"
#include "gui/qt_text.h"

namespace selin::gui {

FileSlotsDialog::FileSlotsDialog(FileSlots& fileSlots, Ui& ui, QWidget* parent)
    : QDialog(parent), slots_(fileSlots), ui_(ui), rows_(size_t(fileSlots.count())) {
  setWindowTitle(slots_.windowTitle());
  auto* layout = new QVBoxLayout(this);
  auto* groups = new QGridLayout;
  const int columns = slots_.groupColumns();
  int g = 0;
  for (const FileSlots::Group& group : slots_.groups()) {
    auto* box = new QGroupBox(group.caption, this);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(2, 1);
    int line = 0;
    for (int i : group.members) {
      const Row& r = rows_[size_t(i)] = makeRow(box, i);
      if (group.numbered) {
        grid->addWidget(new QLabel(QString::number(line / 2 + 1), box), line, 0);
        grid->addWidget(r.box, line, 1);
      } else {
        grid->addWidget(r.box, line, 0);
        grid->addWidget(new QLabel(named("dlg2650.file_name"), box), line, 1);
      }
      grid->addWidget(r.name, line, 2);
      grid->addWidget(r.browse, line, 3);
      // A numbered title starts under the name field and spans name and browse. An unnumbered one
      // starts under the "file name" label and spans three columns.
      grid->addWidget(r.title, line + 1, group.numbered ? 2 : 1, 1, group.numbered ? 2 : 3);
      connect(r.browse, &QPushButton::clicked, this, [this, i] { browse(i); });
      line += 2;
    }
    // With 2 columns, groups 0 and 1 fill the top row and group 2 starts the next one;
    // `groupColumns()` must be positive.
    groups->addWidget(box, g / columns, g % columns);
    ++g;
  }
  layout->addLayout(groups);
  addOkCancelRow(this, layout, slots_.okText(), slots_.cancelText(), ok_, cancel_);
  // The rows open showing the slots' current fields.
  showFields();
}

FileSlotsDialog::~FileSlotsDialog() {
  // This covers a dialog destroyed without going through `accept` or `reject`.
  if (!done_) slots_.cancel();
}

bool FileSlotsDialog::run(QWidget* parent, FileSlots& fileSlots, Ui& ui) {
  FileSlotsDialog dialog(fileSlots, ui, parent);
  return dialog.exec() == QDialog::Accepted;
}

FileSlotsDialog::Row FileSlotsDialog::makeRow(QWidget* group, int slot) {
  const FileSlots::RowTexts texts = slots_.rowTexts(slot);
  Row r;
  r.box = new QCheckBox(uiText(texts.box), group);
  r.box->setObjectName(QStringLiteral("openBox%1").arg(slot));
  r.name = new QLineEdit(group);
  r.name->setObjectName(QStringLiteral("fileNameField%1").arg(slot));
  // A limit of 0 or less leaves the field's default maximum length.
  if (slots_.maxNameLength() > 0) r.name->setMaxLength(slots_.maxNameLength());
  r.browse = new QPushButton(uiText(texts.browse), group);
  r.browse->setObjectName(QStringLiteral("browseButton%1").arg(slot));
  r.browse->setFixedWidth(32);
  r.browse->setAutoDefault(false);
  r.title = new QLabel(group);
  r.title->setObjectName(QStringLiteral("titleLabel%1").arg(slot));
  r.title->setMinimumWidth(260);
  return r;
}

void FileSlotsDialog::readFields() {
  for (size_t i = 0; i < rows_.size(); ++i)
    slots_.setField(int(i), rows_[i].box->isChecked(), toUtf8(rows_[i].name->text()));
}

void FileSlotsDialog::showFields() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    const FileSlots::Field f = slots_.field(int(i));
    rows_[i].box->setChecked(f.checked);
    rows_[i].name->setText(fromUtf8(f.name));
    rows_[i].title->setText(f.title);
  }
}

void FileSlotsDialog::browse(int i) {
  // The typed edits are read first so the browse sees them. The rows are refreshed only when the
  // browse reports a change.
  readFields();
  if (slots_.browse(i, ui_)) showFields();
}

void FileSlotsDialog::accept() {
  readFields();
  const bool ok = slots_.confirm(ui_);
  // The rows show the fields as `confirm` left them, even when it failed and the dialog stays
  // open.
  showFields();
  if (!ok) return;
  done_ = true;
  QDialog::accept();
}

void FileSlotsDialog::reject() {
  // Setting `done_` keeps the destructor from cancelling a second time.
  if (!done_) slots_.cancel();
  done_ = true;
  QDialog::reject();
}

}  // namespace selin::gui
