#include "platform/files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace selin {

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

OpenMode usableMode(const std::string& path, OpenMode wanted) {
  if (wanted == OpenMode::ReadWrite && ::access(path.c_str(), F_OK) == 0 &&
      ::access(path.c_str(), W_OK) != 0)
    return OpenMode::ReadOnly;
  return wanted;
}

bool readWholeFile(const std::string& path, std::string& out) {
  DataFile f;
  if (!f.open(path, OpenMode::ReadOnly)) return false;
  std::string bytes(size_t(f.size()), '\0');
  if (f.readAt(0, bytes.data(), bytes.size()) != bytes.size()) return false;
  out = std::move(bytes);
  return true;
}

DataFile::DataFile(DataFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      lock_(std::move(other.lock_)),
      busy_(std::exchange(other.busy_, false)),
      readFailed_(std::exchange(other.readFailed_, false)) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    lock_ = std::move(other.lock_);
    busy_ = std::exchange(other.busy_, false);
    readFailed_ = std::exchange(other.readFailed_, false);
  }
  return *this;
}

bool DataFile::open(const std::string& path, OpenMode mode) {
  // The lock comes first: the file opened is then the one locked, even if it was replaced
  // while the lock was waited for. It is taken before the file open so far is closed, so
  // reopening a file keeps its lock throughout. A file system without locks is written
  // unlocked.
  FileLock lock;
  const bool busy = mode == OpenMode::ReadWrite && fileExists(path) &&
                    lock.acquire(path) == LockResult::Busy;
  close();
  busy_ = busy;
  if (busy || !fileExists(path) || FaultInjection::shouldFailRead()) return false;
  fd_ = ::open(path.c_str(), (mode == OpenMode::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd_ >= 0) lock_ = std::move(lock);
  return fd_ >= 0;
}

void DataFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  lock_.release();
  busy_ = false;
  readFailed_ = false;
}

bool DataFile::isFile(const std::string& path) const {
  struct stat mine, named;
  return fd_ >= 0 && ::fstat(fd_, &mine) == 0 && ::stat(path.c_str(), &named) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

int64_t DataFile::size() const {
  if (fd_ < 0) return 0;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return 0;
  return st.st_size;
}

size_t DataFile::readAt(int64_t offset, void* buf, size_t n) const {
  if (fd_ < 0 || offset < 0) return 0;
  if (FaultInjection::shouldFailRead()) {
    readFailed_ = true;
    return 0;
  }
  auto* out = static_cast<char*>(buf);
  size_t got = 0;
  while (got < n) {
    const ssize_t r =
        ::pread(fd_, out + got, FaultInjection::readLimit(n - got), offset + int64_t(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) readFailed_ = true;
    if (r <= 0) break;
    got += size_t(r);
  }
  return got;
}

bool DataFile::writeAt(int64_t offset, const void* buf, size_t n) {
  if (fd_ < 0 || offset < 0 || FaultInjection::shouldFail()) return false;
  const auto* in = static_cast<const char*>(buf);
  size_t done = 0;
  while (done < n) {
    const ssize_t w = ::pwrite(fd_, in + done, n - done, offset + int64_t(done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += size_t(w);
  }
  return true;
}

bool DataFile::truncate(int64_t size) {
  if (fd_ < 0 || size < 0 || FaultInjection::shouldFail()) return false;
  return ::ftruncate(fd_, size) == 0;
}

bool DataFile::sync() {
  if (fd_ < 0 || FaultInjection::shouldFail()) return false;
  return ::fdatasync(fd_) == 0;
}

namespace {
int g_failAt = 0;
bool g_kill = false;
int g_count = 0;
int g_failReadAt = 0;
int g_readCount = 0;
bool g_shortReads = false;

// Syncs the folder of `path`, so that a rename in it survives a crash.
bool syncFolderOf(const std::string& path) {
  if (FaultInjection::shouldFail()) return false;
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}
}  // namespace

void FaultInjection::failOperation(int n) {
  g_failAt = n;
  g_kill = false;
  g_count = 0;
}

void FaultInjection::killAtOperation(int n) {
  failOperation(n);
  g_kill = true;
}

void FaultInjection::failRead(int n) {
  g_failReadAt = n;
  g_readCount = 0;
}

void FaultInjection::shortReads(bool on) { g_shortReads = on; }

void FaultInjection::off() {
  failOperation(0);
  failRead(0);
  shortReads(false);
}

bool FaultInjection::shouldFailRead() {
  if (g_failReadAt <= 0 || ++g_readCount != g_failReadAt) return false;
  errno = EIO;
  return true;
}

bool FaultInjection::readFailureMade() { return g_failReadAt > 0 && g_readCount >= g_failReadAt; }

size_t FaultInjection::readLimit(size_t n) { return g_shortReads && n > 1 ? (n + 1) / 2 : n; }

bool FaultInjection::shouldFail() {
  if (g_failAt <= 0 || ++g_count != g_failAt) return false;
  if (g_kill) ::_exit(kKilledExit);
  errno = EIO;
  return true;
}

OutFile::~OutFile() {
  if (f_) std::fclose(f_);
}

bool OutFile::fail() {
  if (ok_) error_ = errno;
  return ok_ = false;
}

bool OutFile::create(const std::string& path) {
  if (FaultInjection::shouldFail()) return fail();
  f_ = std::fopen(path.c_str(), "wb");
  if (!f_) return fail();
  std::setvbuf(f_, nullptr, _IOFBF, 1 << 16);
  path_ = path;
  return true;
}

bool OutFile::createTemporary(const std::string& target) {
  if (FaultInjection::shouldFail()) return fail();
  std::string name;
  const int fd = createTemporaryFile(target, name);
  if (fd < 0) return fail();
  // The new file gets the permissions of the one it replaces, or those a new file would get
  // (mkstemps makes it private to its owner).
  struct stat old;
  mode_t mode = 0666;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  ::fchmod(fd, mode);
  f_ = ::fdopen(fd, "wb");
  if (!f_) {
    fail();
    ::close(fd);
    ::unlink(name.c_str());
    return false;
  }
  std::setvbuf(f_, nullptr, _IOFBF, 1 << 16);
  path_ = std::move(name);
  return true;
}

bool OutFile::write(const void* data, size_t n) {
  if (!ok_ || !f_) return ok_ = false;
  if (FaultInjection::shouldFail() || std::fwrite(data, 1, n, f_) != n) return fail();
  return true;
}

bool OutFile::sync() {
  if (!ok_ || !f_) return ok_ = false;
  if (FaultInjection::shouldFail() || std::fflush(f_) != 0 || ::fsync(fileno(f_)) != 0)
    return fail();
  return true;
}

bool OutFile::close() {
  if (!f_) return ok_;
  if (std::fclose(f_) != 0) fail();
  f_ = nullptr;
  return ok_;
}

ReplaceResult replaceFile(const std::string& target,
                          const std::function<bool(OutFile&)>& produce) {
  FileLock lock;
  if (fileExists(target) && lock.acquire(target) == LockResult::Busy) return ReplaceResult::Busy;
  OutFile out;
  if (!out.createTemporary(target)) return ReplaceResult::CannotCreate;
  const std::string temp = out.path();
  auto failed = [&](ReplaceResult r) {
    out.close();
    ::unlink(temp.c_str());
    return r;
  };
  if (!produce(out) || !out.ok() || !out.sync())
    return failed(out.error() == ENOSPC ? ReplaceResult::DiskFull : ReplaceResult::WriteFailed);
  // The new file is locked before it takes the name, so no other writer gets in between.
  if (lock.held() && !lock.lockReplacement(out.descriptor()))
    return failed(ReplaceResult::RenameFailed);
  if (FaultInjection::shouldFail() || std::rename(temp.c_str(), target.c_str()) != 0)
    return failed(ReplaceResult::RenameFailed);
  lock.adoptReplacement(out.descriptor());
  out.close();
  // The content is in place; a folder that cannot be synced only makes the rename less durable.
  syncFolderOf(target);
  return ReplaceResult::Done;
}

Msg replaceFailureMessage(ReplaceResult result) {
  switch (result) {
    case ReplaceResult::DiskFull: return Msg::DiskFull;
    case ReplaceResult::WriteFailed: return Msg::WriteFailed;
    case ReplaceResult::RenameFailed: return Msg::RenameFailed;
    case ReplaceResult::Busy: return Msg::FileLockedByOther;
    default: return Msg::CannotOpenTempFile;
  }
}

}  // namespace selin
