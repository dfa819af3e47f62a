/*
 * Implements the file interface three ways. SystemFile wraps a descriptor and retries reads and
 * writes the system interrupts, and SystemFileSystem opens only regular files and gives
 * temporaries the permissions of the file they replace. fileSystem() returns whatever
 * UseFileSystem last stored in g_current, and each UseFileSystem restores the previous one when
 * destroyed, so overrides nest when destroyed in reverse order. MemoryFileSystem maps names to
 * shared byte strings, so an open MemoryFile keeps its bytes after a rename or removal.
 * FailingFileSystem wraps the file system in use when it is made, and it and its files consult one
 * shared Plan that counts changes and reads and fails or ends the process at the chosen one.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_lock.h"

namespace selin {

namespace {

// A file of the system, by its descriptor. Reads and writes the system interrupts are taken up
// again here.
class SystemFile : public File {
 public:
  // SystemFile owns fd and the destructor closes it, so a descriptor must be handed to one
  // SystemFile only.
  explicit SystemFile(int fd) : fd_(fd) {}
  ~SystemFile() override { ::close(fd_); }

  int64_t size() const override {
    struct stat st;
    return ::fstat(fd_, &st) == 0 ? int64_t(st.st_size) : -1;
  }
  int64_t read(int64_t offset, void* buf, size_t n) override {
    for (;;) {
      // Only EINTR is retried; a short count or 0 at end of file is returned as is, and other
      // errors return -1 with errno left set.
      const ssize_t r = ::pread(fd_, buf, n, offset);
      if (r >= 0 || errno != EINTR) return r;
    }
  }
  int64_t write(int64_t offset, const void* buf, size_t n) override {
    for (;;) {
      const ssize_t w = ::pwrite(fd_, buf, n, offset);
      if (w >= 0 || errno != EINTR) return w;
    }
  }
  bool truncate(int64_t size) override { return ::ftruncate(fd_, size) == 0; }
  // fdatasync flushes the data and the metadata needed to read it back, which is what durability
  // of the contents needs.
  bool sync() override { return ::fdatasync(fd_) == 0; }
  int descriptor() const override { return fd_; }

 private:
  int fd_;
};

class SystemFileSystem : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    struct stat st;
    // The stat check refuses directories and other non-regular files, which open with O_RDONLY
    // would accept.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const int fd =
        ::open(path.c_str(), (mode == OpenMode::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    return fd < 0 ? nullptr : std::make_unique<SystemFile>(fd);
  }
  std::unique_ptr<File> create(const std::string& path) override {
    // O_TRUNC empties an existing file; 0666 is reduced by the umask as usual.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? nullptr : std::make_unique<SystemFile>(fd);
  }
  std::unique_ptr<File> createTemporary(const std::string& target, std::string& name) override {
    // The descriptor comes back already locked, with `name` set to the generated name.
    const int fd = createTemporaryFile(target, name);
    if (fd < 0) return nullptr;
    // The new file gets the permissions of the one it replaces, or those a new file would get
    // (mkstemps makes it private to its owner).
    struct stat old;
    mode_t mode = 0666;
    if (::stat(target.c_str(), &old) == 0) {
      // Keeps the permission and setuid, setgid and sticky bits and drops the file type bits.
      mode = old.st_mode & 07777;
    } else {
      // The umask can only be read by setting it, so it is set to 0 and put back at once; with
      // mask 022, 0666 becomes 0644.
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode &= ~mask;
    }
    ::fchmod(fd, mode);
    return std::make_unique<SystemFile>(fd);
  }
  bool rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0;
  }
  bool remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
  bool syncFolderOf(const std::string& path) override {
    const size_t slash = path.find_last_of('/');
    // The folder keeps its trailing slash: "a/b.dbk" gives "a/", and a bare name gives ".".
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Syncing the folder's descriptor makes its entries, and so a finished rename, durable.
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
  }
};

// Null means the system file system; only UseFileSystem changes it.
FileSystem* g_current = nullptr;

class MemoryFile : public File {
 public:
  // bytes is shared with the MemoryFileSystem entry it came from, so writes show up under that
  // name while it still points at them.
  MemoryFile(std::shared_ptr<std::string> bytes, bool writable)
      : bytes_(std::move(bytes)), writable_(writable) {}

  int64_t size() const override { return int64_t(bytes_->size()); }
  int64_t read(int64_t offset, void* buf, size_t n) override {
    if (offset < 0) return fail(EINVAL);
    if (uint64_t(offset) >= bytes_->size()) return 0;
    // With 10 bytes, offset 8 and n 5, got is 2; an offset of 10 or more returned 0 above.
    const size_t got = std::min(n, bytes_->size() - size_t(offset));
    std::memcpy(buf, bytes_->data() + offset, got);
    return int64_t(got);
  }
  int64_t write(int64_t offset, const void* buf, size_t n) override {
    if (!writable_ || offset < 0) return fail(EBADF);
    // Writing past the end grows the string with zero bytes: size 4, offset 6, n 2 gives size 8
    // with bytes 4 and 5 zero.
    if (bytes_->size() < size_t(offset) + n) bytes_->resize(size_t(offset) + n);
    std::memcpy(bytes_->data() + offset, buf, n);
    return int64_t(n);
  }
  bool truncate(int64_t size) override {
    // fail returns -1, so comparing with 0 yields false while errno is set to EBADF.
    if (!writable_ || size < 0) return fail(EBADF) == 0;
    bytes_->resize(size_t(size));
    return true;
  }
  bool sync() override { return true; }

 private:
  static int64_t fail(int error) {
    errno = error;
    return -1;
  }

  std::shared_ptr<std::string> bytes_;
  bool writable_;
};

}  // namespace

FileSystem& systemFileSystem() {
  static SystemFileSystem system;
  return system;
}

FileSystem& fileSystem() { return g_current ? *g_current : systemFileSystem(); }

UseFileSystem::UseFileSystem(FileSystem& fs) : previous_(g_current) { g_current = &fs; }
UseFileSystem::~UseFileSystem() { g_current = previous_; }

// ---- in memory ------------------------------------------------------------------------------

void MemoryFileSystem::put(const std::string& name, std::string bytes) {
  // Replacing the entry leaves any handle opened earlier on its old bytes.
  files_[name] = std::make_shared<std::string>(std::move(bytes));
}

std::optional<std::string> MemoryFileSystem::get(const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return *it->second;
}

std::unique_ptr<File> MemoryFileSystem::open(const std::string& path, OpenMode mode) {
  auto it = files_.find(path);
  if (it == files_.end()) return nullptr;
  // Only ReadWrite opens a writable handle; ReadOnly handles fail writes with EBADF.
  return std::make_unique<MemoryFile>(it->second, mode == OpenMode::ReadWrite);
}

std::unique_ptr<File> MemoryFileSystem::create(const std::string& path) {
  auto bytes = std::make_shared<std::string>();
  files_[path] = bytes;
  return std::make_unique<MemoryFile>(bytes, true);
}

std::unique_ptr<File> MemoryFileSystem::createTemporary(const std::string& target,
                                                        std::string& name) {
  // Names count up per file system: "x.dbk.1.tmp", then "x.dbk.2.tmp".
  name = target + "." + std::to_string(++temporaries_) + ".tmp";
  return create(name);
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  auto it = files_.find(from);
  if (it == files_.end()) return false;
  // The shared bytes move to the new name, so handles opened on `from` keep seeing the same bytes.
  files_[to] = it->second;
  files_.erase(from);
  return true;
}

bool MemoryFileSystem::remove(const std::string& path) { return files_.erase(path) > 0; }

std::unique_ptr<File> memoryFile(std::string bytes) {
  // A standalone read-only file that no file system names.
  return std::make_unique<MemoryFile>(std::make_shared<std::string>(std::move(bytes)), false);
}

// ---- failing --------------------------------------------------------------------------------

// What the failing file system is to do, shared with the files it opened; switched off when it
// is gone.
struct FailingFileSystem::Plan {
  // Cleared by the destructor, so files that outlive the file system pass every call on.
  bool active = true;
  // One-based index of the change to fail, counted from the last failChange; 0 means none.
  int failChangeAt = 0;
  bool kill = false;
  int changes = 0;
  int failReadAt = 0;
  int reads = 0;
  bool shortReads = false;

  // Counts one change; true when this one must fail.
  bool changeFails() {
    // With failChangeAt 3, changes 1 and 2 pass, the third fails, and later counts 4, 5 and so on
    // never match again, so only one change fails.
    if (!active || failChangeAt <= 0 || ++changes != failChangeAt) return false;
    // _exit skips destructors and atexit handlers, leaving files as a crash would.
    if (kill) ::_exit(kKilledExit);
    errno = EIO;
    return true;
  }
  // Counts one read; true when this one must fail.
  bool readFails() {
    if (!active || failReadAt <= 0 || ++reads != failReadAt) return false;
    errno = EIO;
    return true;
  }
};

namespace {

class FailingFile : public File {
 public:
  FailingFile(std::unique_ptr<File> inner, std::shared_ptr<FailingFileSystem::Plan> plan)
      : inner_(std::move(inner)), plan_(std::move(plan)) {}

  int64_t size() const override { return inner_->size(); }
  int64_t read(int64_t offset, void* buf, size_t n) override {
    if (plan_->readFails()) return -1;
    // Halves the request rounding up (5 becomes 3); a one-byte read is left whole so a reader
    // looping on short reads still advances.
    if (plan_->active && plan_->shortReads && n > 1) n = (n + 1) / 2;
    return inner_->read(offset, buf, n);
  }
  int64_t write(int64_t offset, const void* buf, size_t n) override {
    // On failure changeFails has already set errno to EIO.
    return plan_->changeFails() ? -1 : inner_->write(offset, buf, n);
  }
  bool truncate(int64_t size) override { return !plan_->changeFails() && inner_->truncate(size); }
  bool sync() override { return !plan_->changeFails() && inner_->sync(); }
  int descriptor() const override { return inner_->descriptor(); }

 private:
  std::unique_ptr<File> inner_;
  std::shared_ptr<FailingFileSystem::Plan> plan_;
};

}  // namespace

// inner_ is bound before use_ installs this object, because members initialize in declaration
// order; in the other order inner_ would refer to this object itself.
FailingFileSystem::FailingFileSystem()
    : inner_(fileSystem()), plan_(std::make_shared<Plan>()), use_(*this) {}

// The Plan lives on in the files that share it, so switching it off is what makes them pass calls
// through.
FailingFileSystem::~FailingFileSystem() { plan_->active = false; }

void FailingFileSystem::failChange(int n) {
  plan_->failChangeAt = n;
  plan_->kill = false;
  // Resetting the count makes N count from this call.
  plan_->changes = 0;
}

void FailingFileSystem::killAtChange(int n) {
  failChange(n);
  // failChange clears kill, so it has to be set afterwards.
  plan_->kill = true;
}

void FailingFileSystem::failRead(int n) {
  plan_->failReadAt = n;
  plan_->reads = 0;
}

void FailingFileSystem::shortReads(bool on) { plan_->shortReads = on; }

void FailingFileSystem::off() {
  failChange(0);
  failRead(0);
  shortReads(false);
}

bool FailingFileSystem::readFailureMade() const {
  // reads keeps counting past the failure, so this stays true once it has been made.
  return plan_->failReadAt > 0 && plan_->reads >= plan_->failReadAt;
}

std::unique_ptr<File> FailingFileSystem::wrap(std::unique_ptr<File> file) {
  if (!file) return nullptr;
  return std::make_unique<FailingFile>(std::move(file), plan_);
}

std::unique_ptr<File> FailingFileSystem::open(const std::string& path, OpenMode mode) {
  // Opening counts as a read, so failRead(1) can fail the open itself.
  if (plan_->readFails()) return nullptr;
  return wrap(inner_.open(path, mode));
}

std::unique_ptr<File> FailingFileSystem::create(const std::string& path) {
  if (plan_->changeFails()) return nullptr;
  return wrap(inner_.create(path));
}

std::unique_ptr<File> FailingFileSystem::createTemporary(const std::string& target,
                                                         std::string& name) {
  if (plan_->changeFails()) return nullptr;
  return wrap(inner_.createTemporary(target, name));
}

bool FailingFileSystem::rename(const std::string& from, const std::string& to) {
  return !plan_->changeFails() && inner_.rename(from, to);
}

// Removal is passed on without being counted as a change.
bool FailingFileSystem::remove(const std::string& path) { return inner_.remove(path); }

bool FailingFileSystem::syncFolderOf(const std::string& path) {
  return !plan_->changeFails() && inner_.syncFolderOf(path);
}

}  // namespace selin
