/*
 * Creates the right-aligned OK and cancel pair shared by the dialogs and connects it to the
 * dialog's accept and reject, so a dialog's accept or reject override runs from these buttons.
 */
#include "gui/dialogs/ok_cancel_row.h"

#include "gui/qt_text.h"

namespace selin::gui {

QHBoxLayout* addOkCancelRow(QDialog* dialog, QBoxLayout* layout, int okText, int cancelText,
                            QPushButton*& ok, QPushButton*& cancel) {
  ok = new QPushButton(uiText(okText), dialog);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  cancel = new QPushButton(uiText(cancelText), dialog);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  // Only OK is the default button; with autoDefault off, cancel does not become the default when
  // it takes the focus.
  cancel->setAutoDefault(false);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  return buttons;
}

}  // namespace selin::gui
