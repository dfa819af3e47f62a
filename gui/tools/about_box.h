// The about box (dialog 2400 "O programu"): the program icon, the text with version, credits,
// home page, build stamp and memory, and the "OK" button.
#pragma once

#include <QDialog>
#include <QPlainTextEdit>

namespace selin::gui {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);
  QString text() const { return text_->toPlainText(); }

 protected:
  // A click in the dialog is consumed.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPlainTextEdit* text_;
};

// Shows the about box modally.
void showAboutBox(QWidget* parent);

}  // namespace selin::gui
