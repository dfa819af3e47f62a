// Answers the modal dialogs a GUI test opens. A test queues what to do with the next dialogs
// (press a message-box button, choose a file, cancel), then calls the code that opens them;
// the helper polls for the active modal widget, records what a message box showed and acts.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

namespace selin::test {

class DialogHelper {
 public:
  struct SeenMessage {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList buttons;  // button texts in the order shown
    QWidget* parent = nullptr;
  };

  DialogHelper() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }

  // The next message box: press `button`.
  void answerMessage(QMessageBox::StandardButton button) {
    actions_.push_back([this, button](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return false;
      SeenMessage m;
      m.text = box->text();
      m.caption = box->windowTitle();
      m.icon = box->icon();
      if (QPushButton* d = box->defaultButton()) m.defaultButton = box->standardButton(d);
      for (QAbstractButton* b : box->buttons()) m.buttons << b->text();
      m.parent = box->parentWidget();
      messages.push_back(m);
      if (QAbstractButton* b = box->button(button))
        b->click();
      else
        box->reject();
      return true;
    });
  }

  // The next file dialog: choose `name` (relative to the dialog's folder) and accept.
  void chooseFile(const QString& name) {
    actions_.push_back([name](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return false;
      seenFilters() = dialog->nameFilters();
      dialog->selectFile(QDir(dialog->directory()).absoluteFilePath(name));
      static_cast<QDialog*>(dialog)->accept();  // public in QDialog, virtual
      return true;
    });
  }

  // The next modal dialog of any kind: cancel it.
  void cancel() {
    actions_.push_back([](QWidget* w) {
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      return true;
    });
  }

  bool idle() const { return actions_.empty(); }
  static QStringList& seenFilters() {
    static QStringList filters;
    return filters;
  }

  std::vector<SeenMessage> messages;
  QStringList stuckDialogs;  // titles of dialogs that had to be closed by force

 private:
  void poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w == handled_ && ++stuck_ > 400) {
      // The dialog ignored the action (or nothing was queued for it): close it so that the
      // test fails on its checks instead of hanging.
      stuckDialogs.push_back(w->windowTitle());
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      return;
    }
    if (w != handled_) stuck_ = 0;
    if (!w || !w->isVisible() || w == handled_) return;
    if (actions_.empty()) {
      handled_ = w;  // unexpected: give it the grace period above, then close it
      return;
    }
    if (actions_.front()(w)) {
      actions_.pop_front();
      handled_ = w;
    }
  }

  QPointer<QWidget> handled_;
  int stuck_ = 0;
  QTimer timer_;
  std::deque<std::function<bool(QWidget*)>> actions_;
};

}  // namespace selin::test
