// The help window: the HTML help pages that travel inside the program, shown in a window of the
// program, so help works without a browser. Links between the pages stay in the window; links
// to the web open in the desktop's browser.
#pragma once

#include <QTextBrowser>
#include <QWidget>

namespace selin::gui {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows help page `page` ("index.html", ...) and brings the window to the front.
  void showPage(const QString& page);
  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

// The help window of `owner`'s main window, created hidden on first use; null without an owner.
HelpWindow* helpWindow(QWidget* owner);

}  // namespace selin::gui
