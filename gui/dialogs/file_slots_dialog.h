// The "Otevřít slovníky", "Otevřít lexikony" and "Otevřít knihy" dialogs: for each file slot an
// "Otevřít" box, the file-name field, a "..." button and the file's title, in groups, and the
// OK/Storno row under them. The dialog only shows the fields; what they mean, the file
// choice, the checks and the opening are the core's, reached through a FileSlots adapter of
// each kind.
//
// While the dialog exists no file of its kind is open. OK that passes every check loads the
// slots and closes the dialog; a refused OK leaves the dialog open and the slots as they were;
// "Storno" and the closing box reopen the files that were open.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace selin::gui {

// One kind of file slots: the core's dialog fields and its begin (in the constructor), browse,
// confirm and cancel.
class FileSlots {
 public:
  struct Field {
    bool checked = false;  // the "Otevřít" box
    std::string name;      // the file-name field, UTF-8
    QString title;         // the file's title as shown
  };
  // A group box of slots; numbered rows show "1", "2", "3" before their boxes instead of a
  // file-name label.
  struct Group {
    QString caption;
    std::vector<int> members;
    bool numbered = false;
  };
  // String-table ids of a slot's box and browse captions.
  struct RowTexts {
    int box, browse;
  };

  virtual ~FileSlots() = default;

  virtual QString windowTitle() const = 0;
  virtual std::vector<Group> groups() const = 0;
  // Group boxes side by side.
  virtual int groupColumns() const { return 1; }
  virtual RowTexts rowTexts(int slot) const = 0;
  virtual int okText() const = 0;
  virtual int cancelText() const = 0;
  // The longest file name the slots store; 0 when the field is not limited.
  virtual int maxNameLength() const { return 0; }

  virtual int count() const = 0;
  virtual Field field(int slot) const = 0;
  // What the person typed, back into the core's fields.
  virtual void setField(int slot, bool checked, const std::string& name) = 0;
  virtual bool browse(int slot, Ui& ui) = 0;
  // True when the slots are loaded and the dialog closes.
  virtual bool confirm(Ui& ui) = 0;
  virtual void cancel() = 0;
};

class FileSlotsDialog : public QDialog {
  Q_OBJECT

 public:
  // `fileSlots` outlives the dialog.
  FileSlotsDialog(FileSlots& fileSlots, Ui& ui, QWidget* parent = nullptr);
  // A dialog that ends without OK or "Storno" reopens the files as "Storno" does.
  ~FileSlotsDialog() override;

  // Runs the dialog modally; true when OK loaded the slots.
  static bool run(QWidget* parent, FileSlots& fileSlots, Ui& ui);

  QCheckBox* openBox(int i) const { return rows_[size_t(i)].box; }
  QLabel* titleLabel(int i) const { return rows_[size_t(i)].title; }
  QLineEdit* nameField(int i) const { return rows_[size_t(i)].name; }
  QPushButton* browseButton(int i) const { return rows_[size_t(i)].browse; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  void accept() override;
  void reject() override;

 private:
  struct Row {
    QCheckBox* box = nullptr;
    QLabel* title = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* browse = nullptr;
  };
  Row makeRow(QWidget* group, int slot);
  void browse(int i);
  void readFields();
  void showFields();

  FileSlots& slots_;
  Ui& ui_;
  std::vector<Row> rows_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool done_ = false;
};

}  // namespace selin::gui
