// The print dialog "Tisk knihy" (4600): the printer (the default one, another chosen with the
// system printer dialog, or a PDF file), what to print (a verse range of one book window,
// optionally with the synchronised books, or the hits of the last book search), font sizes,
// line spacing, separators and margins; "&Náhled..." shows the first page in the preview
// window, "&OK" prints. The core lays the pages out; this dialog only collects the fields and
// paints the pages on the printer.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>
#include <vector>

#include "app/app_state.h"
#include "book/book_search.h"
#include "print/print_layout.h"

class QPrinter;

namespace selin::gui {

class PrintPreviewWindow;

class PrintDialog : public QDialog {
  Q_OBJECT

 public:
  // Takes the default printer, raises the kept margins to its unprintable strip and fills the
  // fields; `settings` are the print settings kept for the run, `search` the last book search
  // (null when there is none).
  PrintDialog(AppState& state, Ui& ui, PrintSettings& settings, const BookSearchState* search,
              QWidget* parent = nullptr);
  ~PrintDialog() override;

  // Opens the dialog modally with the settings kept for the run. Shows "Chyba při iniciaci
  // tiskárny. Nelze tisknout" instead when there is no printer device.
  static void run(QWidget* parent, AppState& state, Ui& ui, const BookSearchState* search);

  // False when no printer device could be obtained.
  bool printerReady() const;
  QPrinter& printer() { return *printer_; }
  // After the printer changed: geometry, caption and the margins raised to its strip.
  void printerChanged();

  QRadioButton* bookMode() const { return bookMode_; }
  QRadioButton* resultsMode() const { return resultsMode_; }
  QCheckBox* synchronisedBox() const { return synchronised_; }
  QCheckBox* separateBox() const { return separate_; }
  QComboBox* bookList() const { return book_; }
  // 0..2 "Od:" book, chapter, verse; 3..5 "Do:".
  QComboBox* rangeList(int i) const { return range_[size_t(i)]; }
  QLineEdit* itemField() const { return items_; }
  QLineEdit* hebrewSizeField() const { return hebrewSize_; }
  QLineEdit* latinSizeField() const { return latinSize_; }
  QComboBox* spacingList() const { return spacing_; }
  // Left, top, right, bottom.
  QLineEdit* marginField(MarginSide side) const { return margins_[size_t(side)]; }
  const PrintSettings& settings() const { return settings_; }
  // Where the job goes: the printer's name, or the PDF file's full path.
  QLabel* outputLabel() const { return output_; }

  // "&Náhled...": the first page of the current fields in the preview window, a window of
  // this dialog in front of it that closes with it.
  void preview();
  // The preview window; null before the first preview.
  PrintPreviewWindow* previewWindow() const { return preview_; }
  // "&Tiskárna...": the system printer dialog.
  void choosePrinter();
  // "&OK": closes the dialog and prints; false when nothing was printed.
  void accept() override;
  void done(int result) override;
  bool printed() const { return printed_; }

 private:
  void readFields();
  void readItems(bool rewrite);
  void marginLeft(MarginSide side);
  void showMargins();
  void bookChosen(int index);
  void rangeChosen(int list, int index);
  void fillRange();
  void updateCaption();
  bool printJob();

  AppState& state_;
  Ui& ui_;
  PrintSettings& settings_;
  const BookSearchState* search_;
  std::unique_ptr<QPrinter> printer_;
  bool ready_ = false;
  bool printed_ = false;
  PrinterGeometry geometry_;
  std::vector<int> bookSlots_;  // the slot of each entry of the book list

  QRadioButton* bookMode_;
  QRadioButton* resultsMode_;
  QCheckBox* synchronised_;
  QCheckBox* separate_;
  QComboBox* book_;
  std::array<QComboBox*, 6> range_{};
  QLineEdit* items_;
  QLineEdit* hebrewSize_;
  QLineEdit* latinSize_;
  QComboBox* spacing_;
  std::array<QLineEdit*, 4> margins_{};
  QLabel* output_;
  QPushButton* printerButton_;
  QPushButton* previewButton_;
  QPushButton* ok_;
  QPushButton* cancel_;
  PrintPreviewWindow* preview_ = nullptr;
};

}  // namespace selin::gui
