// `selin-cli export words`: the word-list export lives in its own file but shares the
// "export" command group, which cli/export_cmd.cpp registers and dispatches.
#pragma once

#include <string>
#include <vector>

namespace selin::cli {

// Runs `selin-cli export words ARGS...` (args without the leading "words").
int runExportWords(const std::vector<std::string>& args);

}  // namespace selin::cli
