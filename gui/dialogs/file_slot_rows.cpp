/*
 * Builds the widgets of one file-slot row and the OK/Storno row. Each widget's object name is its
 * id written as a decimal number, and the captions come from the string table by the same ids.
 */
#include "gui/dialogs/file_slot_rows.h"

namespace selin::gui {

FileSlotRow makeFileSlotRow(QWidget* group, const FileSlotRowIds& ids) {
  FileSlotRow r;
  r.box = new QCheckBox(uiText(ids.box), group);
  r.box->setObjectName(QString::number(ids.box));
  r.name = new QLineEdit(group);
  r.name->setObjectName(QString::number(ids.name));
  r.browse = new QPushButton(uiText(ids.browse), group);
  r.browse->setObjectName(QString::number(ids.browse));
  // The browse button is kept narrow and is not auto-default, so Enter still goes to OK.
  r.browse->setFixedWidth(32);
  r.browse->setAutoDefault(false);
  r.title = new QLabel(group);
  r.title->setObjectName(QString::number(ids.title));
  r.title->setMinimumWidth(260);
  return r;
}

void addOkCancelRow(QDialog* dialog, QBoxLayout* layout, int okId, int cancelId,
                    QPushButton*& ok, QPushButton*& cancel) {
  ok = new QPushButton(uiText(okId), dialog);
  ok->setObjectName(QString::number(okId));
  // As the default button, OK answers Enter from anywhere in the dialog.
  ok->setDefault(true);
  cancel = new QPushButton(uiText(cancelId), dialog);
  cancel->setObjectName(QString::number(cancelId));
  cancel->setAutoDefault(false);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  // The stretch pushes both buttons to the right edge.
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  // The row goes at the end of `layout`, so this is called after the dialog's other widgets are
  // added.
  layout->addLayout(buttons);
}

}  // namespace selin::gui
