// A fresh working directory for a test: created empty, made the current directory (the
// program resolves bare file names against it), removed with its files afterwards.
#pragma once

#include <string>
#include <vector>

namespace selin::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Full path of a file inside the directory.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string previous_;
};

// Whole-file helpers for fixtures and checks.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);
// True when a rewrite left a temporary file ("*.tmp") in `dir`.
bool hasTemporaryFiles(const std::string& dir = ".");

// Runs selin-cli with the arguments in the current directory; captures stdout and stderr.
struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};
CliResult runCli(const std::vector<std::string>& args);

}  // namespace selin::test
