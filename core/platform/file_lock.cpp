#include "platform/file_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace selin {

// One lock this process holds: the locked descriptor and the file it belongs to.
struct HeldLock {
  int fd = -1;
  dev_t dev = 0;
  ino_t ino = 0;
  ~HeldLock();
};

namespace {

std::mutex g_mutex;
std::vector<std::weak_ptr<HeldLock>> g_held;  // the locks of this process, guarded by g_mutex
// How long a writer waits for another program's lock before it gives up.
constexpr auto kLockWait = std::chrono::seconds(3);

constexpr std::string_view kTempSuffix = ".tmp";
constexpr size_t kTempRandom = 6;  // the XXXXXX of mkstemps

}  // namespace

HeldLock::~HeldLock() {
  if (fd >= 0) ::close(fd);
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    entry_ = std::move(other.entry_);
    removed_ = std::exchange(other.removed_, 0);
    orphans_ = std::exchange(other.orphans_, 0);
  }
  return *this;
}

LockResult FileLock::acquire(const std::string& path) {
  release();
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    struct stat named;
    if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return LockResult::Failed;
    {
      std::lock_guard guard(g_mutex);
      std::erase_if(g_held, [](const std::weak_ptr<HeldLock>& w) { return w.expired(); });
      for (const auto& w : g_held)
        if (auto h = w.lock(); h && h->dev == named.st_dev && h->ino == named.st_ino) {
          entry_ = std::move(h);
          return LockResult::Acquired;
        }
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LockResult::Failed;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) {
        ::close(fd);
        return LockResult::Failed;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        ::close(fd);
        return LockResult::Busy;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The name may have been given to a new file while this one was waited for.
    struct stat locked, now;
    const bool replaced = ::fstat(fd, &locked) != 0 || ::stat(path.c_str(), &now) != 0 ||
                          locked.st_dev != now.st_dev || locked.st_ino != now.st_ino;
    if (replaced) {
      ::close(fd);
      continue;
    }
    auto entry = std::make_shared<HeldLock>();
    entry->fd = fd;
    entry->dev = locked.st_dev;
    entry->ino = locked.st_ino;
    {
      std::lock_guard guard(g_mutex);
      g_held.push_back(entry);
    }
    entry_ = std::move(entry);
    removed_ = removeStaleTemporaries(path);
    orphans_ = removeOrphanTemporaries(path);
    return LockResult::Acquired;
  }
}

void FileLock::release() {
  entry_.reset();
  removed_ = 0;
  orphans_ = 0;
}

bool FileLock::lockReplacement(int fd) const {
  return entry_ && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

void FileLock::adoptReplacement(int fd) {
  if (!entry_) return;
  struct stat st;
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0 || ::fstat(copy, &st) != 0) {
    if (copy >= 0) ::close(copy);
    return;
  }
  std::lock_guard guard(g_mutex);
  ::close(entry_->fd);
  entry_->fd = copy;
  entry_->dev = st.st_dev;
  entry_->ino = st.st_ino;
}

std::string temporaryPattern(const std::string& target) {
  return target + "." + std::string(kTempRandom, 'X') + std::string(kTempSuffix);
}

int createTemporaryFile(const std::string& target, std::string& name) {
  for (;;) {
    name = temporaryPattern(target);
    const int fd = ::mkstemps(name.data(), int(kTempSuffix.size()));
    if (fd < 0) return -1;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Where the file system has no locks, no clean-up removes a file either.
    if (!locked && errno != EWOULDBLOCK) return fd;
    // A clean-up that opened the new name before it was locked removes it: make another.
    struct stat mine, named;
    if (locked && ::fstat(fd, &mine) == 0 && ::stat(name.c_str(), &named) == 0 &&
        mine.st_dev == named.st_dev && mine.st_ino == named.st_ino)
      return fd;
    ::close(fd);
  }
}

namespace {

// The folder part of `path` ("" for a bare name, else up to and including the last "/") and
// the name in it.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The target of a temporary file name "<target>.XXXXXX.tmp", or nothing for another name.
std::optional<std::string_view> temporaryTarget(std::string_view name) {
  if (name.size() <= 1 + kTempRandom + kTempSuffix.size() || !name.ends_with(kTempSuffix))
    return std::nullopt;
  const size_t dot = name.size() - kTempSuffix.size() - kTempRandom - 1;
  if (name[dot] != '.') return std::nullopt;
  return name.substr(0, dot);
}

// Removes the temporary file at `path` unless its writer still holds its lock.
bool removeIfLeftOver(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat opened, named;
  const bool leftOver = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::stat(path.c_str(), &named) == 0 &&
                        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino &&
                        ::unlink(path.c_str()) == 0;
  ::close(fd);
  return leftOver;
}

// Removes the left-over temporary files in `folder` whose target `wanted` accepts.
int removeLeftOvers(const std::string& folder,
                    const std::function<bool(std::string_view target)>& wanted) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return 0;
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (auto target = temporaryTarget(name); target && wanted(*target))
      removed += removeIfLeftOver(folder + std::string(name));
  }
  ::closedir(d);
  return removed;
}

}  // namespace

int removeStaleTemporaries(const std::string& target) {
  const auto parts = splitPath(target);
  const std::string& base = parts.second;
  return removeLeftOvers(parts.first, [&](std::string_view t) { return t == base; });
}

int removeOrphanTemporaries(const std::string& path) {
  static constexpr std::string_view kOwnKinds[] = {".2he", ".he2", ".lex", ".dbk",
                                                   ".rtf", ".mdd", ".ini"};
  const std::string folder = splitPath(path).first;
  return removeLeftOvers(folder, [&](std::string_view target) {
    const bool own = std::any_of(std::begin(kOwnKinds), std::end(kOwnKinds),
                                 [&](std::string_view kind) { return target.ends_with(kind); });
    struct stat st;
    return own && ::lstat((folder + std::string(target)).c_str(), &st) != 0 && errno == ENOENT;
  });
}

}  // namespace selin
