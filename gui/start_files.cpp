/*
 * Opens the files handed to the program in the main window and closes that window when the process
 * receives SIGTERM. openFilesInWindow takes each path's bare name through openNamedFile, then
 * activates what was opened by its kind, and refreshes the window once after the loop.
 * closeOnTerminate links a signal handler to the Qt event loop through a socket pair: the handler
 * only writes a byte, and a QSocketNotifier on the other end closes the window from the event
 * loop. The pair's descriptors live in a file-level array shared by the handler and the notifier.
 */
#include "gui/start_files.h"

#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/start_files.h"
#include "gui/book/book_windows.h"
#include "gui/main_window.h"

namespace selin::gui {

void openFilesInWindow(MainWindow& window, const std::vector<std::string>& paths) {
  AppState& state = window.state();
  // Only files directly in the working folder are opened, because openNamedFile is given the bare
  // name and not the full path.
  const std::string here = workingFolder();
  for (const std::string& path : paths) {
    if (fileFolder(path) != here) {
      // A file from another folder is reported with its path and skipped; the remaining paths are
      // still processed.
      showMessage(window.ui(), Msg::CannotOpenFile, Icon::Warning, Buttons::Ok, {path});
      continue;
    }
    const OpenedFile file = openNamedFile(state, window.ui(), std::string(baseName(path)));
    // A file that failed to open causes no command and no view change.
    if (!file.opened) continue;
    switch (file.kind) {
      case DataKind::DictionaryIntoHebrew:
      case DataKind::DictionaryFromHebrew:
        // The direction is set before SelectPair runs, so the selection is made for the
        // dictionary's own direction.
        state.main.activeDirection =
            file.kind == DataKind::DictionaryIntoHebrew ? kIntoHebrew : kFromHebrew;
        window.command(nthCommand(Command::SelectPair, file.slot));
        break;
      case DataKind::Lexicon: window.command(nthCommand(Command::SelectLexicon, file.slot)); break;
      case DataKind::Book:
        // With no book windows, an opened book changes nothing here beyond the final refresh.
        if (BookWindows* books = window.bookWindows()) {
          books->clearSelectors();
          books->showOpened(file.shownBooks);
        }
        break;
      case DataKind::Unknown: break;
    }
  }
  // The view, menus, status bar and list are refreshed once after all files, not once per file.
  window.applyViewMode();
  window.updateMenuState();
  window.updateStatusBar();
  window.refreshList();
}

void bringToFront(QWidget& window) {
  if (window.isMinimized()) window.showNormal();
  window.show();
  window.raise();
  window.activateWindow();
}

namespace {
int terminatePipe[2] = {-1, -1};

// Only write() is called here, so the handler does nothing beyond what is allowed in a signal
// handler; the byte's value is never examined.
void onTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(terminatePipe[1], &byte, 1);
}
}  // namespace

void closeOnTerminate(QWidget& window) {
  // The signal handler only writes to a socket; the window is closed from the event loop.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminatePipe) != 0) return;
  // The notifier is parented to the window, so it is deleted with it.
  auto* notifier = new QSocketNotifier(terminatePipe[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, notifier] {
    char byte;
    [[maybe_unused]] ssize_t n = ::read(terminatePipe[0], &byte, 1);
    // Once disabled, later bytes are not read, so the window is closed only once even if SIGTERM
    // arrives again.
    notifier->setEnabled(false);
    window.close();
  });
  struct sigaction action = {};
  action.sa_handler = onTerminate;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes system calls interrupted by the signal resume instead of failing.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace selin::gui
