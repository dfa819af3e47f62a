/*
 * Carries the single-instance rule over a local socket. A second start calls admitInstance, which
 * may hand over through a callback such as handOverFiles: it writes a path message and waits for
 * the running copy to close the connection as its receipt. The running copy's InstanceServer
 * accepts each connection, re-parses everything received so far on every read, and once
 * parseHandOverMessage reports a whole message it disconnects and emits filesReceived.
 */
#include "gui/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include "gui/qt_text.h"

namespace selin::gui {
namespace {
// The running copy may be busy for a while (starting up, a long search) before it reads.
constexpr int kHandOverTimeoutMs = 10000;
constexpr qint64 kHandOverLimit = 1 << 20;  // a message is a few paths; more is not ours
}  // namespace

std::string argumentText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  if (text.size() > 299) text.resize(299);
  return text;
}

std::vector<std::string> fileArguments(const QStringList& arguments) {
  std::vector<std::string> files;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // Empty arguments and anything starting with '-' count as options, so a file whose name starts
    // with '-' is never passed on.
    if (a.isEmpty() || a.startsWith('-')) continue;
    // Relative names resolve against the current folder and cleanPath drops "." and "..":
    // "dir/../a.2HE" from /work gives /work/a.2HE.
    files.push_back(toUtf8(QDir::cleanPath(QFileInfo(a).absoluteFilePath())));
  }
  return files;
}

bool admitInstance(std::string_view arguments, InstanceLock& lock, Ui& ui,
                   const std::string& folder, const std::function<bool()>& handOver) {
  // A substring search: "-nomutex" anywhere, even inside a file name, skips the lock.
  if (arguments.find("-nomutex") != std::string_view::npos) return true;
  switch (lock.acquire(folder)) {
    case InstanceLockResult::Acquired: return true;
    case InstanceLockResult::AlreadyRunning:
      // A successful hand-over ends this copy without any message.
      if (handOver && handOver()) return false;
      showMessage(ui, Msg::AlreadyRunning, Icon::Stop, Buttons::Ok, {}, Answer::Ok, std::nullopt,
                  /*beepFirst=*/true);
      return false;
    case InstanceLockResult::CannotCreate: break;
  }
  showMessage(ui, Msg::CannotCreateInstanceLock, Icon::Stop, Buttons::Ok, {}, Answer::Ok,
              std::nullopt,
              /*beepFirst=*/true);
  return false;
}

bool handOverFiles(const std::vector<std::string>& paths, const std::string& folder) {
  QLocalSocket socket;
  socket.connectToServer(fromUtf8(instanceSocketPath(folder)));
  if (!socket.waitForConnected(kHandOverTimeoutMs)) return false;
  const std::string message = handOverMessage(paths);
  socket.write(message.data(), qint64(message.size()));
  if (!socket.waitForBytesWritten(kHandOverTimeoutMs)) return false;
  socket.disconnectFromServer();
  // The running copy answers by closing its end once it has the whole message.
  return socket.state() == QLocalSocket::UnconnectedState ||
         socket.waitForDisconnected(kHandOverTimeoutMs);
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

bool InstanceServer::listen(const std::string& folder) {
  const QString path = fromUtf8(instanceSocketPath(folder));
  // removeServer clears a leftover socket file of that name, which would otherwise make listen()
  // fail.
  QLocalServer::removeServer(path);
  return server_->listen(path);
}

void InstanceServer::close() { server_->close(); }

void InstanceServer::accept() {
  // Drains every pending connection, since one newConnection signal may stand for several.
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    // Each socket deletes itself once disconnected, however the exchange ended.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto finish = [this, socket] {
      // The "done" property stops later readyRead or readChannelFinished signals from handling the
      // same socket again.
      if (socket->property("done").toBool()) return;
      if (socket->bytesAvailable() > kHandOverLimit) {
        socket->setProperty("done", true);
        socket->abort();
        return;
      }
      bool complete = false;
      // peek() leaves the bytes buffered, so each call parses the message from its start until it
      // is complete.
      const QByteArray bytes = socket->peek(socket->bytesAvailable());
      std::vector<std::string> paths = parseHandOverMessage(
          std::string_view(bytes.constData(), size_t(bytes.size())), &complete);
      if (!complete) return;
      socket->setProperty("done", true);
      // Disconnecting is the receipt handOverFiles waits for.
      socket->disconnectFromServer();
      emit filesReceived(paths);
    };
    connect(socket, &QLocalSocket::readyRead, socket, finish);
    connect(socket, &QLocalSocket::readChannelFinished, socket, finish);
    // Called once directly in case data arrived before the signals were connected.
    finish();
  }
}

}  // namespace selin::gui
