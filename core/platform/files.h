// File access shared by every file format: bare-name checks, an owned read handle with
// positioned reads, and the safe replacement of a file through a temporary file.
//
// Replacement never deletes the old file first: the new content is written to the temporary
// file, flushed to disk and renamed over the target in one step, so a crash or a full disk
// leaves either the old file or the new one. Tests can make the N-th write operation fail
// (FaultInjection) to check exactly that.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace selin {

// The temporary file name that rebuilds write in the working directory.
inline constexpr const char* kTempFileName = "temp.tmp";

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
// offsets: a read past the end returns fewer bytes.
class DataFile {
 public:
  DataFile() = default;
  ~DataFile() { close(); }
  DataFile(DataFile&& other) noexcept;
  DataFile& operator=(DataFile&& other) noexcept;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  bool open(const std::string& path, OpenMode mode);
  void close();
  bool isOpen() const { return f_ != nullptr; }
  FILE* handle() const { return f_; }

  // Size in bytes at the time of the call (0 when closed or on error).
  int64_t size() const;
  // Reads up to n bytes at offset; returns the number read (0 on error or past the end).
  size_t readAt(int64_t offset, void* buf, size_t n) const;
  // Writes n bytes at offset in place (used for in-place record updates); false on error.
  bool writeAt(int64_t offset, const void* buf, size_t n);
  bool flush();

 private:
  FILE* f_ = nullptr;
};

// Test hook: make the N-th write operation (create, write, sync, rename) from now on fail.
// 0 switches injection off. OutFile, replaceFile and DataFile::writeAt consult it.
struct FaultInjection {
  static void failOperation(int n);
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
  bool write(const void* data, size_t n);
  bool write(std::string_view s) { return write(s.data(), s.size()); }
  // Flushes the buffers and syncs the file to disk.
  bool sync();
  bool close();
  bool ok() const { return ok_; }

 private:
  FILE* f_ = nullptr;
  bool ok_ = true;
};

enum class ReplaceResult {
  Done,           // the target now holds the new content
  CannotCreate,   // the temporary file could not be created; nothing changed
  WriteFailed,    // producing or syncing the content failed; the target is unchanged
  RenameFailed,   // the rename failed; the target is unchanged
};

// Writes the new content of `target` into `tempPath` through `produce`, syncs it and renames it
// over `target`. On any failure the temporary file is removed and the target stays as it was.
ReplaceResult replaceFile(const std::string& target, const std::string& tempPath,
                          const std::function<bool(OutFile&)>& produce);

}  // namespace selin
