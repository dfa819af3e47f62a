// The "Nastavení programu" dialog (2900): four tabbed pages for the fonts, the lexicon and book
// colours and the program's switches. It edits a working copy of the settings (tools/options.h)
// and stores it only on OK, then asks the main window to apply the new fonts, colours and
// switches to its fields, list, views and tool windows. "Storno" and the closing box change
// nothing.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>

#include "tools/options.h"

namespace selin::gui {

class MainWindow;

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OptionsDialog(MainWindow& window);

  // Runs the dialog modally over the main window; true when OK stored the settings.
  static bool run(MainWindow& window);

  const OptionsWorkingCopy& workingCopy() const { return copy_; }
  QTabWidget* tabs() const { return tabs_; }
  QLineEdit* hebrewSize() const { return size_; }           // 3000
  QCheckBox* boldBox() const { return bold_; }              // 3010
  QCheckBox* scriptBox() const { return script_; }          // 3020
  QPushButton* latinFontButton() const { return change_; }  // 3030
  QLabel* hebrewPreview() const { return hebrewPreview_; }  // 3040
  QLabel* latinPreview() const { return latinPreview_; }    // 3050
  // A check box of the "Ostatní" or "Kniha" page by its id (3100-3170, 3360).
  QCheckBox* checkBox(int id) const;
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  // The font chooser's result, as "Změnit..." takes it over (beeps for a size outside 5..38).
  void takeFont(const QFont& font);
  // A colour chooser's result for the "..." button `buttonId` (3230-3250, 3330-3350).
  void takeColour(int buttonId, const QColor& colour);

  void accept() override;

 private:
  QWidget* buildFontsPage();
  QWidget* buildColourPage(const std::array<int, 3>& swatchIds, const std::array<int, 3>& buttons,
                           QCheckBox* extra);
  QWidget* buildOtherPage();
  void updatePreviews();
  void updateSwatches();
  void chooseLatinFont();
  void chooseColour(int buttonId);
  uint32_t& colourOf(int buttonId);
  void readChecks();

  MainWindow& window_;
  OptionsWorkingCopy copy_;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* size_ = nullptr;
  QCheckBox* bold_ = nullptr;
  QCheckBox* script_ = nullptr;
  QPushButton* change_ = nullptr;
  QLabel* hebrewPreview_ = nullptr;
  QLabel* latinPreview_ = nullptr;
  std::array<std::pair<int, QCheckBox*>, 9> checks_{};
  std::array<std::pair<int, QLabel*>, 6> swatches_{};  // by their "..." button ids
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Applies the settings stored by the options dialog to the main window: Latin display code
// pages of the open dictionaries, the lexicon frame, fonts of fields, list and input windows,
// the views and book windows, the character table, tooltips and the topmost state.
void applyOptionsToWindow(MainWindow& window, const OptionsEffects& effects);

}  // namespace selin::gui
