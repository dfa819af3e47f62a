// The word-study subcommands of selin-cli book (words, lemma, parse); see word_cmd.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace selin::cli {

bool isWordStudyCommand(std::string_view sub);
// `tokens` are the arguments after "book".
int runWordStudy(const std::vector<std::string>& tokens);

}  // namespace selin::cli
