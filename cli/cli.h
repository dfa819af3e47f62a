// Shared plumbing of selin-cli: command registration, argument parsing, the terminal Ui and
// the conversions of Hebrew and Latin text for arguments and output.
//
// Every command group (dict, lex, book, ...) lives in its own *_cmd.cpp and registers itself
// with SELIN_CLI_COMMAND, so groups can be added without touching main.cpp.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace selin {
struct VersePosition;
}  // namespace selin

namespace selin::cli {

// Makes FILE's folder the working directory (data files are opened by bare name) and returns
// FILE's bare name; empty when the folder cannot be entered.
std::string enterFolderOf(const std::string& file);

// What may stand around the digits of a typed number.
enum class NumberText {
  Bare,    // an optional '-' before the digits, nothing else
  Padded,  // also white space and '+' before them, as std::stoi reads
};
// A whole decimal int: nothing after the digits, and the value fits an int. `value` is left as
// it was when the text is not one.
bool parseInt(std::string_view s, int& value, NumberText form = NumberText::Bare);
// The code page a typed --code-page text names, read as the new-file check reads it (its leading
// number), for converting the title before that check; the default when it names none.
int typedCodePage(std::string_view text);

// What a data file's first bytes say it is: a lexicon by its magic, else a dictionary with the
// direction byte as stored (a file too short for either reads as a dictionary, whose own checks
// then call it damaged). Nothing when the file cannot be opened or read.
struct FileKind {
  bool lexicon = false;
  int direction = 0;
};
std::optional<FileKind> sniffFileKind(const std::string& name);

// "B:C:V" -> a verse position.
bool parsePosition(std::string_view s, VersePosition& pos);

// Exit codes: 0 success, 1 a failure the program reports with a message, 2 a usage error.
inline constexpr int kExitOk = 0, kExitFailure = 1, kExitUsage = 2;

class Args {
 public:
  // Tokens "--name" listed in flagNames are flags; any other "--name" takes the next token as
  // its value (and may repeat). Everything else is positional.
  Args(std::vector<std::string> tokens, std::initializer_list<std::string_view> flagNames);

  const std::vector<std::string>& positional() const { return positional_; }
  size_t count() const { return positional_.size(); }
  const std::string& operator[](size_t i) const { return positional_.at(i); }
  bool flag(std::string_view name) const { return flags_.count(std::string(name)) > 0; }
  std::optional<std::string> option(std::string_view name) const;
  std::vector<std::string> options(std::string_view name) const;
  // An option's integer value; false (and a usage message) when present but not a number.
  bool intOption(std::string_view name, int& value) const;
  // The first unknown "--name" when the command accepts only `known` (flags and options).
  std::optional<std::string> unknownOption(std::initializer_list<std::string_view> known) const;
  // Set when an option lacked its value.
  const std::string& error() const { return error_; }

 private:
  std::vector<std::string> positional_;
  std::set<std::string> flags_;
  std::map<std::string, std::vector<std::string>> options_;
  std::string error_;
};

// The terminal's Ui: messages go to standard error as "[id] text"; questions with Yes/No are
// answered Yes only when the command was given --yes; OK/Cancel confirmations are answered OK
// (the person asked for the action on the command line).
class CliUi : public Ui {
 public:
  explicit CliUi(bool assumeYes = false) : assumeYes_(assumeYes) {}
  Answer show(const Message& message) override;
  void beep() override {}
  void setWaitCursor(bool) override {}
  std::optional<std::string> chooseFile(const FileChoice&) override { return std::nullopt; }
  bool fontIsInstalled(std::string_view, int) override { return true; }

  // The last error or warning shown, if any.
  std::optional<Msg> lastError() const { return lastError_; }

 private:
  bool assumeYes_;
  std::optional<Msg> lastError_;
};

// Prints "[id] text" for string `id` filled with args to standard error; returns kExitFailure.
int fail(Msg id, std::vector<MessageArg> args = {});
// Prints a usage error to standard error; returns kExitUsage.
int usage(std::string_view text);

// Hex of bytes, two lower-case digits each.
std::string hex(std::string_view bytes);

// A Hebrew field as stored (visual order) for output: Unicode in reading order, or the stored
// bytes with raw.
std::string hebrewOut(std::string_view visual, bool raw);
// A Hebrew argument for a visual-order field: Unicode in reading order -> glyphs in visual
// order, or taken as bytes with raw.
std::string hebrewIn(std::string_view arg, bool raw);
// Latin text of a file for output: converted from the charset to UTF-8, or as stored with raw.
std::string latinOut(std::string_view bytes, int charset, bool raw);
std::string latinIn(std::string_view arg, int charset, bool raw);

// Checks a typed text before it is stored: without raw it must be UTF-8 (NotUtf8), and stored
// (`stored`, what the conversion made of `arg`) it must fit its field of `width` bytes
// (TextTooWideForField).
// Returns 0, or kExitFailure after the message.
int checkTypedText(std::string_view arg, std::string_view stored, int width, bool raw);

// Writes one tab-separated line to standard output.
void printRow(std::initializer_list<std::string_view> fields);
// Writes "[id] text" and a line feed to `stream` (stdout or stderr). Nothing here uses
// iostream, whose set-up would cost every start of the command.
void printMessage(std::FILE* stream, Msg id, std::string_view text);
void printRow(const std::vector<std::string>& fields);

using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
  const char* name;
  const char* summary;
  CommandFn run;
};

// Registration runs before main and allocates nothing, so a start only compares a few names.
bool registerCommand(const Command& command);
// The registered commands in the order of their names.
std::span<const Command> commands();
// The command of that name, or null.
const Command* findCommand(std::string_view name);

}  // namespace selin::cli

#define SELIN_CLI_CONCAT2(a, b) a##b
#define SELIN_CLI_CONCAT(a, b) SELIN_CLI_CONCAT2(a, b)
// Registers a command group: SELIN_CLI_COMMAND("dict", "dictionary files", runDict);
#define SELIN_CLI_COMMAND(name, summary, fn)                          \
  static const bool SELIN_CLI_CONCAT(selinCliRegistered_, __LINE__) = \
      ::selin::cli::registerCommand(::selin::cli::Command{name, summary, fn})
