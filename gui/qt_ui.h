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
  explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}

  Answer show(const Message& message) override;
  void beep() override;
  void setWaitCursor(bool on) override;
  // Opens a file dialog in the working directory. A file chosen there comes back as its bare
  // name; one from elsewhere comes back as a path, which the core refuses like any name it
  // cannot open.
  std::optional<std::string> chooseFile(const FileChoice& choice) override;
  bool fontIsInstalled(std::string_view face, int charset) override;

  void setParent(QWidget* parent) { parent_ = parent; }

 private:
  // The window a message or file dialog belongs to: the program's active window (an input
  // window that stays on top, a dialog), else the main window, so it shows in front of it.
  QWidget* owner() const;

  QWidget* parent_;
  int waitDepth_ = 0;
};

// The name filters of a file dialog: "name (pattern PATTERN)", matching either letter case.
QStringList fileDialogFilters(const std::vector<FileFilter>& filters);

}  // namespace selin::gui
