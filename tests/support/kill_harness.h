// Ends an edit the way a crash or kill -9 would, at each of its file operations in turn.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/file_system.h"

namespace selin::test {

// For N = 1, 2, ...: `prepare` makes the files afresh, then `edit` runs in a forked child that
// is ended (_exit, no clean-up) right before its N-th file operation (create, write, sync,
// rename, cut), and `check(n, completed)` looks at the files in this process. Stops when the
// edit completes before its N-th operation. Returns the number of kill points tried.
inline int killAtEveryOperation(const std::function<void()>& prepare,
                                const std::function<bool()>& edit,
                                const std::function<void(int, bool)>& check) {
  constexpr int kLimit = 200;
  for (int n = 1; n <= kLimit; ++n) {
    prepare();
    const pid_t pid = fork();
    if (pid == 0) {
      FailingFileSystem faults;
      faults.killAtChange(n);
      const bool ok = edit();
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_TRUE(code == 0 || code == FailingFileSystem::kKilledExit)
        << "n=" << n << " exit " << code;
    const bool completed = code == 0;
    check(n, completed);
    if (completed || code != FailingFileSystem::kKilledExit) return n - 1;
  }
  ADD_FAILURE() << "the edit never completed";
  return kLimit;
}

}  // namespace selin::test
