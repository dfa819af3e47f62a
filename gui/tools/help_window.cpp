/*
 * Implements the help window: a QTextBrowser that reads pages from the program's resources under
 * :/help, with back, forward and contents buttons above it. The buttons follow the browser's
 * history signals, and the window title follows each page's document title. helpWindow keeps one
 * help window per top-level window by looking it up among that window's direct children and
 * creating it only when none is found.
 */
#include "gui/tools/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "gui/tools/help_links.h"

namespace selin::gui {

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("helpWindow"));
  resize(720, 640);
  // The search path lets relative links between pages resolve inside the resources.
  browser_->setSearchPaths({QStringLiteral(":/help")});
  // Links outside the resources go to the desktop's browser instead of the help view.
  browser_->setOpenExternalLinks(true);
  auto* back = new QPushButton(uiText(5000), this);
  auto* forward = new QPushButton(uiText(5001), this);
  auto* contents = new QPushButton(uiText(5002), this);
  // Both history buttons start disabled; the availability signals enable them once there is
  // history to move through.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(contents, &QPushButton::clicked, this,
          [this] { showPage(QString::fromLatin1(kHelpContentsPage)); });
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(browser_->documentTitle()); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addWidget(contents);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
}

void HelpWindow::showPage(const QString& page) {
  // Page names are relative to the help resource folder; "index.html" becomes
  // qrc:/help/index.html.
  browser_->setSource(QUrl(QStringLiteral("qrc:/help/") + page));
  show();
  raise();
  activateWindow();
}

HelpWindow* helpWindow(QWidget* owner) {
  if (!owner) return nullptr;
  QWidget* main = owner->window();
  // Only direct children are searched, which matches the parent used below, so repeated calls
  // reuse the same window.
  auto* help = main->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
  // A new window has the top-level window as parent and the Qt::Window flag, so it stays hidden
  // until showPage shows it.
  return help ? help : new HelpWindow(main);
}

}  // namespace selin::gui
