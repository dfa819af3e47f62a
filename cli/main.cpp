// selin-cli: the command-line face of the core, for scripting, tests and benchmarks.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
  using namespace selin::cli;
  // With no command the list of commands goes to standard error and the usage exit code is
  // returned. An explicit --help or help exits with success.
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "help") {
    std::fprintf(stderr, "usage: selin-cli COMMAND [ARGS...]\n\ncommands:\n");
    for (const Command& cmd : commands())
      std::fprintf(stderr, "  %-10s %s\n", cmd.name, cmd.summary);
    return argc < 2 ? kExitUsage : kExitOk;
  }
  if (std::string(argv[1]) == "--version") {
    std::printf("selin-cli %s\n", SELIN_VERSION);
    return kExitOk;
  }
  const Command* command = findCommand(argv[1]);
  if (!command) return usage(std::string("unknown command ") + argv[1]);
  // The command gets only the tokens after its own name.
  std::vector<std::string> args(argv + 2, argv + argc);
  return command->run(args);
}
