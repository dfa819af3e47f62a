// File access shared by every file format: bare-name checks, an owned handle with positioned
// reads and in-place writes, and the safe replacement of a file through a temporary file.
//
// Replacement never deletes the old file first: the new content is written to a temporary file
// of its own beside the target (a unique name, so two rewrites never exchange contents), synced
// to disk and renamed over the target in one step, and then the folder is synced, so a crash
// or a full disk leaves either the old file or the new one. A file opened for writing is locked
// against other writers (FileLock) until it is closed, and a replacement keeps that lock across
// the rename. Every file is reached through fileSystem() (platform/file_system.h), so tests can
// make the N-th change fail, or end the process right before it (FailingFileSystem), to check
// exactly that.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "platform/file_system.h"
#include "resources/messages.h"

namespace selin {

bool fileExists(const std::string& path);

// Reads a whole regular file into `out`; false (and `out` untouched) when it cannot be opened
// or read.
[[nodiscard]] bool readWholeFile(const std::string& path, std::string& out);

// The mode a data file is opened in: `wanted`, except that a file the user may not write is
// opened read-only rather than refused (its editing commands are then refused).
OpenMode usableMode(const std::string& path, OpenMode wanted);

// An open file handle owned by a slot. Reads are positioned and never trust the caller's
// offsets: a read past the end returns fewer bytes. Every read of the program's data files
// comes here, so an interrupted or short read of the system is taken care of once. Opened for
// writing, the file is locked against other writers for as long as it stays open.
class DataFile {
 public:
  DataFile() = default;
  ~DataFile() { close(); }
  DataFile(DataFile&& other) noexcept;
  DataFile& operator=(DataFile&& other) noexcept;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // False when the file cannot be opened, or for writing when another program holds its lock
  // (busy() then tells so).
  [[nodiscard]] bool open(const std::string& path, OpenMode mode);
  // Takes `file`, open already (a file in memory, say), as this one; unlocked.
  void adopt(std::unique_ptr<File> file);
  void close();
  bool busy() const { return busy_; }
  // True when `path` names this very file (same device and inode), whatever the name.
  bool isFile(const std::string& path) const;
  // Temporary files of interrupted rewrites of this file removed when it was opened.
  int removedTemporaries() const { return lock_.removedTemporaries(); }
  // Temporary files of new files whose creation was interrupted removed from its folder then.
  int removedOrphans() const { return lock_.removedOrphans(); }
  bool isOpen() const { return file_ != nullptr; }

  // Size in bytes at the time of the call (0 when closed or on error).
  int64_t size() const;
  // Reads n bytes at offset, or fewer when the file ends first; returns the number read. A read
  // the system interrupts or cuts short is continued; a failed one returns what came before.
  [[nodiscard]] size_t readAt(int64_t offset, void* buf, size_t n) const;
  // True when a read failed (not merely ended at the end of the file) since the file was opened
  // or this was last cleared: readers that take a short read for the end of the file ask this
  // before anything is written from what they read.
  bool readFailed() const { return readFailed_; }
  void clearReadFailure() { readFailed_ = false; }
  // Writes n bytes at offset in place (used for in-place record updates); false on error.
  [[nodiscard]] bool writeAt(int64_t offset, const void* buf, size_t n);
  // Cuts the file to `size` bytes in place.
  [[nodiscard]] bool truncate(int64_t size);
  // Makes the in-place writes durable (fdatasync).
  [[nodiscard]] bool sync();

 private:
  std::unique_ptr<File> file_;
  FileLock lock_;
  bool busy_ = false;
  // Set by readAt, which two threads may call at once (each reading its own part).
  mutable std::atomic<bool> readFailed_ = false;
};

// A buffered output file, written from its start.
class OutFile {
 public:
  OutFile() = default;
  ~OutFile() { close(); }
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;

  [[nodiscard]] bool create(const std::string& path);
  // Creates a new file of a unique name beside `target` (temporaryPattern) for its rewrite.
  [[nodiscard]] bool createTemporary(const std::string& target);
  const std::string& path() const { return path_; }
  int descriptor() const { return file_ ? file_->descriptor() : -1; }
  // errno of the first failure (ENOSPC for a full disk), 0 when none.
  int error() const { return error_; }
  [[nodiscard]] bool write(const void* data, size_t n);
  [[nodiscard]] bool write(std::string_view s) { return write(s.data(), s.size()); }
  // Flushes the buffers and syncs the file to disk.
  [[nodiscard]] bool sync();
  // Writes what is buffered and closes the file; false when anything failed.
  bool close();
  // Closes the file without writing what is buffered (a file about to be removed).
  void discard();
  bool ok() const { return ok_; }

 private:
  bool fail();
  bool writeOut(const char* data, size_t n);
  bool flush();

  std::unique_ptr<File> file_;
  std::string buffer_;
  int64_t written_ = 0;
  bool ok_ = true;
  int error_ = 0;
  std::string path_;
};

enum class ReplaceResult {
  Done,          // the target now holds the new content
  CannotCreate,  // the temporary file could not be created; nothing changed
  WriteFailed,   // producing or syncing the content failed; the target is unchanged
  DiskFull,      // the disk ran full while writing; the target is unchanged
  RenameFailed,  // the rename failed; the target is unchanged
  Busy,          // another program holds the target's lock; nothing changed
};

// Writes the new content of `target` into a temporary file beside it through `produce`, syncs
// it, renames it over `target` and syncs the folder. An existing target is locked meanwhile
// (sharing a lock this process already holds, which then follows the new file). On any failure
// the temporary file is removed and the target stays as it was.
[[nodiscard]] ReplaceResult replaceFile(const std::string& target,
                                        const std::function<bool(OutFile&)>& produce);

// The message of a failed replacement (each takes the file name): CannotOpenTempFile when the
// temporary file cannot be created, else the full disk, the failed write, the failed rename or
// the busy file.
[[nodiscard]] Msg replaceFailureMessage(ReplaceResult result);

}  // namespace selin
