// The file interface under every reader and writer of the program's files: an open File with
// positioned reads and writes, and the FileSystem that opens, creates and renames files.
//
// Three file systems implement it: the system's own (descriptors), one in memory (tests and
// fuzzers hand bytes to the readers without a file on disk), and a failing one for the tests,
// which puts itself over the one in use and makes the N-th read or change fail, ends the
// process right before the N-th change, or cuts every read short. DataFile, OutFile and
// replaceFile (platform/files.h) reach files only through fileSystem().
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace selin {

enum class OpenMode { ReadOnly, ReadWrite };

// One open file.
class File {
 public:
  virtual ~File() = default;
  // Size in bytes now; -1 on error.
  virtual int64_t size() const = 0;
  // One read of up to n bytes at offset: the number read (fewer at the end of the file, or when
  // the system returns fewer), or -1 when the read failed (errno says why).
  virtual int64_t read(int64_t offset, void* buf, size_t n) = 0;
  // One write of up to n bytes at offset: the number written, or -1 (errno says why).
  virtual int64_t write(int64_t offset, const void* buf, size_t n) = 0;
  virtual bool truncate(int64_t size) = 0;
  // Makes what was written durable.
  virtual bool sync() = 0;
  // The system's descriptor, for locks and for telling files apart; -1 for a file in memory.
  virtual int descriptor() const { return -1; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing regular file; null when there is none or it cannot be opened.
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;
  // Creates a file for writing, or empties an existing one.
  virtual std::unique_ptr<File> create(const std::string& path) = 0;
  // Creates a new file of a unique name beside `target` for its rewrite (temporaryPattern),
  // with the permissions of `target` or those a new file gets; sets `name`.
  virtual std::unique_ptr<File> createTemporary(const std::string& target, std::string& name) = 0;
  // Renames `from` over `to` in one step.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  virtual bool remove(const std::string& path) = 0;
  // Makes a rename in the folder of `path` durable.
  virtual bool syncFolderOf(const std::string& path) = 0;
};

// The file system in use: the system's own unless another was put in place (UseFileSystem).
FileSystem& fileSystem();
FileSystem& systemFileSystem();

// Puts `fs` in place of the file system in use for the lifetime of the object.
class UseFileSystem {
 public:
  explicit UseFileSystem(FileSystem& fs);
  ~UseFileSystem();
  UseFileSystem(const UseFileSystem&) = delete;
  UseFileSystem& operator=(const UseFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

// Files in memory, by name. A file stays readable through an open handle after it was renamed
// over or removed, as on disk.
class MemoryFileSystem : public FileSystem {
 public:
  void put(const std::string& name, std::string bytes);
  // The bytes of `name`, or nothing when there is no such file.
  std::optional<std::string> get(const std::string& name) const;

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  std::unique_ptr<File> create(const std::string& path) override;
  std::unique_ptr<File> createTemporary(const std::string& target, std::string& name) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;
  bool syncFolderOf(const std::string&) override { return true; }

 private:
  std::map<std::string, std::shared_ptr<std::string>> files_;
  int temporaries_ = 0;
};

// A file in memory holding `bytes`, for a reader that takes one open file.
std::unique_ptr<File> memoryFile(std::string bytes);

// The test file system: while it exists it stands over the file system that was in use and
// passes every operation on, except the one it is told to fail. Changes are creating, writing,
// syncing, renaming and cutting a file; reads are opening a file and one read of it. Files
// opened through it stay usable after it is gone, without failures.
class FailingFileSystem : public FileSystem {
 public:
  static constexpr int kKilledExit = 86;
  struct Plan;

  FailingFileSystem();
  ~FailingFileSystem() override;

  // Makes the N-th change from now on fail (0: none).
  void failChange(int n);
  // Ends the process with _exit(kKilledExit) right before the N-th change from now on, as a
  // crash or a kill there would.
  void killAtChange(int n);
  // Makes the N-th read from now on fail (0: none).
  void failRead(int n);
  // Makes every read return about half the bytes asked for, as a pipe or a network file system
  // may.
  void shortReads(bool on);
  // True once the read failure asked for by failRead has been made.
  bool readFailureMade() const;
  // Switches every failure off: from now on every operation is passed on.
  void off();

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  std::unique_ptr<File> create(const std::string& path) override;
  std::unique_ptr<File> createTemporary(const std::string& target, std::string& name) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;
  bool syncFolderOf(const std::string& path) override;

 private:
  std::unique_ptr<File> wrap(std::unique_ptr<File> file);

  FileSystem& inner_;
  std::shared_ptr<Plan> plan_;
  UseFileSystem use_;
};

}  // namespace selin
