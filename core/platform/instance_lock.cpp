#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace selin {

std::string InstanceLock::defaultFolder() {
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
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? InstanceLockResult::AlreadyRunning : InstanceLockResult::CannotCreate;
  }
  fd_ = fd;
  return InstanceLockResult::Acquired;
}

void InstanceLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the file ends the lock
  fd_ = -1;
}

}  // namespace selin
