/*
 * Implements the checks on bare paths, the DataFile handle with positioned reads and in-place
 * writes, the buffered OutFile, and replaceFile, which fills a temporary file through an OutFile,
 * syncs it and renames it over the target. DataFile and replaceFile both reach files through
 * fileSystem() and guard them with a FileLock. DataFile keeps its lock in lock_ only once its file
 * is open, and close() resets the handle, the lock and both flags together. OutFile keeps the
 * errno of its first failure, which replaceFile turns into DiskFull or WriteFailed.
 */
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace selin {

bool fileExists(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts; a folder, a device or a
  // missing name gives false.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

OpenMode usableMode(const std::string& path, OpenMode wanted) {
  // Only a ReadWrite request for a file that exists but cannot be written is lowered; a missing
  // file keeps ReadWrite and the open decides.
  if (wanted == OpenMode::ReadWrite && ::access(path.c_str(), F_OK) == 0 &&
      ::access(path.c_str(), W_OK) != 0)
    return OpenMode::ReadOnly;
  return wanted;
}

bool readWholeFile(const std::string& path, std::string& out) {
  DataFile f;
  if (!f.open(path, OpenMode::ReadOnly)) return false;
  // size() is 0 on error, so an empty file reads as an empty string and succeeds: readAt returns
  // 0, which equals the size 0.
  std::string bytes(size_t(f.size()), '\0');
  // A short read, whether it failed or the file shrank after size() was taken, returns false with
  // out untouched.
  if (f.readAt(0, bytes.data(), bytes.size()) != bytes.size()) return false;
  out = std::move(bytes);
  return true;
}

DataFile::DataFile(DataFile&& other) noexcept
    : file_(std::move(other.file_)),
      lock_(std::move(other.lock_)),
      busy_(std::exchange(other.busy_, false)),
      readFailed_(other.readFailed_.exchange(false)) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
  if (this != &other) {
    // Closing first releases this object's own file and lock before it takes the other's.
    close();
    file_ = std::move(other.file_);
    lock_ = std::move(other.lock_);
    busy_ = std::exchange(other.busy_, false);
    readFailed_ = other.readFailed_.exchange(false);
  }
  return *this;
}

bool DataFile::open(const std::string& path, OpenMode mode) {
  // The lock comes first: the file opened is then the one locked, even if it was replaced
  // while the lock was waited for. It is taken before the file open so far is closed, so
  // reopening a file keeps its lock throughout. A file system without locks is written
  // unlocked.
  FileLock lock;
  const bool busy = mode == OpenMode::ReadWrite && lock.acquire(path) == LockResult::Busy;
  close();
  // close() clears busy_, so it is set only afterwards; busy() then reports this attempt while the
  // earlier file is already closed.
  busy_ = busy;
  if (busy) return false;
  file_ = fileSystem().open(path, mode);
  // On a failed open lock_ stays empty from close().
  if (file_) lock_ = std::move(lock);
  return file_ != nullptr;
}

void DataFile::adopt(std::unique_ptr<File> file) {
  close();
  // An adopted file is never locked.
  file_ = std::move(file);
}

void DataFile::close() {
  file_.reset();
  lock_.release();
  busy_ = false;
  readFailed_ = false;
}

bool DataFile::isFile(const std::string& path) const {
  struct stat mine, named;
  // A handle without a descriptor (-1) never matches any path.
  const int fd = file_ ? file_->descriptor() : -1;
  return fd >= 0 && ::fstat(fd, &mine) == 0 && ::stat(path.c_str(), &named) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

// A negative size from the File is reported as 0.
int64_t DataFile::size() const { return file_ ? std::max<int64_t>(file_->size(), 0) : 0; }

size_t DataFile::readAt(int64_t offset, void* buf, size_t n) const {
  if (!file_ || offset < 0) return 0;
  auto* out = static_cast<char*>(buf);
  size_t got = 0;
  while (got < n) {
    const int64_t r = file_->read(offset + int64_t(got), out + got, n - got);
    // Only a negative result marks a failure; 0 is the end of the file. Both stop the loop: asking
    // 100 bytes at 950 of a 1000-byte file returns 50.
    if (r < 0) readFailed_ = true;
    if (r <= 0) break;
    got += size_t(r);
  }
  return got;
}

bool DataFile::writeAt(int64_t offset, const void* buf, size_t n) {
  if (!file_ || offset < 0) return false;
  const auto* in = static_cast<const char*>(buf);
  size_t done = 0;
  while (done < n) {
    const int64_t w = file_->write(offset + int64_t(done), in + done, n - done);
    // A write of zero bytes counts as failure, so the loop cannot spin; bytes written before it
    // stay in the file.
    if (w <= 0) return false;
    done += size_t(w);
  }
  return true;
}

bool DataFile::truncate(int64_t size) { return file_ && size >= 0 && file_->truncate(size); }

bool DataFile::sync() { return file_ && file_->sync(); }

namespace {
// Bytes an OutFile gathers before it writes them.
constexpr size_t kOutBuffer = 1 << 16;
}  // namespace

bool OutFile::fail() {
  // Later failures keep the first errno, because ok_ is already false then.
  if (ok_) error_ = errno;
  return ok_ = false;
}

bool OutFile::create(const std::string& path) {
  file_ = fileSystem().create(path);
  if (!file_) return fail();
  path_ = path;
  return true;
}

bool OutFile::createTemporary(const std::string& target) {
  std::string name;
  file_ = fileSystem().createTemporary(target, name);
  if (!file_) return fail();
  path_ = std::move(name);
  return true;
}

bool OutFile::writeOut(const char* data, size_t n) {
  for (size_t done = 0; done < n;) {
    // written_ counts every byte written from the start, so each write lands right after the
    // previous one.
    const int64_t w = file_->write(written_, data + done, n - done);
    if (w <= 0) return fail();
    done += size_t(w);
    written_ += w;
  }
  return true;
}

bool OutFile::flush() {
  const bool ok = writeOut(buffer_.data(), buffer_.size());
  buffer_.clear();
  return ok;
}

bool OutFile::write(const void* data, size_t n) {
  if (!ok_ || !file_) return ok_ = false;
  const auto* bytes = static_cast<const char*>(data);
  // With 60000 bytes buffered, a 10000-byte write flushes the 60000 and buffers the 10000; a
  // 70000-byte write after the flush goes straight out.
  if (buffer_.size() + n <= kOutBuffer) {
    buffer_.append(bytes, n);
    return true;
  }
  // A large block goes out at once, not through the buffer.
  if (!flush()) return false;
  if (n < kOutBuffer) {
    buffer_.append(bytes, n);
    return true;
  }
  return writeOut(bytes, n);
}

bool OutFile::sync() {
  if (!ok_ || !file_) return ok_ = false;
  if (!flush() || !file_->sync()) return fail();
  return true;
}

bool OutFile::close() {
  // A failed final flush clears ok_ through fail(), so close() then returns false.
  if (file_ && ok_) flush();
  discard();
  return ok_;
}

void OutFile::discard() {
  buffer_.clear();
  file_.reset();
}

ReplaceResult replaceFile(const std::string& target, const std::function<bool(OutFile&)>& produce) {
  FileLock lock;
  // Only Busy refuses; otherwise held() tells later whether a lock was taken.
  if (lock.acquire(target) == LockResult::Busy) return ReplaceResult::Busy;
  OutFile out;
  if (!out.createTemporary(target)) return ReplaceResult::CannotCreate;
  const std::string temp = out.path();
  auto failed = [&](ReplaceResult r) {
    out.discard();
    fileSystem().remove(temp);
    return r;
  };
  // A produce that returns false without any write failure leaves error() at 0, which gives
  // WriteFailed.
  if (!produce(out) || !out.ok() || !out.sync())
    return failed(out.error() == ENOSPC ? ReplaceResult::DiskFull : ReplaceResult::WriteFailed);
  // The new file is locked before it takes the name, so no other writer gets in between.
  if (lock.held() && !lock.lockReplacement(out.descriptor()))
    return failed(ReplaceResult::RenameFailed);
  if (!fileSystem().rename(temp, target)) return failed(ReplaceResult::RenameFailed);
  // The descriptor is handed over while out is still open, before close() releases it.
  lock.adoptReplacement(out.descriptor());
  out.close();
  // The content is in place; a folder that cannot be synced only makes the rename less durable.
  fileSystem().syncFolderOf(target);
  return ReplaceResult::Done;
}

Msg replaceFailureMessage(ReplaceResult result) {
  switch (result) {
    case ReplaceResult::DiskFull: return Msg::DiskFull;
    case ReplaceResult::WriteFailed: return Msg::WriteFailed;
    case ReplaceResult::RenameFailed: return Msg::RenameFailed;
    case ReplaceResult::Busy: return Msg::FileLockedByOther;
    // Any other value, CannotCreate and Done included, gives CannotOpenTempFile.
    default: return Msg::CannotOpenTempFile;
  }
}

}  // namespace selin
