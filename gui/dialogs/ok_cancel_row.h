// The row of OK (the default button) and Storno at the right under a dialog's controls.
#pragma once

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace selin::gui {

// Adds the row under `layout` with the captions of string-table ids `okText` and `cancelText`,
// wired to the dialog's accept and reject. The row is returned for buttons at its left.
QHBoxLayout* addOkCancelRow(QDialog* dialog, QBoxLayout* layout, int okText, int cancelText,
                            QPushButton*& ok, QPushButton*& cancel);

}  // namespace selin::gui
