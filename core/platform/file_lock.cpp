#include "platform/file_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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
    return LockResult::Acquired;
  }
}

void FileLock::release() {
  entry_.reset();
  removed_ = 0;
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

int removeStaleTemporaries(const std::string& target) {
  const size_t slash = target.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  int removed = 0;
  const size_t length = base.size() + 1 + kTempRandom + kTempSuffix.size();
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (name.size() != length || name.substr(0, base.size()) != base ||
        name[base.size()] != '.' || !name.ends_with(kTempSuffix))
      continue;
    const std::string path = (slash == std::string::npos ? "" : dir) + std::string(name);
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

}  // namespace selin
