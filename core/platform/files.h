// File access shared by every file format: bare-name checks, an owned handle with positioned
// reads and in-place writes, and the safe replacement of a file through a temporary file.
//
// Replacement never deletes the old file first: the new content is written to a temporary file
// of its own beside the target (a unique name, so two rewrites never exchange contents), synced
// to disk and renamed over the target in one step, and then the folder is synced, so a crash
// or a full disk leaves either the old file or the new one. A file opened for writing is locked
// against other writers (FileLock) until it is closed, and a replacement keeps that lock across
// the rename. Tests can make the N-th write operation fail, or end the process right before it
// (FaultInjection), to check exactly that.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_lock.h"
#include "resources/messages.h"

namespace selin {

// A bare file name names a file in the working directory: not empty, no path separator and
// no "..". Anything else is refused as a name that cannot be opened.
bool isBareName(std::string_view name);

// The file name after the last "/" (the whole text when it has none).
std::string_view baseName(std::string_view path);

bool fileExists(const std::string& path);

enum class OpenMode { ReadOnly, ReadWrite };

// The mode a data file is opened in: `wanted`, except that a file the user may not write is
// opened read-only rather than refused (its editing commands are then refused).
OpenMode usableMode(const std::string& path, OpenMode wanted);

// An open file handle owned by a slot. Reads are positioned and never trust the caller's
// offsets: a read past the end returns fewer bytes. Opened for writing, the file is locked
// against other writers for as long as it stays open.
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
  bool open(const std::string& path, OpenMode mode);
  void close();
  bool busy() const { return busy_; }
  // True when `path` names this very file (same device and inode), whatever the name.
  bool isFile(const std::string& path) const;
  // Temporary files of interrupted rewrites of this file removed when it was opened.
  int removedTemporaries() const { return lock_.removedTemporaries(); }
  // Temporary files of new files whose creation was interrupted removed from its folder then.
  int removedOrphans() const { return lock_.removedOrphans(); }
  bool isOpen() const { return f_ != nullptr; }
  FILE* handle() const { return f_; }

  // Size in bytes at the time of the call (0 when closed or on error).
  int64_t size() const;
  // Reads up to n bytes at offset; returns the number read (0 on error or past the end).
  size_t readAt(int64_t offset, void* buf, size_t n) const;
  // Writes n bytes at offset in place (used for in-place record updates); false on error.
  bool writeAt(int64_t offset, const void* buf, size_t n);
  // Cuts the file to `size` bytes in place.
  bool truncate(int64_t size);
  // Makes the in-place writes durable (fdatasync).
  bool sync();

 private:
  FILE* f_ = nullptr;
  FileLock lock_;
  bool busy_ = false;
};

// Test hook over every write operation (create, write, sync, rename, in-place write): make the
// N-th one from now on fail, or end the process with _exit(kKilledExit) right before it, as a
// crash or a kill there would. 0 switches injection off.
struct FaultInjection {
  static constexpr int kKilledExit = 86;
  static void failOperation(int n);
  static void killAtOperation(int n);
  static void off() { failOperation(0); }
  // Counts one operation; true when this one must fail.
  static bool shouldFail();
};

// A buffered output file whose every operation can be made to fail by FaultInjection.
class OutFile {
 public:
  OutFile() = default;
  ~OutFile();
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;

  bool create(const std::string& path);
  // Creates a new file of a unique name beside `target` (temporaryPattern) for its rewrite.
  bool createTemporary(const std::string& target);
  const std::string& path() const { return path_; }
  int descriptor() const { return f_ ? fileno(f_) : -1; }
  // errno of the first failure (ENOSPC for a full disk), 0 when none.
  int error() const { return error_; }
  bool write(const void* data, size_t n);
  bool write(std::string_view s) { return write(s.data(), s.size()); }
  // Flushes the buffers and syncs the file to disk.
  bool sync();
  bool close();
  bool ok() const { return ok_; }

 private:
  bool fail();

  FILE* f_ = nullptr;
  bool ok_ = true;
  int error_ = 0;
  std::string path_;
};

enum class ReplaceResult {
  Done,           // the target now holds the new content
  CannotCreate,   // the temporary file could not be created; nothing changed
  WriteFailed,    // producing or syncing the content failed; the target is unchanged
  DiskFull,       // the disk ran full while writing; the target is unchanged
  RenameFailed,   // the rename failed; the target is unchanged
  Busy,           // another program holds the target's lock; nothing changed
};

// Writes the new content of `target` into a temporary file beside it through `produce`, syncs
// it, renames it over `target` and syncs the folder. An existing target is locked meanwhile
// (sharing a lock this process already holds, which then follows the new file). On any failure
// the temporary file is removed and the target stays as it was.
ReplaceResult replaceFile(const std::string& target, const std::function<bool(OutFile&)>& produce);

// The message of a failed replacement (each takes the file name): CannotOpenTempFile when the
// temporary file cannot be created, else the full disk, the failed write, the failed rename or
// the busy file.
Msg replaceFailureMessage(ReplaceResult result);

}  // namespace selin
