// The exclusive lock a writer holds on a data file for the whole of a read-modify-write.
//
// The lock is an advisory flock on the file itself, so it ends with the process even after a
// crash, and readers, which never ask for it, are never kept waiting. A rebuild replaces the
// file by renaming a new one over it; the writer locks the new file before the rename and keeps
// the lock across it (FileLock::lockReplacement and adoptReplacement, used by replaceFile), and
// a writer that was waiting on the old file notices that its name now belongs to another file
// and waits for that one instead.
//
// Within one process the lock of a file is shared: every FileLock on the same file refers to
// one held lock, released when the last of them is.
#pragma once

#include <memory>
#include <string>

namespace selin {

enum class LockResult {
  Acquired,  // this process now holds the file's lock
  Busy,      // another program held it for the whole wait (3 seconds)
  Failed,    // the file cannot be opened or locked
};

struct HeldLock;

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(FileLock&&) noexcept = default;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the exclusive lock of the file at `path`, or shares the one this process holds.
  // Whoever takes it first removes the temporary files that interrupted rewrites of this file
  // left beside it (removedTemporaries()).
  LockResult acquire(const std::string& path);
  void release();
  bool held() const { return entry_ != nullptr; }
  int removedTemporaries() const { return removed_; }

  // Locks the open file `fd` that is about to be renamed over the locked file; false when that
  // fails (the rename must not happen then).
  bool lockReplacement(int fd) const;
  // After that rename: the lock now follows the new file (fd is duplicated, the old file's
  // lock is let go).
  void adoptReplacement(int fd);

 private:
  std::shared_ptr<HeldLock> entry_;
  int removed_ = 0;
};

// The temporary file names a rewrite of `target` uses: "<name>.XXXXXX.tmp" beside it.
std::string temporaryPattern(const std::string& target);
// Removes the temporary files of `target` that are left beside it; returns how many.
int removeStaleTemporaries(const std::string& target);

}  // namespace selin
