// The desktop program's implementation of the core's Ui interface: message boxes with the
// string-table texts, the system beep, the wait cursor, file dialogs and the font check.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/ui.h"

class QWidget;

namespace selin::gui {

class QtUi : public Ui {
 public:
  explicit QtUi(QWidget* parent = nullptr);

  Answer show(const Message& message) override;
  void beep() override;
  void setWaitCursor(bool on) override;
  // Opens a file dialog in the working directory. A file chosen there comes back as its bare
  // name; one from elsewhere comes back as a path, which the core refuses like any name it
  // cannot open.
  std::optional<std::string> chooseFile(const FileChoice& choice) override;
  // The settings' default Latin face counts as installed where the desktop's sans-serif face
  // stands in for it (see defaultLatinFamily).
  bool fontIsInstalled(std::string_view face, int charset) override;

  void setParent(QWidget* parent) { parent_ = parent; }

 private:
  // The window a message or file dialog belongs to: the program's active window (an input
  // window that stays on top, a dialog), else the main window, so it shows in front of it.
  QWidget* owner() const;

  QWidget* parent_;
  int waitDepth_ = 0;
};

// Loads Qt's own Czech texts (qtbase_cs from Qt's translations folder) into the application,
// so the standard file, colour and printer dialogs speak Czech like the rest of the program;
// false when they are not installed.
bool loadQtTranslations();

// The family the settings' default Latin face is drawn in: that face where it is installed,
// else the desktop's sans-serif face, which Qt is told to draw it in. A fresh start on a
// machine without the default face thus shows Latin text in a face that exists and warns about
// nothing.
QString defaultLatinFamily();

// The name filters of a file dialog: "name (pattern PATTERN)", matching either letter case.
QStringList fileDialogFilters(const std::vector<FileFilter>& filters);

}  // namespace selin::gui
