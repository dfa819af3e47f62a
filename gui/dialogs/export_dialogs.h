// The two export dialogs of the "Utility" menu: "Export do RTF formátu" (4200), which writes
// the active dictionary or lexicon, or its selected entry, into an RTF file, and "Export pro
// mSelin" (4700), which writes the from-Hebrew dictionary of the active pair as a handheld .mdd
// file with the character table of a chosen .tab file.
//
// Both only collect their fields, call the core's export (export/rtf_export.h, export/handheld.h),
// show its progress in their progress bar and close after a finished export. The core asks before
// overwriting and reports every failure; after such a message the dialog stays open.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "export/rtf_export.h"
#include "export/handheld.h"

namespace selin::gui {

class MainWindow;

class RtfExportDialog : public QDialog {
  Q_OBJECT

 public:
  explicit RtfExportDialog(MainWindow& window);
  static bool run(MainWindow& window);

  QLineEdit* nameField() const { return name_; }              // 4260
  QRadioButton* selectedRadio() const { return selected_; }   // 4280
  QRadioButton* wholeRadio() const { return whole_; }         // 4290
  QCheckBox* itemsBox() const { return items_; }              // 4300
  QCheckBox* colourBox() const { return colour_; }            // 4310
  QLineEdit* hebrewSizeField() const { return hebrewSize_; }  // 4330
  QLineEdit* latinSizeField() const { return latinSize_; }    // 4340
  QProgressBar* progressBar() const { return progress_; }     // 4240
  QPushButton* okButton() const { return ok_; }               // 4210
  QPushButton* cancelButton() const { return cancel_; }       // 4220

  void accept() override;

 private:
  MainWindow& window_;
  RtfExportDialogInit init_;
  QLineEdit* name_;
  QRadioButton* selected_;
  QRadioButton* whole_;
  QCheckBox* items_;
  QCheckBox* colour_;
  QLineEdit* hebrewSize_;
  QLineEdit* latinSize_;
  QProgressBar* progress_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

class HandheldExportDialog : public QDialog {
  Q_OBJECT

 public:
  explicit HandheldExportDialog(MainWindow& window);
  static bool run(MainWindow& window);

  QLineEdit* nameField() const { return name_; }           // 4760
  QCheckBox* vowelsBox() const { return vowels_; }         // 4770
  QLineEdit* tableName() const { return tableName_; }      // 4790
  QPushButton* browseButton() const { return browse_; }    // 4800
  QProgressBar* progressBar() const { return progress_; }  // 4740
  QPushButton* okButton() const { return ok_; }            // 4710
  QPushButton* cancelButton() const { return cancel_; }    // 4720

  void accept() override;

 private:
  MainWindow& window_;
  QLineEdit* name_;
  QCheckBox* vowels_;
  QLineEdit* tableName_;
  QPushButton* browse_;
  QProgressBar* progress_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace selin::gui
