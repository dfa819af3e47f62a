// The single-instance rule of the desktop program: a second start hands its files to the
// running copy over a local socket beside the lock and ends; the running copy opens them and
// comes to the front. A copy that cannot be reached is refused with 2105 as before, unless the
// argument text contains "-nomutex".
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/instance_lock.h"
#include "platform/ui.h"

class QLocalServer;

namespace selin::gui {

// The argument text as the program reads it: the arguments after the program name, joined by
// blanks, at most 299 characters.
std::string argumentText(int argc, char** argv);

// The files named on the command line (the arguments after the program name that are not
// options), as absolute paths against the current folder.
std::vector<std::string> fileArguments(const QStringList& arguments);

// Takes the lock (in `folder`, or the default one) unless the argument text contains
// "-nomutex". When another copy runs, `handOver` is tried first: true means the running copy
// took over and this one ends quietly. Otherwise a running copy gives 2105, a lock that cannot
// be taken 2103, both after the beep; false then means this copy must end.
bool admitInstance(std::string_view arguments, InstanceLock& lock, Ui& ui,
                   const std::string& folder = {}, const std::function<bool()>& handOver = {});

// A second start: sends the paths to the copy listening beside the lock in `folder`. True when
// the running copy received them.
bool handOverFiles(const std::vector<std::string>& paths, const std::string& folder = {});

// The running copy's end of the socket. Only the user can connect to it.
class InstanceServer : public QObject {
  Q_OBJECT

 public:
  explicit InstanceServer(QObject* parent = nullptr);
  // Listens beside the lock in `folder` (the default folder when empty). Call it while holding
  // the lock: a socket left behind by a copy that crashed is removed first.
  bool listen(const std::string& folder = {});
  void close();

 signals:
  // A second start's files (absolute paths; none when it was started without files).
  void filesReceived(const std::vector<std::string>& paths);

 private:
  void accept();
  QLocalServer* server_;
};

}  // namespace selin::gui
