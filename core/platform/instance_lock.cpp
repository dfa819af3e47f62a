/*
 * Implements the single-instance lock as an exclusive, non-blocking flock on a file in the runtime
 * or temp folder, the socket path beside it, and the text in which a second start hands its
 * absolute paths over. acquire() releases any lock held first, so it never keeps two descriptors.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace selin {

std::string InstanceLock::defaultFolder() {
  // A variable counts only when set and absolute; otherwise the next one, then /tmp, is used.
  if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && r[0] == '/') return r;
  if (const char* t = std::getenv("TMPDIR"); t && t[0] == '/') return t;
  return "/tmp";
}

InstanceLockResult InstanceLock::acquire(const std::string& folder) {
  release();
  std::string path = (folder.empty() ? defaultFolder() : folder) + "/" + kInstanceLockName;
  // O_NOFOLLOW: in a shared temp folder the name must not lead somewhere else.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return InstanceLockResult::CannotCreate;
  // A held lock fails at once with EWOULDBLOCK instead of waiting; any other flock error reads as
  // CannotCreate.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? InstanceLockResult::AlreadyRunning : InstanceLockResult::CannotCreate;
  }
  fd_ = fd;
  return InstanceLockResult::Acquired;
}

std::string instanceSocketPath(const std::string& folder) {
  return (folder.empty() ? InstanceLock::defaultFolder() : folder) + "/" + kInstanceLockName +
         ".socket";
}

namespace {
constexpr std::string_view kHandOverHeader = "selin-open\n";
}

std::string handOverMessage(const std::vector<std::string>& paths) {
  std::string message(kHandOverHeader);
  for (const std::string& p : paths)
    if (!p.empty() && p[0] == '/' && p.find('\n') == std::string::npos) message += p + "\n";
  return message + "\n";
}

std::vector<std::string> parseHandOverMessage(std::string_view bytes, bool* ok) {
  std::vector<std::string> paths;
  const bool valid = bytes.starts_with(kHandOverHeader) && bytes.ends_with("\n\n");
  if (ok) *ok = valid;
  if (!valid) return paths;
  bytes.remove_prefix(kHandOverHeader.size());
  // Only one closing newline is removed, so each remaining line ends in one and find never returns
  // npos: "/a\n" gives one path.
  bytes.remove_suffix(1);
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line[0] == '/') paths.emplace_back(line);
    bytes.remove_prefix(end + 1);
  }
  return paths;
}

void InstanceLock::release() {
  // Resetting fd_ lets release() run twice harmlessly.
  if (fd_ >= 0) ::close(fd_);  // closing the file ends the lock
  fd_ = -1;
}

}  // namespace selin
