// Keeps the program to a single running instance per user session.
//
// The lock is an exclusive flock on a file named "Hebrew_dictionary" in $XDG_RUNTIME_DIR (the
// temp folder when that is not set), held for as long as the InstanceLock object lives. The
// lock belongs to the open file, so it ends with the process even after a crash, and a second
// InstanceLock, in this process or another, is refused while the first one holds it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace selin {

inline constexpr const char* kInstanceLockName = "Hebrew_dictionary";

enum class InstanceLockResult {
  Acquired,        // this is the only running instance
  AlreadyRunning,  // another instance holds the lock (the GUI shows AlreadyRunning)
  CannotCreate,    // the lock file could not be created or locked (the GUI shows
                   // CannotCreateInstanceLock)
};

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock() { release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock in `folder`, by default $XDG_RUNTIME_DIR or else the temp folder.
  InstanceLockResult acquire(const std::string& folder = {});
  void release();
  bool held() const { return fd_ >= 0; }

  // The folder used when acquire() is given none.
  static std::string defaultFolder();

 private:
  int fd_ = -1;
};

// The local socket beside the lock in `folder` (the default folder when empty), through which a
// second start hands its files to the running program.
std::string instanceSocketPath(const std::string& folder = {});

// What a second start sends: a first line "selin-open", one absolute path a line and an empty
// line that ends the message. Paths that are not absolute or hold a line break are left out.
std::string handOverMessage(const std::vector<std::string>& paths);
// The paths of a message; `ok` tells whether it is complete (header and closing empty line).
std::vector<std::string> parseHandOverMessage(std::string_view bytes, bool* ok = nullptr);

}  // namespace selin
