// The parts the "Otevřít slovníky" and "Otevřít lexikony" dialogs share: for each file slot a
// row of an "Otevřít" box, the file-name field, a "..." button and the file's title, the
// OK/Storno row under them, and moving the core's dialog fields into the rows and back.
#pragma once

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstddef>

#include "gui/qt_text.h"

namespace selin::gui {

struct FileSlotRow {
  QCheckBox* box = nullptr;
  QLabel* title = nullptr;
  QLineEdit* name = nullptr;
  QPushButton* browse = nullptr;
};

// The control ids of one row: the box's and the browse button's captions come from the string
// table by id, and every widget is named by its id.
struct FileSlotRowIds {
  int box, title, name, browse;
};

// Makes the row's widgets in `group` (box, name, browse, title: the tab order).
FileSlotRow makeFileSlotRow(QWidget* group, const FileSlotRowIds& ids);

// Adds OK (the default button) and Storno at the right under `layout`, wired to the dialog's
// accept and reject.
void addOkCancelRow(QDialog* dialog, QBoxLayout* layout, int okId, int cancelId,
                    QPushButton*& ok, QPushButton*& cancel);

// The boxes and file names typed into the rows, back into the fields.
template <class Rows, class Fields>
void readFileSlotRows(const Rows& rows, Fields& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    fields[i].checked = rows[i].box->isChecked();
    fields[i].name = toUtf8(rows[i].name->text());
  }
}

// The fields into the rows; each title shown in its slot's code page.
template <class Rows, class Fields, class CodePages>
void showFileSlotRows(const Rows& rows, const Fields& fields, const CodePages& codePages) {
  for (size_t i = 0; i < fields.size(); ++i) {
    rows[i].box->setChecked(fields[i].checked);
    rows[i].name->setText(fromUtf8(fields[i].name));
    rows[i].title->setText(fromLatin(fields[i].title, codePages[i]));
  }
}

}  // namespace selin::gui
