/*
 * TempDir makes a unique directory under the system temporary path and switches the working
 * directory into it. Its destructor switches back and deletes the directory tree, ignoring errors
 * so that it cannot throw. The whole-file helpers read and write in binary so fixture bytes pass
 * through untranslated. runCli forks, sends the child's stdout and stderr to two files named after
 * this process id, and execs the CLI. It then reads both files back and deletes them. Without
 * SELIN_CLI_PATH it runs nothing and returns exit code -1.
 */
#include "support/temp_dir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace selin::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "selin-test-XXXXXX").string();
  // mkdtemp fills in the X characters in place, so tmpl holds the created path afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
  // The previous directory is saved before the change so the destructor can restore it.
  previous_ = fs::current_path().string();
  fs::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The directory is restored before the tree is removed.
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened yields an empty string.
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

bool exists(const std::string& path) { return fs::exists(path); }

bool hasTemporaryFiles(const std::string& dir) {
  std::error_code ec;
  // A directory that cannot be read gives an empty iteration and so false.
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".tmp") return true;
  return false;
}

CliResult runCli(const std::vector<std::string>& args) {
#ifndef SELIN_CLI_PATH
  (void)args;
  return {};
#else
  // The process id in the name keeps test processes that run at the same time from sharing output
  // files.
  std::string outPath =
      (fs::temp_directory_path() / ("selin-cli-out-" + std::to_string(getpid()))).string();
  std::string errPath = outPath + ".err";
  pid_t pid = fork();
  if (pid == 0) {
    FILE* o = std::freopen(outPath.c_str(), "wb", stdout);
    FILE* e = std::freopen(errPath.c_str(), "wb", stderr);
    (void)o;
    (void)e;
    std::vector<char*> argv;
    std::string exe = SELIN_CLI_PATH;
    argv.push_back(exe.data());
    // execv needs non-const char pointers, so the arguments are copied first.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only if execv fails.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  CliResult r;
  // A child ended by a signal reports -1.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = readFile(outPath);
  r.err = readFile(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return r;
#endif
}

}  // namespace selin::test
