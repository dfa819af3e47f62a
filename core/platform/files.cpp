#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace selin {

bool isBareName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string_view::npos) return false;
  if (name.find('\\') != std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  return true;
}

std::string_view baseName(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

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

DataFile::DataFile(DataFile&& other) noexcept : f_(std::exchange(other.f_, nullptr)) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
  if (this != &other) {
    close();
    f_ = std::exchange(other.f_, nullptr);
  }
  return *this;
}

bool DataFile::open(const std::string& path, OpenMode mode) {
  close();
  if (!fileExists(path)) return false;
  f_ = std::fopen(path.c_str(), mode == OpenMode::ReadOnly ? "rb" : "r+b");
  return f_ != nullptr;
}

void DataFile::close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

int64_t DataFile::size() const {
  if (!f_) return 0;
  struct stat st;
  if (::fstat(fileno(f_), &st) != 0) return 0;
  return st.st_size;
}

size_t DataFile::readAt(int64_t offset, void* buf, size_t n) const {
  if (!f_ || offset < 0) return 0;
  if (fseeko(f_, offset, SEEK_SET) != 0) return 0;
  return std::fread(buf, 1, n, f_);
}

bool DataFile::writeAt(int64_t offset, const void* buf, size_t n) {
  if (!f_ || offset < 0 || FaultInjection::shouldFail()) return false;
  if (fseeko(f_, offset, SEEK_SET) != 0) return false;
  if (std::fwrite(buf, 1, n, f_) != n) return false;
  return std::fflush(f_) == 0;
}

bool DataFile::flush() { return f_ && std::fflush(f_) == 0; }

namespace {
int g_failAt = 0;
int g_count = 0;
}  // namespace

void FaultInjection::failOperation(int n) {
  g_failAt = n;
  g_count = 0;
}

bool FaultInjection::shouldFail() {
  if (g_failAt <= 0) return false;
  return ++g_count == g_failAt;
}

OutFile::~OutFile() {
  if (f_) std::fclose(f_);
}

bool OutFile::create(const std::string& path) {
  if (FaultInjection::shouldFail()) return false;
  f_ = std::fopen(path.c_str(), "wb");
  if (!f_) return false;
  std::setvbuf(f_, nullptr, _IOFBF, 1 << 16);
  ok_ = true;
  return true;
}

bool OutFile::write(const void* data, size_t n) {
  if (!ok_ || !f_) return ok_ = false;
  if (FaultInjection::shouldFail() || std::fwrite(data, 1, n, f_) != n) ok_ = false;
  return ok_;
}

bool OutFile::sync() {
  if (!ok_ || !f_) return ok_ = false;
  if (FaultInjection::shouldFail() || std::fflush(f_) != 0 || ::fsync(fileno(f_)) != 0)
    ok_ = false;
  return ok_;
}

bool OutFile::close() {
  if (!f_) return ok_;
  if (std::fclose(f_) != 0) ok_ = false;
  f_ = nullptr;
  return ok_;
}

ReplaceResult replaceFile(const std::string& target, const std::string& tempPath,
                          const std::function<bool(OutFile&)>& produce) {
  OutFile out;
  if (!out.create(tempPath)) return ReplaceResult::CannotCreate;
  bool ok = produce(out) && out.ok() && out.sync();
  ok = out.close() && ok;
  if (!ok) {
    std::remove(tempPath.c_str());
    return ReplaceResult::WriteFailed;
  }
  if (FaultInjection::shouldFail() || std::rename(tempPath.c_str(), target.c_str()) != 0) {
    std::remove(tempPath.c_str());
    return ReplaceResult::RenameFailed;
  }
  return ReplaceResult::Done;
}

}  // namespace selin
