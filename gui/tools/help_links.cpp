/*
 * Carries out the help commands and opens links. runHelp sends the about command to the about box,
 * the page commands to the shared help window, and the web and primer commands to openWebLink.
 * runFontUpdater starts an external program and blocks until it ends.
 */
#include "gui/tools/help_links.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "gui/tools/about_box.h"
#include "gui/tools/help_window.h"
#include "tools/about.h"

namespace selin::gui {

// An invalid URL returns false without asking the desktop to open it.
bool openWebLink(const QUrl& url) { return url.isValid() && QDesktopServices::openUrl(url); }

bool runHelp(QWidget* parent, Command c) {
  switch (c) {
    case Command::About: showAboutBox(parent); return true;
    case Command::HelpContents:
    case Command::Psalm117:
      // Without a parent there is no help window and nothing is shown, but the command still
      // counts as handled.
      if (HelpWindow* help = helpWindow(parent))
        help->showPage(
            QString::fromLatin1(c == Command::HelpContents ? kHelpContentsPage : kPsalm117Page));
      return true;
    case Command::HomePage: openWebLink(QUrl(QString::fromLatin1(kHomePageUrl))); return true;
    case Command::Mirrors: openWebLink(QUrl(QString::fromLatin1(kMirrorSearchUrl))); return true;
    case Command::Primer: {
      // The document reports its own errors; a missing one is not an error of this program.
      const QFileInfo primer(QString::fromLatin1(kPrimerFile));
      // A missing primer is skipped silently, and the command is still reported as handled.
      if (primer.isFile()) openWebLink(QUrl::fromLocalFile(primer.absoluteFilePath()));
      return true;
    }
    // Returning false lets the caller handle commands that are not help commands.
    default: return false;
  }
}

bool runFontUpdater() {
  const QFileInfo updater(QStringLiteral("FontUpdate.bin"));
  if (!updater.isFile() || !updater.isExecutable()) return false;
  QProcess process;
  process.start(updater.absoluteFilePath(), {});
  // An updater that cannot be started counts as absent.
  if (!process.waitForStarted()) return false;
  // -1 means no timeout: the caller is blocked until the updater exits.
  process.waitForFinished(-1);
  QThread::msleep(2000);
  return true;
}

}  // namespace selin::gui
