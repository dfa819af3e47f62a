// The "Nový slovník/lexikon" dialog (2500): creates an empty dictionary into Hebrew, an empty
// dictionary from Hebrew or an empty lexicon. It collects the file name, the title, the word
// width, the sort order (dictionaries) or the header items (lexicons) and the code page; the
// checks and the writing are the core's (checkNewFileDialog, createDictionaryFile,
// loadCustomSortOrder, createLexiconFromForm). The new file is not opened.
//
// OK that creates the file closes the dialog; a failed check shows its message and the dialog
// stays with the corrected fields. "Storno" and the closing box write nothing.
//
// The main window runs it with NewFileDialog::run(parent, state, ui).
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/app_state.h"
#include "dictionary/new_file.h"
#include "lexicon/create.h"

namespace selin::gui {

class NewFileDialog : public QDialog {
  Q_OBJECT

 public:
  NewFileDialog(AppState& state, Ui& ui, QWidget* parent = nullptr);

  // Runs the dialog modally; true when a file was created.
  static bool run(QWidget* parent, AppState& state, Ui& ui);

  // The name of the file OK created ("name.2he", ".he2" or ".lex"); empty before.
  const std::string& createdName() const { return created_; }
  // The sort order a dictionary would be written with now.
  const SortTable& workingOrder() const { return order_; }

  // The controls, by their dialog ids.
  QComboBox* typeList() const { return type_; }                   // 2502
  QLineEdit* nameField() const { return name_; }                  // 2504
  QLabel* extensionLabel() const { return extension_; }           // 2506
  QLineEdit* titleField() const { return title_; }                // 2508
  QRadioButton* standardWidth() const { return standardWidth_; }  // 2512
  QRadioButton* customWidth() const { return customWidth_; }      // 2514
  QLineEdit* widthField() const { return width_; }                // 2516
  QRadioButton* standardOrder() const { return standardOrder_; }  // 2520
  QRadioButton* customOrder() const { return customOrder_; }      // 2522
  QComboBox* itemCountList() const { return itemCount_; }         // 2526
  QComboBox* itemList() const { return item_; }                   // 2530
  QLineEdit* itemWidthField() const { return itemWidth_; }        // 2532
  QComboBox* attributeList() const { return attribute_; }         // 2534
  QLineEdit* labelField() const { return label_; }                // 2536
  QLineEdit* codePageField() const { return codePage_; }          // 2538
  QPushButton* okButton() const { return ok_; }                   // 2540
  QPushButton* cancelButton() const { return cancel_; }           // 2542
  QGroupBox* sortGroup() const { return sortGroup_; }
  QGroupBox* lexiconGroup() const { return lexiconGroup_; }

  void accept() override;

 private:
  void typeChanged(int type);
  void itemCountChanged(int count);
  void showItem(int index);
  void storeItemWidth();
  void storeItemLabel();
  void widthChoiceChanged();
  void chooseCustomOrder();
  void selectStandardOrder();
  int currentCodePage() const;

  AppState& state_;
  Ui& ui_;
  SortTable order_ = StandardLatinOrder;
  NewLexiconForm form_;
  std::string created_;

  QComboBox* type_;
  QLineEdit* name_;
  QLabel* extension_;
  QLineEdit* title_;
  QRadioButton* standardWidth_;
  QRadioButton* customWidth_;
  QLineEdit* width_;
  QGroupBox* sortGroup_;
  QRadioButton* standardOrder_;
  QRadioButton* customOrder_;
  QGroupBox* lexiconGroup_;
  QComboBox* itemCount_;
  QComboBox* item_;
  QLineEdit* itemWidth_;
  QComboBox* attribute_;
  QLineEdit* label_;
  QLineEdit* codePage_;
  QPushButton* ok_;
  QPushButton* cancel_;
  bool filling_ = false;  // the dialog itself changes a list or field
};

}  // namespace selin::gui
