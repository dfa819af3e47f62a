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
  // left beside it (removedTemporaries()) and those of new files in its folder whose creation
  // was interrupted (removedOrphans()).
  LockResult acquire(const std::string& path);
  void release();
  bool held() const { return entry_ != nullptr; }
  int removedTemporaries() const { return removed_; }
  int removedOrphans() const { return orphans_; }

  // Locks the open file `fd` that is about to be renamed over the locked file; false when that
  // fails (the rename must not happen then).
  bool lockReplacement(int fd) const;
  // After that rename: the lock now follows the new file (fd is duplicated, the old file's
  // lock is let go).
  void adoptReplacement(int fd);

 private:
  std::shared_ptr<HeldLock> entry_;
  int removed_ = 0;
  int orphans_ = 0;
};

// The temporary file names a rewrite of `target` uses: "<name>.XXXXXX.tmp" beside it.
std::string temporaryPattern(const std::string& target);
// Creates a temporary file of a unique name for the rewrite of `target` and locks it for as long
// as the descriptor stays open, so that no clean-up takes it for a leftover while it is being
// written. Returns the descriptor (close-on-exec) and sets `name`; -1 on failure.
int createTemporaryFile(const std::string& target, std::string& name);
// Removes the temporary files of `target` that are left beside it; returns how many. A temporary
// file still locked by the writer that made it is in use and stays.
int removeStaleTemporaries(const std::string& target);
// Removes, from the folder of `path`, the temporary files left by the interrupted creation of a
// new file: those of a target that does not exist and is of a kind this program writes (.2he,
// .he2, .lex, .dbk, .rtf, .mdd, .ini; other names may be someone else's). Returns how many.
int removeOrphanTemporaries(const std::string& path);

}  // namespace selin
